// How often the reader gets a gate picture right, on pictures painted at random but the
// same every run: container doors and truck plates, clean and degraded (turned, blurred,
// grainy, poor JPEG, partly hidden). For each group: the numbers read exactly, those
// proposed doubtful, those missed, and above all those read wrong but proposed as valid,
// which the operator would take on trust; and the time per picture on one thread.
//
//   precision_vision [--desde N] [--hasta M] [--grupo NOMBRE] [--procesos P]
//                    [--detalle] [--guardo CARPETA]
//
// Pictures N to M-1 of each group (0 to 200 by default); --procesos splits them among P
// child processes of one recognition thread each; --detalle lists every picture not read
// exactly, with how it was painted; --guardo keeps the pictures as PNG files.
#include "digito_contenedor.h"
#include "escena_sintetica.h"
#include "lector_imagen.h"
#include "un_hilo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using namespace zarpel::vision;
using zt::Escena;
using zt::Fondo;
using zt::Oclusion;
using zt::Tapa;

// The name does more than label the table: it selects a group on the command line, starts the PNG
// file names and ties each result to its row when results come back from child processes, so it
// must be unique and hold no tab. contenedor picks both the scene painted and the class of reading
// that counts.
struct Grupo {
    const char* nombre;
    bool contenedor;
    bool degradado;
    quint32 semilla;  // apart from anything the tests paint
};

