// How often a camera reading, matched against what the gate expects, proposes the truck's
// own plate or container number, and how often another expected one: camera shots made
// apart from the tests' painter (tests/vision/toma_camara.h), each read once, then matched
// against a list holding the true values among 4 to 20 others of the same kind. Half of
// the others are drawn at random; the other half are the true value's near kin (the same
// owner code and a serial a few numbers away, the same plate letters and nearby digits),
// as one DUA's containers and one carrier's fleet are.
//
//   precision_expectativa [--desde N] [--hasta M] [--grupo NOMBRE] [--detalle] [--guardo CARPETA]
//
// "Propuesto" is the true value proposed (the reading fits it and no other); "erroneo" a
// picture where another expected value was proposed; "varios" a true value that a reading
// fitted together with another; "sin lectura" the reader gave nothing of it.
#include "digito_contenedor.h"
#include "escena_sintetica.h"
#include "expectativa.h"
#include "lector_imagen.h"
#include "toma_camara.h"
#include "un_hilo.h"

#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using namespace zarpel::vision;
using zg::Disposicion;
using zg::Escena;
using zg::Luz;
using zg::Placa;
using zg::Toma;

// Pintada: the tests' painter's degraded doors and plates (turned, blurred, grainy, poor
// JPEG, a strap or a bar in front), where the reader proposes doubtful numbers the list may settle.
enum class Clase { Limpia, Dificil, Noche, Pintada };

double entre(std::mt19937& azar, double a, double b) { return std::uniform_real_distribution<double>(a, b)(azar); }
int hasta(std::mt19937& azar, int n) { return std::uniform_int_distribution<int>(0, n - 1)(azar); }

struct Grupo {
    const char* nombre;
    Escena escena;
    Clase clase;
    int cuantas;
    quint32 semilla;  // apart from the accuracy run's
};

