#include "ctl_leo.h"

#include "expectativa.h"
#include "fuente_camara.h"
#include "lector_imagen.h"
#include "opciones_lectura.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <optional>

namespace {

using zarpel::vision::ClaseLectura;
using zarpel::vision::Lectura;

QString clase(const Lectura& l) { return l.clase == ClaseLectura::Contenedor ? "contenedor" : "matricula"; }

QString estado(const Lectura& l) {
    // Found in a look's text by the expected list: no reading of its own stands there.
    if (l.caja.isNull()) return "leido en parte";
    if (l.clase == ClaseLectura::Matricula)
        return l.dudosa ? QString("dudosa: la forma y una segunda mirada no la confirman") : QString("forma valida");
    if (!l.dudosa) return "digito correcto";
    return QStringLiteral("dudoso: el digito de control no confirma el numero");
}

// The expected values a reading fits, as the list given writes them.
QStringList coincidencias(const Lectura& l, const QStringList& esperados) {
    QStringList valores;
    for (int i : zarpel::vision::cotejo(l, esperados).indices) valores << esperados[i];
    return valores;
}

// What the reading is against the list: the value it is proposed as, or why none.
QString frente_a_lista(const Lectura& l, const QStringList& esperados) {
    const QStringList valores = coincidencias(l, esperados);
    if (valores.isEmpty()) return QStringLiteral("  no esperado");
    if (valores.size() == 1) return QStringLiteral("  esperado %1").arg(valores.first());
    return QStringLiteral("  esperados varios: %1").arg(valores.join(", "));
}

void imprimo_texto(const std::vector<Lectura>& lecturas, const std::optional<QStringList>& esperados) {
    if (lecturas.empty()) std::printf("Sin lecturas en la imagen\n");
    for (const Lectura& l : lecturas)
        // A doubtful number or plate only as far as it is sure: never whole, to be copied.
        std::printf("%-10s  %-11s  %s  confianza %d  caja %d,%d %dx%d  leido \"%s\"%s\n", qPrintable(clase(l)),
                    qPrintable(l.dudosa ? zarpel::vision::texto_dudoso(l) : l.texto), qPrintable(estado(l)), l.confianza, l.caja.x(), l.caja.y(),
                    l.caja.width(), l.caja.height(), qPrintable(l.leido),
                    esperados ? qPrintable(frente_a_lista(l, *esperados)) : "");
}

void imprimo_json(const QString& imagen, const std::vector<Lectura>& lecturas,
                  const std::optional<QStringList>& esperados) {
    QJsonArray lista;
    for (const Lectura& l : lecturas) {
        QJsonObject o{{"clase", clase(l)},
                      {"texto", l.texto},
                      {"leido", l.leido},
                      {"dudosa", l.dudosa},
                      {"correcciones", l.correcciones},
                      {"confianza", l.confianza},
                      {"caja", QJsonObject{{"x", l.caja.x()},
                                           {"y", l.caja.y()},
                                           {"ancho", l.caja.width()},
                                           {"alto", l.caja.height()}}}};
        if (l.clase == ClaseLectura::Contenedor) o.insert("digito_esperado", l.digitoEsperado);
        if (l.dudosa) o.insert("seguro", zarpel::vision::texto_dudoso(l));
        if (l.caja.isNull()) o.insert("en_parte", true);
        if (esperados) {
            // The value proposed (null when none or several fit) and every value that fits.
            const QStringList valores = coincidencias(l, *esperados);
            o.insert("esperado", valores.size() == 1 ? QJsonValue(valores.first()) : QJsonValue());
            o.insert("coincidencias", QJsonArray::fromStringList(valores));
        }
        lista.append(o);
    }
    QJsonObject raiz{{"imagen", imagen}, {"lecturas", lista}};
    if (esperados) raiz.insert("esperados", QJsonArray::fromStringList(*esperados));
    std::printf("%s", QJsonDocument(raiz).toJson(QJsonDocument::Indented).constData());
}

// The comma-separated list, each value trimmed, empty ones and repeats (however
// written) left out; nothing when no value is left.
std::optional<QStringList> lista_esperada(const QString& texto) {
    QStringList valores, vistos;
    for (const QString& v : texto.split(QLatin1Char(','))) {
        const QString limpio = v.trimmed();
        const QString clave = zarpel::vision::normalizo(limpio);
        if (clave.isEmpty() || vistos.contains(clave)) continue;
        valores << limpio;
        vistos << clave;
    }
    if (valores.isEmpty()) return std::nullopt;
    return valores;
}

}  // namespace

int ctl_leo(const QStringList& args) {
    QString imagen;
    bool camara = false;
    bool json = false;
    std::optional<QStringList> esperados;
    bool valido = !args.isEmpty();
    for (int i = 0; i < args.size() && valido; ++i) {
        const QString& a = args[i];
        if (i == 0 && a == "--camara")
            camara = true;
        else if (i == 0 && !a.isEmpty() && !a.startsWith("--"))
            imagen = a;
        else if (i > 0 && a == "--json" && !json)
            json = true;
        else if (i > 0 && a == "--espero" && !esperados && i + 1 < args.size())
            valido = (esperados = lista_esperada(args[++i])).has_value();
        else
            valido = false;
    }
    if (!valido) {
        std::fprintf(stderr,
                     "uso: zarpelctl leo IMAGEN [--espero LISTA] [--json]\n"
                     "       zarpelctl leo --camara [--espero LISTA] [--json]\n"
                     "LISTA: numeros de contenedor y matriculas esperados, separados por comas\n");
        return 2;
    }
    const auto opciones = zarpel::vision::opciones_configuradas();
    if (!opciones.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(opciones.error));
        return 1;
    }
    zarpel::vision::LectorImagen lector(opciones.opciones);
    zarpel::vision::ResultadoLectura resultado;
    if (camara) {
        // The picture is taken before the reader is asked, so that a camera that does not
        // answer says so in its own words.
        const auto instantanea = zarpel::vision::tomo_instantanea(zarpel::vision::fuente_configurada());
        if (!instantanea.error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(instantanea.error));
            return 1;
        }
        imagen = instantanea.origen;
        resultado = lector.leo(instantanea.imagen);
    } else {
        resultado = lector.leo_archivo(imagen);
    }
    if (!resultado.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(resultado.error));
        return 1;
    }
    if (esperados)
        resultado.lecturas = zarpel::vision::con_lo_esperado(std::move(resultado.lecturas), resultado.textos, *esperados);
    if (json) {
        imprimo_json(imagen, resultado.lecturas, esperados);
        return 0;
    }
    // From a folder or a camera the technician cannot tell otherwise which still was read.
    if (camara) std::printf("Imagen de la camara: %s\n", qPrintable(imagen));
    imprimo_texto(resultado.lecturas, esperados);
    return 0;
}