// The order here is the order of the table's rows. Seeds one apart start 7919 pictures apart once
// muestra multiplies them, so index 7919 of one group would repeat index 0 of the next; shorter
// runs share no seed.
const std::vector<Grupo> kGrupos{
    {"contenedores-limpias", true, false, 0x5a41'0001},
    {"contenedores-degradadas", true, true, 0x5a41'0002},
    {"matriculas-limpias", false, false, 0x5a41'0003},
    {"matriculas-degradadas", false, true, 0x5a41'0004},
};

// A font is drawn by its position, so adding, removing or reordering entries changes the pictures
// and breaks comparison with earlier figures.
const QStringList kFuentes{"DejaVu Sans",    "DejaVu Sans Mono", "Liberation Sans",
                           "Liberation Mono", "Liberation Serif", "DejaVu Serif"};

QChar letra(QRandomGenerator& azar) { return QChar('A' + int(azar.bounded(26))); }
QChar digito(QRandomGenerator& azar) { return QChar('0' + int(azar.bounded(10))); }
double entre(QRandomGenerator& azar, double a, double b) { return a + (b - a) * azar.generateDouble(); }
// The list must not be empty. The reference points into v, and callers pass a braced list that
// dies at the end of the statement, so they copy the result at once. They also name T, which can't
// be deduced from braces.
template <typename T>
const T& uno_de(QRandomGenerator& azar, const std::vector<T>& v) {
    return v[size_t(azar.bounded(int(v.size())))];
}

// A number as owners paint it: its check digit right, in groups or run together. Owners
// do not give out the serials whose remainder is 10 (their check digit 0 would stand for
// two sums); the reader proposes those doubtful.
QString numero_contenedor(QRandomGenerator& azar, QString& pintado) {
    QString n;
    // The remainder depends on all ten characters, so a rejected serial is drawn again whole,
    // owner letters included.
    do {
        n.clear();
        for (int i = 0; i < 3; ++i) n += letra(azar);
        // Of the ten equally likely values, 0 to 7 give U, 8 gives J and 9 gives Z.
        const int categoria = int(azar.bounded(10));
        n += categoria < 8 ? QChar('U') : categoria < 9 ? QChar('J') : QChar('Z');
        for (int i = 0; i < 6; ++i) n += digito(azar);
    } while (zarpel::resto_control_contenedor(n) == 10);
    // The digit is worked out from the first ten characters, before it is appended itself.
    n += QChar('0' + zarpel::digito_control_contenedor(n));
    // Seven in ten come out as "ABCU 123456 7", two as "ABCU 1234567" and one as "ABCU1234567".
    // Only pintado carries the spaces; the value returned is compared with the reader's text, so
    // it stays run together.
    const int forma = int(azar.bounded(10));
    pintado = forma < 7   ? n.left(4) + ' ' + n.mid(4, 6) + ' ' + n.right(1)
              : forma < 9 ? n.left(4) + ' ' + n.mid(4)
                          : n;
    return n;
}

// Three letters and four more characters: "ABC1234", or "ABC1D23" when regional puts a letter
// second in the last group. As with the containers, pintado gets the separator, a dash one time in
// four, and the value returned has none.
QString matricula(QRandomGenerator& azar, QString& pintado) {
    QString p;
    for (int i = 0; i < 3; ++i) p += letra(azar);
    const bool regional = azar.bounded(2) == 1;
    QString resto;
    for (int i = 0; i < 4; ++i) resto += i == 1 && regional ? letra(azar) : digito(azar);
    p += resto;
    pintado = p.left(3) + (azar.bounded(4) == 0 ? QStringLiteral("-") : QStringLiteral(" ")) + resto;
    return p;
}

// Something in front of part of the text that leaves it readable to a person: a thin
// bar or strap, a shadow that darkens without hiding, a smudge over part of a character.
Oclusion oclusion_leve(QRandomGenerator& azar, const QString& pintado) {
    Oclusion o;
    // The position counts within the painted text, separators included, so the cover may fall on a
    // gap between groups.
    o.caracter = int(azar.bounded(int(pintado.size())));
    switch (azar.bounded(4)) {
    case 0:
        o.tapa = Tapa::Barra;
        o.cubre = entre(azar, 0.15, 0.3);
        o.color = uno_de<QColor>(azar, {QColor(90, 90, 90), QColor(150, 150, 145), QColor(60, 50, 40)});
        break;
    case 1:
        o.tapa = Tapa::Correa;
        o.cubre = entre(azar, 0.08, 0.16);
        o.altura = entre(azar, 0.25, 0.75);
        o.color = uno_de<QColor>(azar, {QColor(230, 120, 20), QColor(240, 200, 30), QColor(30, 30, 30)});
        break;
    case 2:
        o.tapa = Tapa::Sombra;
        o.cubre = entre(azar, 0.5, 1.5);
        o.altura = entre(azar, 0.0, 1.0);
        // A shadow may span more than a character, unlike the other covers, so what keeps the text
        // visible is its opacity, at most one half.
        o.opacidad = entre(azar, 0.25, 0.5);
        break;
    default:
        o.tapa = Tapa::Mancha;
        o.cubre = entre(azar, 0.12, 0.25);
        o.altura = entre(azar, 0.2, 0.8);
        o.color = uno_de<QColor>(azar, {QColor(95, 75, 50), QColor(60, 55, 50), QColor(140, 120, 90)});
        break;
    }
    return o;
}

struct Muestra {
    Escena escena;
    QString esperado;
};

// Everything about a picture comes from one generator, in a fixed order of draws. A child process
// therefore paints the same picture for an index as a single run would, and a draw added, removed
// or moved changes whatever is drawn after it.
Muestra muestra(const Grupo& g, int indice) {
    // The product wraps around at 32 bits, which does no harm: it only has to be the same every
    // run.
    QRandomGenerator azar(g.semilla * 7919u + quint32(indice));
    Muestra m;
    Escena& e = m.escena;
    e.tamano = QSize(1280, 720);
    e.fuente = kFuentes[azar.bounded(int(kFuentes.size()))];
    e.negrita = azar.bounded(3) != 0;
    QString pintado;
    if (g.contenedor) {
        e.fondo = Fondo::Puerta;
        m.esperado = numero_contenedor(azar, pintado);
        e.lineas = {pintado};
        if (azar.bounded(3) != 0)
            e.lineas << uno_de<QString>(azar, {"22G1", "45G1", "42G1", "22R1", "45R1", "L5G1"});
        // The upper bound is excluded: heights run from 28 to 56 pixels here, and from 30 to 50
        // for plates.
        e.alto = int(azar.bounded(28, 57));
        // Door and ink are drawn as a pair, since two separate draws could put white on near
        // white.
        struct Pintura {
            QColor puerta, tinta;
        };
        const Pintura p = uno_de<Pintura>(azar, {{QColor(160, 40, 30), Qt::white},
                                                 {QColor(30, 60, 140), Qt::white},
                                                 {QColor(30, 90, 50), Qt::white},
                                                 {QColor(90, 90, 95), Qt::white},
                                                 {QColor(120, 70, 40), QColor(240, 240, 230)},
                                                 {QColor(200, 200, 195), Qt::black},
                                                 {QColor(235, 235, 230), QColor(20, 30, 90)},
                                                 {QColor(230, 130, 30), Qt::black},
                                                 {QColor(40, 40, 40), QColor(230, 230, 230)}});
        e.color = p.puerta;
        e.tinta = p.tinta;
    } else {
        e.fondo = Fondo::Camion;
        m.esperado = matricula(azar, pintado);
        e.lineas = {pintado};
        e.alto = int(azar.bounded(30, 51));
        e.color = uno_de<QColor>(azar, {QColor(245, 245, 240), QColor(240, 200, 40), QColor(225, 225, 220),
                                        QColor(250, 250, 250)});
        e.tinta = uno_de<QColor>(azar, {QColor(Qt::black), QColor(20, 30, 90), QColor(40, 40, 40)});
    }
    // Clean pictures get only a slight tilt and keep the scene's defaults for the rest. Degraded
    // ones draw blur 0 to 2, grain 0 to 20 and JPEG quality 30 to 80, and about half also get a
    // cover over the text.
    if (!g.degradado) {
        e.giro = entre(azar, -1.5, 1.5);
    } else {
        e.giro = entre(azar, -7, 7);
        e.desenfoque = int(azar.bounded(3));
        e.ruido = int(azar.bounded(21));
        e.semillaRuido = azar.generate();
        e.calidadJpeg = int(azar.bounded(30, 81));
        if (azar.bounded(2) == 1) e.oclusiones.push_back(oclusion_leve(azar, pintado));
    }
    return m;
}

// One picture's outcome: exacto, dudoso, perdido; a wrong number (or plate) proposed as
// valid is counted apart, whatever else the picture gave.
struct Resultado {
    QString grupo;
    int indice = 0;
    QString estado;
    bool erroneaValida = false;
    double ms = 0;
    QString esperado, leido;
    QString condiciones;  // how the picture was painted, for the list of failures
};

QString condiciones_de(const Escena& e) {
    // Indexed by the numeric value of Tapa, so the entries must follow the order of that enum.
    static const char* tapas[] = {"", "barra", "correa", "sombra", "mancha"};
    QString c = QString("%1 %2px giro %3").arg(e.fuente).arg(e.alto).arg(e.giro, 0, 'f', 1);
    if (e.desenfoque) c += QString(" desenfoque %1").arg(e.desenfoque);
    if (e.ruido) c += QString(" ruido %1").arg(e.ruido);
    if (e.calidadJpeg > 0) c += QString(" jpeg %1").arg(e.calidadJpeg);
    for (const Oclusion& o : e.oclusiones) c += QString(" %1").arg(tapas[int(o.tapa)]);
    return c;
}

Resultado leo_una(LectorImagen& lector, const Grupo& g, int indice, const QString& carpeta) {
    const Muestra m = muestra(g, indice);
    const QImage imagen = zt::pinto(m.escena).imagen;
    if (!carpeta.isEmpty())
        imagen.save(QDir(carpeta).filePath(QString("%1-%2.png").arg(g.nombre).arg(indice, 3, 10, QChar('0'))));
    QElapsedTimer reloj;
    // The clock starts after painting and saving, so the time is that of the reading alone.
    reloj.start();
    const ResultadoLectura r = lector.leo(imagen);
    Resultado res;
    res.ms = double(reloj.nsecsElapsed()) / 1e6;
    res.grupo = g.nombre;
    res.indice = indice;
    res.esperado = m.esperado;
    res.condiciones = condiciones_de(m.escena);
    const ClaseLectura clase = g.contenedor ? ClaseLectura::Contenedor : ClaseLectura::Matricula;
    bool exacto = false, dudoso = false;
    QStringList leidas;
    for (const Lectura& l : r.lecturas) {
        leidas << QString("%1%2:%3").arg(l.texto, l.dudosa ? "?" : "").arg(l.confianza);
        // Readings of the other class still show in the list of what was read, but do not affect
        // the outcome.
        if (l.clase != clase) continue;
        // The right text read as doubtful counts as doubtful, and so does any other doubtful
        // reading of the class. One exact reading outranks them, yet a sure wrong one beside it
        // still sets erroneaValida: a picture can be both "exacto" and wrong. If a sure wrong
        // reading is all there is, the state is "perdido".
        if (l.texto == m.esperado && !l.dudosa) exacto = true;
        else if (l.dudosa) dudoso = true;
        else res.erroneaValida = true;
    }
    res.estado = exacto ? "exacto" : dudoso ? "dudoso" : "perdido";
    res.leido = leidas.join(',');
    return res;
}

// Eight fields joined by tabs, in the order de_linea takes them apart; change both together. The
// last three texts go in one arg call, so a percent sign in one can't be taken for the place of
// another.
QString en_linea(const Resultado& r) {
    return QString("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8")
        .arg(r.grupo)
        .arg(r.indice)
        .arg(r.estado)
        .arg(r.erroneaValida ? 1 : 0)
        .arg(r.ms, 0, 'f', 2)
        .arg(r.esperado, r.leido.isEmpty() ? QStringLiteral("-") : r.leido, r.condiciones);
}

// A line without exactly eight fields gives nothing, so stray output from a child is skipped
// instead of being counted as a picture.
std::optional<Resultado> de_linea(const QString& linea) {
    const QStringList c = linea.split('\t');
    if (c.size() != 8) return std::nullopt;
    Resultado r;
    r.grupo = c[0];
    r.indice = c[1].toInt();
    r.estado = c[2];
    r.erroneaValida = c[3] == "1";
    r.ms = c[4].toDouble();
    r.esperado = c[5];
    r.leido = c[6] == "-" ? QString() : c[6];
    r.condiciones = c[7];
    return r;
}

// Takes the vector by value because it sorts it. The rank is rounded to the nearest element: with
// 200 times, p = 0.95 gives 189.05, hence index 189, the 190th smallest.
double percentil(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

void imprimo_tabla(const std::vector<Resultado>& todos, bool detalle) {
    QTextStream out(stdout);
    if (detalle)
        for (const Resultado& r : todos)
            if (r.estado != "exacto" || r.erroneaValida)
                out << r.grupo << " " << r.indice << ": " << r.estado << (r.erroneaValida ? " ERRONEA-VALIDA" : "")
                    << "  esperado " << r.esperado << "  leido " << (r.leido.isEmpty() ? "-" : r.leido) << "  (" << r.condiciones << ")\n";
    out << "| Grupo | Imagenes | Exactas | Dudosas | Perdidas | Erroneas como validas | Mediana ms | p95 ms |\n";
    out << "|---|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const Grupo& g : kGrupos) {
        int n = 0, exactas = 0, dudosas = 0, perdidas = 0, erroneas = 0;
        std::vector<double> ms;
        for (const Resultado& r : todos) {
            if (r.grupo != g.nombre) continue;
            ++n;
            exactas += r.estado == "exacto";
            dudosas += r.estado == "dudoso";
            perdidas += r.estado == "perdido";
            erroneas += r.erroneaValida;
            ms.push_back(r.ms);
        }
        // A group left out by --grupo gets no row, which also keeps pct from dividing by zero.
        if (n == 0) continue;
        auto pct = [n](int k) { return QString("%1 (%2%)").arg(k).arg(100.0 * k / n, 0, 'f', 1); };
        out << "| " << g.nombre << " | " << n << " | " << pct(exactas) << " | " << pct(dudosas) << " | "
            << pct(perdidas) << " | " << erroneas << " | " << QString::number(percentil(ms, 0.5), 'f', 0) << " | "
            << QString::number(percentil(ms, 0.95), 'f', 0) << " |\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    leo_en_un_hilo(argv);
    // Qt needs a QGuiApplication alive before it can use fonts, and the pictures are painted with
    // text.
    QGuiApplication app(argc, argv);
    int desde = 0, hasta = 200, procesos = 1;
    bool detalle = false, crudo = false;
    QString solo, carpeta;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hay_valor = i + 1 < args.size();
        if (a == "--desde" && hay_valor) desde = args[++i].toInt();
        else if (a == "--hasta" && hay_valor) hasta = args[++i].toInt();
        else if (a == "--procesos" && hay_valor) procesos = std::max(1, args[++i].toInt());
        else if (a == "--grupo" && hay_valor) solo = args[++i];
        else if (a == "--guardo" && hay_valor) carpeta = args[++i];
        else if (a == "--detalle") detalle = true;
        else if (a == "--crudo") crudo = true;  // one line per picture, for the parent process
        else {
            std::fprintf(stderr,
                         "uso: precision_vision [--desde N] [--hasta M] [--grupo NOMBRE] [--procesos P] "
                         "[--detalle] [--guardo CARPETA]\n");
            return 2;
        }
    }
    std::vector<Resultado> todos;
    if (procesos > 1) {
        // Each child reads a slice of every group, on one thread.
        std::vector<std::unique_ptr<QProcess>> hijos;
        const int total = hasta - desde;
        for (int k = 0; k < procesos; ++k) {
            // Each slice ends where the next begins, so none overlap and rounding loses no
            // picture: 200 among 3 gives 0-66, 66-133 and 133-200. With more processes than
            // pictures some slices are empty and start no child.
            const int a = desde + total * k / procesos, b = desde + total * (k + 1) / procesos;
            if (a >= b) continue;
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("OMP_THREAD_LIMIT", "1");
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // --procesos is not passed on, so a child takes the single-process branch and starts
            // no children of its own.
            QStringList hijo{"--desde", QString::number(a), "--hasta", QString::number(b), "--crudo"};
            if (!solo.isEmpty()) hijo << "--grupo" << solo;
            if (!carpeta.isEmpty()) hijo << "--guardo" << carpeta;
            p->start(QCoreApplication::applicationFilePath(), hijo);
            hijos.push_back(std::move(p));
        }
        // All the children are already running, so waiting for them in turn costs no parallelism.
        // One that ends badly stops the run without a table, as figures from part of the pictures
        // would mislead.
        for (auto& p : hijos) {
            p->waitForFinished(-1);
            for (const QString& linea : QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
                if (auto r = de_linea(linea)) todos.push_back(*r);
            if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
                std::fprintf(stderr, "un proceso de lectura termino mal\n");
                return 1;
            }
        }
    } else {
        // One reader serves all the pictures, so its construction stays out of the times.
        LectorImagen lector;
        QTextStream out(stdout);
        for (const Grupo& g : kGrupos) {
            if (!solo.isEmpty() && solo != g.nombre) continue;
            for (int i = desde; i < hasta; ++i) {
                const Resultado r = leo_una(lector, g, i, carpeta);
                if (crudo) out << en_linea(r) << "\n" << Qt::flush;
                todos.push_back(r);
            }
        }
        // The parent builds the table from all the slices, so a child stops at its lines.
        if (crudo) return 0;
    }
    // Results arrive slice by slice, each with its share of every group; sorting makes the
    // detailed list come out in the same order whatever the number of processes.
    std::sort(todos.begin(), todos.end(), [](const Resultado& a, const Resultado& b) {
        return std::tie(a.grupo, a.indice) < std::tie(b.grupo, b.indice);
    });
    imprimo_tabla(todos, detalle);
    return 0;
}