const std::vector<Grupo> kGrupos{
    {"puertas-limpias", Escena::Puerta, Clase::Limpia, 60, 0x3957'0001},
    {"puertas-dificiles", Escena::Puerta, Clase::Dificil, 60, 0x3957'0002},
    {"puertas-noche", Escena::Puerta, Clase::Noche, 40, 0x3957'0003},
    {"matriculas-limpias", Escena::Frente, Clase::Limpia, 60, 0x3957'0004},
    {"matriculas-dificiles", Escena::Frente, Clase::Dificil, 60, 0x3957'0005},
    {"matriculas-noche", Escena::Frente, Clase::Noche, 40, 0x3957'0006},
    {"pintadas-puertas-degradadas", Escena::Puerta, Clase::Pintada, 100, 0x3957'0007},
    {"pintadas-matriculas-degradadas", Escena::Frente, Clase::Pintada, 60, 0x3957'0008},
};

// A degraded picture of the painter carrying the shot's number or plate.
QImage pintada(const Toma& t, std::mt19937& azar) {
    zt::Escena e;
    e.tamano = QSize(1280, 720);
    e.fuente = QStringList{"DejaVu Sans", "Liberation Sans", "DejaVu Sans Mono", "Liberation Serif"}[hasta(azar, 4)];
    e.negrita = hasta(azar, 3) != 0;
    if (t.escena == Escena::Puerta) {
        const QString& n = t.numeros.front();
        e.fondo = zt::Fondo::Puerta;
        e.lineas = {n.left(4) + ' ' + n.mid(4, 6) + ' ' + n.right(1)};
        e.alto = 28 + hasta(azar, 28);
        e.color = QColor(160, 40, 30);
        e.tinta = Qt::white;
    } else {
        e.fondo = zt::Fondo::Camion;
        e.lineas = {t.matricula.left(3) + ' ' + t.matricula.mid(3)};
        e.alto = 30 + hasta(azar, 20);
        e.color = QColor(245, 245, 240);
        e.tinta = Qt::black;
    }
    e.giro = entre(azar, -7, 7);
    e.desenfoque = hasta(azar, 3);
    e.ruido = hasta(azar, 21);
    e.semillaRuido = azar();
    e.calidadJpeg = 30 + hasta(azar, 51);
    if (hasta(azar, 2)) {
        zt::Oclusion o;
        o.tapa = hasta(azar, 2) ? zt::Tapa::Correa : zt::Tapa::Barra;
        o.caracter = hasta(azar, int(e.lineas.front().size()));
        o.cubre = o.tapa == zt::Tapa::Correa ? entre(azar, 0.08, 0.16) : entre(azar, 0.15, 0.3);
        o.altura = entre(azar, 0.25, 0.75);
        o.color = QColor(60, 50, 40);
        e.oclusiones.push_back(o);
    }
    return zt::pinto(e).imagen;
}


Toma toma(const Grupo& g, std::mt19937& azar) {
    Toma t;
    t.escena = g.escena;
    t.semilla = azar();
    t.fuente = zg::fuentes()[hasta(azar, int(zg::fuentes().size()))];
    t.negrita = hasta(azar, 3) != 0;
    t.tamano = QSize(1280, 720);
    t.calidad = int(entre(azar, 70, 92));
    t.yaw = entre(azar, -12, 12);
    t.pitch = entre(azar, -6, 6);
    if (g.escena == Escena::Puerta && g.clase == Clase::Pintada) {
        t.numeros << zg::numero_al_azar(azar);
    } else if (g.escena == Escena::Puerta) {
        const Disposicion d[] = {Disposicion::UnaLinea, Disposicion::DosLineas, Disposicion::TresLineas,
                                 Disposicion::DigitoEnCaja, Disposicion::Par};
        t.disposicion = d[hasta(azar, 5)];
        t.numeros << zg::numero_al_azar(azar);
        if (t.disposicion == Disposicion::Par) t.numeros << zg::numero_al_azar(azar);
        if (t.disposicion == Disposicion::TresLineas) t.tipo = "45G1";
        t.letra = entre(azar, 0.06, 0.085);
        t.pintura = hasta(azar, 2) ? QColor(25, 70, 140) : QColor(150, 35, 30);
        t.tinta = Qt::white;
    } else {
        t.placa = hasta(azar, 3) == 0 ? Placa::Blanca : Placa::Mercosur;
        t.matricula = zg::matricula_al_azar(t.placa, azar);
        t.textoTrampa = hasta(azar, 2) == 0;
        t.distancia = entre(azar, 0.9, 1.3);
        t.pintura = QColor(200, 200, 195);
    }
    if (g.clase == Clase::Dificil) {
        t.tamano = hasta(azar, 2) ? QSize(800, 600) : QSize(1280, 720);
        t.yaw = (hasta(azar, 2) ? 1 : -1) * entre(azar, 15, 30);
        t.desgaste = entre(azar, 0, 0.8);
        t.desenfoque = entre(azar, 0, 1.5);
        t.ruido = int(entre(azar, 0, 16));
        t.calidad = int(entre(azar, 25, 65));
    } else if (g.clase == Clase::Noche) {
        t.luz = hasta(azar, 2) ? Luz::Foco : Luz::Infrarrojo;
        t.ruido = int(entre(azar, 6, 18));
        t.movido = entre(azar, 0, 3);
        t.calidad = int(entre(azar, 40, 80));
    }
    return t;
}

// A container of the same owner a few serials away, with its right check digit.
QString pariente_contenedor(const QString& numero, std::mt19937& azar) {
    for (;;) {
        const int serie = (numero.mid(4, 6).toInt() + 1 + hasta(azar, 40)) % 1000000;
        const QString n = numero.left(4) + QString("%1").arg(serie, 6, 10, QChar('0'));
        if (zarpel::resto_control_contenedor(n) == 10) continue;
        return n + QString::number(zarpel::digito_control_contenedor(n));
    }
}

// A plate of the same letters, one or two of its digits changed.
QString pariente_matricula(const QString& placa, std::mt19937& azar) {
    QString p = placa;
    for (int veces = 1 + hasta(azar, 2); veces > 0; --veces) {
        const int i = 3 + hasta(azar, int(p.size()) - 3);
        if (p[i].isDigit()) p[i] = QChar('0' + (p[i].digitValue() + 1 + hasta(azar, 9)) % 10);
    }
    return p;
}

QStringList lista_esperada(const Toma& t, const QStringList& verdad, std::mt19937& azar) {
    QStringList lista = verdad;
    const int otros = 4 + hasta(azar, 17);
    while (lista.size() < verdad.size() + otros) {
        const bool pariente = hasta(azar, 2) == 0;
        const QString& base = verdad[hasta(azar, int(verdad.size()))];
        const QString otro = t.escena == Escena::Puerta
                                 ? (pariente ? pariente_contenedor(base, azar) : zg::numero_al_azar(azar))
                                 : (pariente ? pariente_matricula(base, azar) : zg::matricula_al_azar(t.placa, azar));
        if (!lista.contains(otro)) lista << otro;
    }
    std::shuffle(lista.begin(), lista.end(), azar);
    return lista;
}

struct Cuenta {
    int pictures = 0, valores = 0, propuestos = 0, exactos = 0, varios = 0, sinLectura = 0, erroneas = 0;
};

QString carpeta_guardo;

void leo_una(LectorImagen& lector, const Grupo& g, int indice, Cuenta& c, bool detalle) {
    std::mt19937 azar(g.semilla * 7919u + quint32(indice));
    const Toma t = toma(g, azar);
    const QStringList verdad = t.escena == Escena::Puerta ? t.numeros : QStringList{t.matricula};
    const QStringList lista = lista_esperada(t, verdad, azar);
    const QImage imagen = g.clase == Clase::Pintada ? pintada(t, azar) : zg::fotografio(t);
    if (!carpeta_guardo.isEmpty())
        imagen.save(QString("%1/%2-%3.png").arg(carpeta_guardo, g.nombre).arg(indice, 3, 10, QChar('0')));
    const ResultadoLectura r = lector.leo(imagen);
    ++c.pictures;
    bool erronea = false;
    QStringList propuestos, ambiguos, leidos;
    // What was read in part is matched too: the looks' texts against the list.
    for (const Lectura& l : con_lo_esperado(r.lecturas, r.textos, lista)) {
        leidos << (l.dudosa ? texto_dudoso(l) + "?" : l.texto) + (l.caja.isNull() ? "(texto)" : "");
        const Cotejo k = cotejo(l, lista);
        if (k.encaje == Encaje::Uno) {
            const QString valor = lista[k.indices.front()];
            if (verdad.contains(valor)) propuestos << valor;
            else erronea = true;
        } else if (k.encaje == Encaje::Varios) {
            for (int i : k.indices)
                if (verdad.contains(lista[i])) ambiguos << lista[i];
        }
    }
    for (const QString& v : verdad) {
        ++c.valores;
        const bool leido = std::any_of(r.lecturas.begin(), r.lecturas.end(),
                                       [&](const Lectura& l) { return l.texto == v && !l.dudosa; });
        if (leido) ++c.exactos;
        if (propuestos.contains(v)) ++c.propuestos;
        else if (ambiguos.contains(v)) ++c.varios;
        else if (r.lecturas.empty()) ++c.sinLectura;
        if (detalle && !propuestos.contains(v))
            std::printf("  %s %d: %s leido [%s]\n", g.nombre, indice, qPrintable(v), qPrintable(leidos.join(',')));
    }
    if (erronea) {
        ++c.erroneas;
        if (detalle)
            std::printf("  %s %d: ERRONEA %s leido [%s]\n", g.nombre, indice, qPrintable(verdad.join('+')),
                        qPrintable(leidos.join(',')));
    }
}

QString pct(int n, int de) { return de ? QString::number(100.0 * n / de, 'f', 1) + "%" : "-"; }

}  // namespace

int main(int argc, char** argv) {
    leo_en_un_hilo(argv);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    int desde = 0, hastaN = -1;
    QString grupo;
    bool detalle = false;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--desde" && i + 1 < args.size()) desde = args[++i].toInt();
        else if (args[i] == "--hasta" && i + 1 < args.size()) hastaN = args[++i].toInt();
        else if (args[i] == "--grupo" && i + 1 < args.size()) grupo = args[++i];
        else if (args[i] == "--detalle") detalle = true;
        else if (args[i] == "--guardo" && i + 1 < args.size()) carpeta_guardo = args[++i];
    }
    LectorImagen lector;
    std::printf("| Group | Values | Read sure alone | Proposed with the list | Fitted with another | Nothing read | "
                "Pictures with a wrong value proposed |\n|---|---:|---:|---:|---:|---:|---:|\n");
    for (const Grupo& g : kGrupos) {
        if (!grupo.isEmpty() && grupo != g.nombre) continue;
        Cuenta c;
        const int fin = hastaN < 0 ? g.cuantas : hastaN;
        for (int i = desde; i < fin; ++i) leo_una(lector, g, i, c, detalle);
        std::printf("| %s | %d | %s | %s | %d | %d | %d of %d |\n", g.nombre, c.valores,
                    qPrintable(pct(c.exactos, c.valores)), qPrintable(pct(c.propuestos, c.valores)), c.varios,
                    c.sinLectura, c.erroneas, c.pictures);
        std::fflush(stdout);
    }
    return 0;
}
