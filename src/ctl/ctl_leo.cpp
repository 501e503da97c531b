#include "ctl_leo.h"

#include "fuente_camara.h"
#include "lector_imagen.h"
#include "opciones_lectura.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

using zarpel::vision::ClaseLectura;
using zarpel::vision::Lectura;

QString clase(const Lectura& l) { return l.clase == ClaseLectura::Contenedor ? "contenedor" : "matricula"; }

QString estado(const Lectura& l) {
    if (l.clase == ClaseLectura::Matricula) return "forma valida";
    if (!l.dudosa) return "digito correcto";
    return QString("dudoso: el digito de control da %1").arg(l.digitoEsperado);
}

void imprimo_texto(const std::vector<Lectura>& lecturas) {
    if (lecturas.empty()) std::printf("Sin lecturas en la imagen\n");
    for (const Lectura& l : lecturas)
        std::printf("%-10s  %-11s  %s  confianza %d  caja %d,%d %dx%d  leido \"%s\"\n", qPrintable(clase(l)),
                    qPrintable(l.texto), qPrintable(estado(l)), l.confianza, l.caja.x(), l.caja.y(),
                    l.caja.width(), l.caja.height(), qPrintable(l.leido));
}

void imprimo_json(const QString& imagen, const std::vector<Lectura>& lecturas) {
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
        lista.append(o);
    }
    const QJsonObject raiz{{"imagen", imagen}, {"lecturas", lista}};
    std::printf("%s", QJsonDocument(raiz).toJson(QJsonDocument::Indented).constData());
}

}  // namespace

int ctl_leo(const QStringList& args) {
    QString imagen;
    bool camara = false;
    bool json = false;
    bool valido = !args.isEmpty();
    for (int i = 0; i < args.size() && valido; ++i) {
        const QString& a = args[i];
        if (i == 0 && a == "--camara")
            camara = true;
        else if (i == 0 && !a.isEmpty() && !a.startsWith("--"))
            imagen = a;
        else if (i == 1 && a == "--json")
            json = true;
        else
            valido = false;
    }
    if (!valido) {
        std::fprintf(stderr, "uso: zarpelctl leo IMAGEN [--json]\n       zarpelctl leo --camara [--json]\n");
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
    if (json) {
        imprimo_json(imagen, resultado.lecturas);
        return 0;
    }
    // From a folder or a camera the technician cannot tell otherwise which still was read.
    if (camara) std::printf("Imagen de la camara: %s\n", qPrintable(imagen));
    imprimo_texto(resultado.lecturas);
    return 0;
}
