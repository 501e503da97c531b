/*
 * Makes a movement's voucher as a PDF, or checks a voucher template without touching the
 * databases. For a PDF, the arguments are parsed, the workstation is opened, the template is
 * filled into a file and that file is painted. The check reads the template alone and lists its
 * tags and problems.
 */
#include "ctl_voucher.h"
#include "voucher_movimiento.h"

#include "ctl_puesto.h"
#include "pt_configuracion.h"
#include "pt_movimientos.h"
#include "puesto.h"
#include "settings.h"
#include "voucher_pdf.h"
#include "voucher_plantilla.h"
#include "voucher_revision.h"

#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <optional>

namespace {

struct ArgumentosVoucher {
    int idMov = 0;
    QString pdf;
};

// The nine-digit limit keeps the identifier inside an int. The form is exact: "12 --pdf a.pdf" is
// taken, while a missing or empty file name gives none and so the usage.
std::optional<ArgumentosVoucher> leo_argumentos_voucher(const QStringList& args) {
    static const QRegularExpression id("^\\d{1,9}$");
    if (args.size() != 3 || !id.match(args[0]).hasMatch() || args[1] != "--pdf" || args[2].isEmpty())
        return std::nullopt;
    return ArgumentosVoucher{args[0].toInt(), args[2]};
}

// The template of the workstation's voucher folder, as the gate reads it.
QString plantilla_configurada() { return ruta_plantilla_voucher(leo_ini(QString(), "DIRECTORIO", "VOUCHER")); }

// zarpelctl voucher --check [TEMPLATE]: each tag with its line and width, then what will
// not be filled. Non-zero when the template cannot be read or has a problem.
int reviso(const QStringList& args) {
    // The first argument is --check itself, so a template path, when given, is the second;
    // otherwise the configured one is checked.
    const QString plantilla = args.size() > 1 ? args[1] : plantilla_configurada();
    QFile file(plantilla);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "No se puede leer la plantilla %s: %s\n", qPrintable(plantilla),
                     qPrintable(file.errorString()));
        return 1;
    }
    const RevisionPlantilla revision = reviso_plantilla(file.readAll().split('\n'));
    std::printf("Plantilla %s\n", qPrintable(plantilla));
    for (const TagDePlantilla& tag : revision.tags)
        std::printf("  linea %4d  ancho %3d  [%s]\n", tag.linea, tag.ancho, qPrintable(tag.nombre));
    // The tags are listed before this verdict, so they are shown even when the template has
    // problems.
    if (revision.problemas.isEmpty()) {
        std::printf("Todos los tags estan enteros\n");
        return 0;
    }
    std::fprintf(stderr, "%s\n", qPrintable(aviso_de_plantilla(plantilla, revision)));
    return 1;
}

int escribo_pdf(const ArgumentosVoucher& a) {
    const auto puesto = ctl::abro_puesto();
    if (!puesto) return 1;
    const zarpel::Resultado r = escribo_voucher_pdf(*puesto, a.idMov, a.pdf);
    if (!r.hecho()) {
        std::fprintf(stderr, "%s\n", qPrintable(r.mensaje));
        return 1;
    }
    std::printf("Voucher del movimiento %d en %s\n", a.idMov, qPrintable(a.pdf));
    return 0;
}

}  // namespace

// Filling the template reports failure by raising, while painting answers a result; both reach the
// caller as a result.
zarpel::Resultado escribo_voucher_pdf(Puesto& puesto, int idMov, const QString& pdf) {
    VoucherGenerado voucher;
    try {
        voucher = imprimo_voucher(puesto.baseZarpel(), puesto.configuracion().dir_voucher, idMov);
    } catch (const std::runtime_error& e) {
        return zarpel::Resultado::rehusado_por(QString::fromUtf8(e.what()));
    }
    // A template warning does not stop the voucher: it is shown and the PDF is still made.
    if (!voucher.aviso.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(voucher.aviso));
    return zarpel::report::voucher_a_pdf(voucher.archivo, voucher.plantilla, pdf);
}

int ctl_voucher(const QStringList& args) {
    // With --check and more than one path this test fails, and the parser below refuses it because
    // "--check" is not a number, so the usage is printed.
    if (!args.isEmpty() && args[0] == "--check" && args.size() <= 2) return reviso(args);
    const auto a = leo_argumentos_voucher(args);
    if (!a) {
        std::fprintf(stderr, "uso: zarpelctl voucher ID --pdf ARCHIVO\n"
                             "     zarpelctl voucher --check [PLANTILLA]\n");
        return 2;
    }
    return escribo_pdf(*a);
}
