#include "propuesta_camara.h"

namespace zarpel::vision {
namespace {

QString sin_separadores(const QString& numero) {
    QString s;
    for (QChar c : numero.toUpper())
        if (c.isLetterOrNumber()) s += c;
    return s;
}

// The exit's own writing of a number read, or nothing when the exit does not plan it.
QString de_la_salida(const QString& leido, const QStringList& contenedoresDeSalida) {
    for (const QString& c : contenedoresDeSalida)
        if (sin_separadores(c) == leido) return c;
    return {};
}

void propongo_contenedor(const Lectura& l, const SalidaElegida& salida, PropuestaCamara& p) {
    const int ordinal = salida.ordinal;
    // A doubtful number is never ticked: its check digit says one character is wrong.
    if (l.dudosa) {
        p.avisos << QString("%1 es dudoso: el digito de control da %2; revise el numero en la puerta")
                        .arg(l.texto)
                        .arg(l.digitoEsperado);
        return;
    }
    if (ordinal == 0) {
        p.avisos << QString("Se leyo el contenedor %1: elija la salida del DUA para marcarlo").arg(l.texto);
        return;
    }
    const QString propio = de_la_salida(l.texto, salida.contenedores);
    if (propio.isEmpty()) {
        p.avisos << (ordinal == kDocumentoSinSalidas
                         ? QString("%1 no esta en la lista de contenedores: agreguelo con + si viaja en este camion")
                               .arg(l.texto)
                         : QString("%1 no esta en la salida %2 del DUA").arg(l.texto).arg(ordinal));
        return;
    }
    if (!p.contenedores.contains(propio)) p.contenedores << propio;
}

}  // namespace

PropuestaCamara propongo(const std::vector<Lectura>& lecturas, const SalidaElegida& salida) {
    PropuestaCamara p;
    const QString semi = sin_separadores(salida.semi);
    for (const Lectura& l : lecturas) {
        if (l.clase == ClaseLectura::Contenedor) {
            propongo_contenedor(l, salida, p);
        } else if (!semi.isEmpty() && l.texto == semi) {
            p.avisos << QString("%1 es la matricula del semi o zorra, no la del camion").arg(l.texto);
        } else if (p.matricula.isEmpty()) {
            p.matricula = l.texto;
        } else if (l.texto != p.matricula) {
            // The readings come surest first: a second plate is a truck behind, or a
            // misreading, and the operator decides.
            p.avisos << QString("Tambien se leyo la matricula %1").arg(l.texto);
        }
    }
    if (lecturas.empty()) p.avisos << QString("La camara no leyo matricula ni contenedores");
    return p;
}

}  // namespace zarpel::vision
