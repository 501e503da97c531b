#include "ctl_voucher.h"

#include "ctl_puesto.h"
#include "rtf_render.h"

#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <optional>

namespace {

struct Argumentos {
    int idMov = 0;
    QString pdf;
};

std::optional<Argumentos> leo_argumentos(const QStringList& args) {
    static const QRegularExpression id("^\\d{1,9}$");
    if (args.size() != 3 || !id.match(args[0]).hasMatch() || args[1] != "--pdf" || args[2].isEmpty())
        return std::nullopt;
    return Argumentos{args[0].toInt(), args[2]};
}

}  // namespace

int ctl_voucher(const QStringList& args) {
    const auto a = leo_argumentos(args);
    if (!a) {
        std::fprintf(stderr, "uso: zarpelctl voucher ID --pdf ARCHIVO\n");
        return 2;
    }
    ctl::Puesto puesto;
    if (!puesto.abro()) return 1;

    // A missing template, movement or folder raises; zarpelctl shows the reason.
    const QString rtf = puesto.movimientos->imprimo_voucher(puesto.configuracion->dir_voucher, a->idMov);
    QString error;
    const bool escrito = zarpel::report::render_rtf_to_pdf(rtf, a->pdf, &error);
    // The generated file is only the way to the page, as after printing at the gate.
    QFile::remove(rtf);
    if (!escrito) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("Voucher del movimiento %d en %s\n", a->idMov, qPrintable(a->pdf));
    return 0;
}
