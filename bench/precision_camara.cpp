// How often the reader gets a camera shot right, on shots made apart from the tests'
// painter (tests/vision/toma_camara.h: other fonts, a pinhole camera turned about the
// door, night light, the camera's sizes), made at random as the run goes, the same every
// run. For each group: the pictures read exactly (every number of the door, the plate of
// the truck, sure), the numbers and plates proposed wrong as sure, plates proposed from
// doors or empty scenes; and the time per 1280x720 picture on one thread.
//
//   precision_camara [--desde N] [--hasta M] [--grupo NOMBRE] [--procesos P]
//                    [--detalle] [--guardo CARPETA]
#include "lector_imagen.h"
#include "toma_camara.h"
#include "un_hilo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

namespace {

using namespace zarpel::vision;
using zg::Disposicion;
using zg::Escena;
using zg::Luz;
using zg::Placa;
using zg::Toma;

// Picks the extra draws in toma: Dificil and Noche replace or add settings after the scene is set,
// Vertical fixes the arrangement of the door, and Limpia and Vacia keep the base draws.
enum class Clase { Limpia, Dificil, Noche, Vertical, Vacia };

// The name is also the key that ties a Resultado to its row of the table, travels in the child's
// output line and is what --grupo must match exactly, so it has to be unique and free of tabs.
struct Grupo {
    const char* nombre;
    Escena escena;
    Clase clase;
    int cuantas;  // pictures by default
    quint32 semilla;
};

// The order here is the order of the table's rows. The seeds are consecutive, and toma multiplies
// them by 7919, so two groups do not start a generator from the same value while the indices stay
// below 7919.
const std::vector<Grupo> kGrupos{
    {"puertas-limpias", Escena::Puerta, Clase::Limpia, 120, 0x3900'0001},
    {"puertas-dificiles", Escena::Puerta, Clase::Dificil, 80, 0x3900'0002},
    {"puertas-noche", Escena::Puerta, Clase::Noche, 60, 0x3900'0003},
    {"puertas-verticales", Escena::Puerta, Clase::Vertical, 40, 0x3900'0004},
    {"matriculas-limpias", Escena::Frente, Clase::Limpia, 80, 0x3900'0005},
    {"matriculas-dificiles", Escena::Frente, Clase::Dificil, 60, 0x3900'0006},
    {"matriculas-noche", Escena::Frente, Clase::Noche, 40, 0x3900'0007},
    {"escenas-vacias", Escena::Vacia, Clase::Vacia, 30, 0x3900'0008},
};

double entre(std::mt19937& azar, double a, double b) { return std::uniform_real_distribution<double>(a, b)(azar); }
// Gives 0 to n-1, so n must be at least 1. A test such as hasta(azar, 3) == 0 holds one time in
// three.
int hasta(std::mt19937& azar, int n) { return std::uniform_int_distribution<int>(0, n - 1)(azar); }
// Returns a reference into v. Several callers pass a temporary list, so the result has to be
// copied within the same statement, as they do; v must not be empty.
template <typename T>
const T& uno_de(std::mt19937& azar, const std::vector<T>& v) {
    return v[size_t(hasta(azar, int(v.size())))];
}

struct Pintura {
    QColor chapa, tinta;
};
const std::vector<Pintura> kPinturas{{QColor(25, 70, 140), Qt::white},   {QColor(150, 35, 30), Qt::white},
                                     {QColor(35, 100, 60), Qt::white},   {QColor(200, 120, 30), Qt::black},
                                     {QColor(215, 215, 210), QColor(20, 30, 80)}, {QColor(60, 60, 65), QColor(235, 235, 225)},
                                     {QColor(110, 30, 80), Qt::white},   {QColor(180, 175, 60), Qt::black}};

// Builds the picture's settings from the group and the index alone, so a picture comes out the
// same whichever process makes it or wherever the run starts. Each draw advances the one
// generator: adding, removing or reordering a draw changes the settings drawn after it, and
// figures from before and after such a change are then about different pictures.
Toma toma(const Grupo& g, int indice) {
    std::mt19937 azar(g.semilla * 7919u + quint32(indice));
    Toma t;
    t.escena = g.escena;
    t.semilla = azar();
    t.fuente = uno_de(azar, std::vector<QString>(zg::fuentes().begin(), zg::fuentes().end()));
    t.negrita = hasta(azar, 3) != 0;
    const Pintura p = uno_de(azar, kPinturas);
    t.pintura = p.chapa;
    t.tinta = p.tinta;
    t.tamano = QSize(1280, 720);
    t.calidad = int(entre(azar, 70, 92));
    t.yaw = entre(azar, -12, 12);
    t.pitch = entre(azar, -6, 6);
    t.distancia = entre(azar, 0.85, 1.15);
    if (g.escena == Escena::Puerta) {
        // Drawn for the Vertical class too, where the value is not used. The other classes get
        // each of the five remaining arrangements one time in five, and do not get Vertical.
        const int d = hasta(azar, 5);
        t.disposicion = g.clase == Clase::Vertical ? Disposicion::Vertical
                        : d == 0                   ? Disposicion::UnaLinea
                        : d == 1                   ? Disposicion::DosLineas
                        : d == 2                   ? Disposicion::TresLineas
                        : d == 3                   ? Disposicion::DigitoEnCaja
                                                   : Disposicion::Par;
        t.numeros << zg::numero_al_azar(azar);
        if (t.disposicion == Disposicion::Par) t.numeros << zg::numero_al_azar(azar);
        // Three lines need a type to fill them, so that arrangement has one every time; the others
        // have it half of the time.
        if (t.disposicion == Disposicion::TresLineas || hasta(azar, 2) == 0)
            t.tipo = uno_de<QString>(azar, {"22G1", "45G1", "42G1", "22R1", "45R1", "L5G1"});
        t.pesos = hasta(azar, 5) != 0;
        t.letra = entre(azar, 0.06, 0.085);
        // Scales the distance drawn above, so for a pair the range 0.85 to 1.15 becomes about 0.77
        // to 1.04.
        if (t.disposicion == Disposicion::Par) t.distancia *= 0.9;
    } else if (g.escena == Escena::Frente) {
        // The second draw happens only when the first fails: Blanca comes out 1/3 of the time,
        // Amarilla 2/3 x 1/3 = 2/9, and Mercosur the remaining 4/9.
        t.placa = hasta(azar, 3) == 0 ? Placa::Blanca : hasta(azar, 3) == 0 ? Placa::Amarilla : Placa::Mercosur;
        t.matricula = zg::matricula_al_azar(t.placa, azar);
        t.textoTrampa = hasta(azar, 2) == 0;
        t.distancia = entre(azar, 0.9, 1.3);
    } else {
        t.textoTrampa = hasta(azar, 3) != 0;
    }
    // Runs after the scene's own settings because it overwrites the size, yaw and quality drawn at
    // the top. The yaw is 15 to 30 degrees to either side, so it does not overlap the -12 to 12 of
    // the other classes. Only pictures that draw 1280x720 here count for the time figure.
    if (g.clase == Clase::Dificil) {
        t.tamano = uno_de<QSize>(azar, {QSize(640, 480), QSize(800, 600), QSize(1280, 720), QSize(1920, 1080)});
        t.yaw = (hasta(azar, 2) ? 1 : -1) * entre(azar, 15, 30);
        t.desgaste = entre(azar, 0, 0.8);
        t.varilla = hasta(azar, 3) == 0;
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

// Describes a picture for the --detalle list. The three name tables are indexed by the enum's
// integer value, so they must follow the order of Disposicion, Placa and Luz, and grow with them.
// The text goes into a tab-separated line, so it must not contain tabs or line breaks.
QString condiciones_de(const Toma& t) {
    static const char* disposiciones[] = {"una", "dos", "tres", "vertical", "caja", "par"};
    static const char* placas[] = {"mercosur", "blanca", "amarilla"};
    static const char* luces[] = {"dia", "foco", "infrarrojo"};
    QString c = QString("%1%2 %3x%4 yaw %5 pitch %6 %7")
                    .arg(t.fuente, t.negrita ? " negrita" : "")
                    .arg(t.tamano.width())
                    .arg(t.tamano.height())
                    .arg(t.yaw, 0, 'f', 0)
                    .arg(t.pitch, 0, 'f', 0)
                    .arg(luces[int(t.luz)]);
    if (t.escena == Escena::Puerta) c += QString(" %1%2").arg(disposiciones[int(t.disposicion)], t.pesos ? " pesos" : "");
    if (t.escena == Escena::Frente) c += QString(" %1").arg(placas[int(t.placa)]);
    if (t.textoTrampa) c += " trampa";
    if (t.varilla) c += " varilla";
    if (t.desgaste > 0) c += QString(" desgaste %1").arg(t.desgaste, 0, 'f', 1);
    if (t.desenfoque > 0) c += QString(" desenfoque %1").arg(t.desenfoque, 0, 'f', 1);
    if (t.movido > 0) c += QString(" movido %1").arg(t.movido, 0, 'f', 1);
    if (t.ruido) c += QString(" ruido %1").arg(t.ruido);
    c += QString(" jpeg %1").arg(t.calidad);
    return c;
}

// One picture's outcome. Exacto: all it carries read sure (every number of a door, the
// plate of a truck; nothing on an empty scene). The wrong ones are counted apart.
struct Resultado {
    QString grupo;
    int indice = 0;
    bool exacto = false;
    bool dudoso = false;           // no exact reading, but a doubtful one proposed
    bool contenedorErroneo = false;  // a sure number the picture does not carry
    // A plate proposed sure that the picture does not carry; on a door or an empty scene,
    // any plate at all, doubtful too.
    bool matriculaErronea = false;
    bool normal = false;             // 1280x720, for the time
    double ms = 0;
    QString esperado, leido, condiciones;
};

// Makes the picture, reads it and judges the readings against what was painted. Only the call to
// leo lies between the two clock readings, so painting and saving the picture do not count in the
// time.
Resultado leo_una(LectorImagen& lector, const Grupo& g, int indice, const QString& carpeta) {
    const Toma t = toma(g, indice);
    const QImage imagen = zg::fotografio(t);
    if (!carpeta.isEmpty())
        imagen.save(QDir(carpeta).filePath(QString("%1-%2.png").arg(g.nombre).arg(indice, 3, 10, QChar('0'))));
    // The processor time the reading takes (all its threads): the figure for one core
    // whatever else the machine runs.
    timespec antes{}, despues{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &antes);
    const ResultadoLectura r = lector.leo(imagen);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &despues);
    Resultado res;
    // The nanosecond difference may be negative, and the sum still holds: from 1.9 s to 2.1 s
    // gives 1000 - 800 = 200 ms.
    res.ms = double(despues.tv_sec - antes.tv_sec) * 1e3 + double(despues.tv_nsec - antes.tv_nsec) / 1e6;
    res.grupo = g.nombre;
    res.indice = indice;
    res.normal = t.tamano == QSize(1280, 720);
    res.condiciones = condiciones_de(t);
    // Empty for a truck or an empty scene, so any sure container number read there falls through
    // to contenedorErroneo.
    const QStringList esperados = t.escena == Escena::Puerta ? t.numeros : QStringList();
    res.esperado = t.escena == Escena::Puerta ? esperados.join('+') : t.escena == Escena::Frente ? t.matricula : "-";
    QStringList leidas, seguros;
    bool placa = false;
    for (const Lectura& l : r.lecturas) {
        leidas << QString("%1%2:%3").arg(l.dudosa && !l.seguro.isEmpty() ? l.seguro : l.texto, l.dudosa ? "?" : "")
                          .arg(l.confianza) +
                      (l.clase == ClaseLectura::Matricula ? QString("[%1]").arg(l.leido) : QString());
        // The order of these cases decides the count. Container numbers are settled first,
        // whatever the scene; then the right plate, sure, and a doubtful plate on a truck. What is
        // left is a sure but different plate on a truck, or any plate on a door or an empty scene.
        if (l.clase == ClaseLectura::Contenedor) {
            if (l.dudosa) res.dudoso = true;
            else if (esperados.contains(l.texto)) seguros << l.texto;
            else res.contenedorErroneo = true;
        } else if (t.escena == Escena::Frente && l.texto == t.matricula && !l.dudosa) {
            placa = true;
        } else if (t.escena == Escena::Frente && l.dudosa) {
            // Shown only with what is sure of it ("ZVC6?49"), never as a plate.
            res.dudoso = true;
        } else {
            res.matriculaErronea = true;
        }
    }
    // Without this, one number of a pair read twice would give a count of 2 and pass for both.
    seguros.removeDuplicates();
    // A picture can be exact and still carry a wrong number or plate, since those flags are set
    // apart; the detail list therefore tests all three. An empty scene is stricter: even a
    // doubtful reading spoils it.
    if (t.escena == Escena::Puerta) res.exacto = seguros.size() == esperados.size();
    else if (t.escena == Escena::Frente) res.exacto = placa;
    else res.exacto = r.lecturas.empty();
    res.leido = leidas.join(',');
    return res;
}

// Writes the line that de_linea takes apart: seven fields between tabs, the third being five flags
// of one character each. The last three fields go in together as the final argument, so a percent
// sign in them is not taken for a place marker. The two functions must change together.
QString en_linea(const Resultado& r) {
    return QString("%1\t%2\t%3%4%5%6%7\t%8\t%9")
        .arg(r.grupo)
        .arg(r.indice)
        .arg(int(r.exacto))
        .arg(int(r.dudoso))
        .arg(int(r.contenedorErroneo))
        .arg(int(r.matriculaErronea))
        .arg(int(r.normal))
        .arg(r.ms, 0, 'f', 2)
        .arg(r.esperado + "\t" + (r.leido.isEmpty() ? QStringLiteral("-") : r.leido) + "\t" + r.condiciones);
}

// Undoes en_linea, with the flags in the same order. A line with another number of fields or flags
// gives nullopt and the caller drops it. The "-" that stands for no reading becomes an empty
// string again.
std::optional<Resultado> de_linea(const QString& linea) {
    const QStringList c = linea.split('\t');
    if (c.size() != 7 || c[2].size() != 5) return std::nullopt;
    Resultado r;
    r.grupo = c[0];
    r.indice = c[1].toInt();
    r.exacto = c[2][0] == '1';
    r.dudoso = c[2][1] == '1';
    r.contenedorErroneo = c[2][2] == '1';
    r.matriculaErronea = c[2][3] == '1';
    r.normal = c[2][4] == '1';
    r.ms = c[3].toDouble();
    r.esperado = c[4];
    r.leido = c[5] == "-" ? QString() : c[5];
    r.condiciones = c[6];
    return r;
}

// Nearest rank, without interpolation: for 20 values and p 0.95 the index is 0.95 x 19 + 0.5 =
// 18.55, cut to 18, the 19th smallest. The vector is taken by value because it gets sorted here.
// An empty one gives 0.
double percentil(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// Prints the pictures that went wrong, if asked, and then one row per group. Results are matched
// by the group's name, so those with a name that is not in kGrupos appear only in the detail list.
void imprimo_tabla(const std::vector<Resultado>& todos, bool detalle) {
    QTextStream out(stdout);
    if (detalle)
        for (const Resultado& r : todos)
            if (!r.exacto || r.contenedorErroneo || r.matriculaErronea)
                out << r.grupo << " " << r.indice << ":" << (r.exacto ? " exacto" : r.dudoso ? " dudoso" : " no")
                    << (r.contenedorErroneo ? " CONTENEDOR-ERRONEO" : "") << (r.matriculaErronea ? " MATRICULA-ERRONEA" : "")
                    << "  esperado " << r.esperado << "  leido " << (r.leido.isEmpty() ? "-" : r.leido) << "  ("
                    << r.condiciones << ")\n";
    out << "| Grupo | Imagenes | Exactas | Dudosas | Numeros erroneos como seguros | Matriculas erroneas | Mediana ms | p95 ms |\n";
    out << "|---|---:|---:|---:|---:|---:|---:|---:|\n";
    std::vector<double> normales;
    for (const Grupo& g : kGrupos) {
        int n = 0, exactas = 0, dudosas = 0, contenedores = 0, matriculas = 0;
        std::vector<double> ms;
        for (const Resultado& r : todos) {
            if (r.grupo != g.nombre) continue;
            ++n;
            exactas += r.exacto;
            // A doubtful reading counts only where there is no exact one, so exact and doubtful
            // together do not pass 100%. The two columns of wrong readings can overlap with both.
            dudosas += !r.exacto && r.dudoso;
            contenedores += r.contenedorErroneo;
            matriculas += r.matriculaErronea;
            ms.push_back(r.ms);
            if (r.normal) normales.push_back(r.ms);
        }
        // Leaves out groups that --grupo or the range excluded, and keeps pct from dividing by
        // zero.
        if (n == 0) continue;
        auto pct = [n](int k) { return QString("%1 (%2%)").arg(k).arg(100.0 * k / n, 0, 'f', 1); };
        out << "| " << g.nombre << " | " << n << " | " << pct(exactas) << " | " << pct(dudosas) << " | " << contenedores
            << " | " << matriculas << " | " << QString::number(percentil(ms, 0.5), 'f', 0) << " | "
            << QString::number(percentil(ms, 0.95), 'f', 0) << " |\n";
    }
    out << "\n1280x720: " << normales.size() << " imagenes, mediana " << QString::number(percentil(normales, 0.5), 'f', 0)
        << " ms, p95 " << QString::number(percentil(normales, 0.95), 'f', 0) << " ms\n";
}

}  // namespace

// Runs in three ways: alone, reading every picture and printing the table; as a parent with
// --procesos above 1, which reads nothing itself and gathers its children's lines; and as a child
// with --crudo, which prints one line per picture and no table. Returns 2 for bad arguments and 1
// when a child fails.
int main(int argc, char** argv) {
    leo_en_un_hilo(argv);
    QGuiApplication app(argc, argv);
    // A negative hasta_n means that no --hasta was given and each group stops at its own count.
    int desde = 0, hasta_n = -1, procesos = 1;
    int parte = 0, partes = 1;
    bool detalle = false, crudo = false;
    QString solo, carpeta;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option that needs a value but comes last matches no case below and ends in the usage
        // message.
        const bool hay_valor = i + 1 < args.size();
        if (a == "--desde" && hay_valor) desde = args[++i].toInt();
        else if (a == "--hasta" && hay_valor) hasta_n = args[++i].toInt();
        else if (a == "--procesos" && hay_valor) procesos = std::max(1, args[++i].toInt());
        else if (a == "--grupo" && hay_valor) solo = args[++i];
        else if (a == "--guardo" && hay_valor) carpeta = args[++i];
        else if (a == "--detalle") detalle = true;
        else if (a == "--crudo") crudo = true;  // one line per picture, for the parent process
        else if (a == "--parte" && i + 2 < args.size()) parte = args[++i].toInt(), partes = std::max(1, args[++i].toInt());
        else {
            std::fprintf(stderr, "uso: precision_camara [--desde N] [--hasta M] [--grupo NOMBRE] [--procesos P] "
                                 "[--detalle] [--guardo CARPETA]\n");
            return 2;
        }
    }
    // The work: each group's pictures from `desde` to its own count (or `hasta`).
    std::vector<std::pair<const Grupo*, int>> trabajo;
    for (const Grupo& g : kGrupos) {
        if (!solo.isEmpty() && solo != g.nombre) continue;
        // The upper limit is exclusive and may go past the group's own count, since toma can make
        // a picture for any index. With --desde 10 and no --hasta, a group of 40 gives 10 to 39,
        // 30 pictures.
        for (int i = desde; i < (hasta_n < 0 ? g.cuantas : hasta_n); ++i) trabajo.emplace_back(&g, i);
    }
    // A child reads every partes-th picture of the list: some of every group.
    std::vector<std::pair<const Grupo*, int>> mia;
    // Parent and children build the same list from the same options, so the shares neither overlap
    // nor leave gaps: with 3 parts, part 1 takes positions 1, 4, 7 and so on. With the default of
    // 1 part the whole list is kept.
    for (size_t k = 0; k < trabajo.size(); ++k)
        if (int(k % size_t(partes)) == parte) mia.push_back(trabajo[k]);
    std::vector<Resultado> todos;
    // Each child measures its own processor time, so reading several pictures at once does not add
    // one child's time to another's.
    if (procesos > 1) {
        std::vector<std::unique_ptr<QProcess>> hijos;
        for (int k = 0; k < procesos; ++k) {
            auto p = std::make_unique<QProcess>();
            // Sends the children's error messages straight to this process's error output, which
            // leaves their standard output for the result lines.
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Every option that shapes the list of work must be handed on, or the shares would not
            // fit together. --procesos is left out so that the child takes the reading branch
            // instead of starting children of its own; --detalle is left out because only the
            // parent prints.
            QStringList hijo{"--crudo", "--parte", QString::number(k), QString::number(procesos), "--desde",
                             QString::number(desde)};
            if (hasta_n >= 0) hijo << "--hasta" << QString::number(hasta_n);
            if (!solo.isEmpty()) hijo << "--grupo" << solo;
            if (!carpeta.isEmpty()) hijo << "--guardo" << carpeta;
            p->start(QCoreApplication::applicationFilePath(), hijo);
            hijos.push_back(std::move(p));
        }
        // All the children are already running, so waiting for them in order costs no parallelism.
        // One that fails ends the run without a table, as the percentages would be taken over only
        // part of the pictures.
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
        LectorImagen lector;
        QTextStream out(stdout);
        for (const auto& [g, i] : mia) {
            const Resultado r = leo_una(lector, *g, i, carpeta);
            if (crudo) out << en_linea(r) << "\n" << Qt::flush;
            todos.push_back(r);
        }
        // The parent sorts and prints the table, so nothing but result lines may go out here.
        if (crudo) return 0;
    }
    // The children's results arrive share by share. Sorting by group name and index makes the
    // detail list the same for any number of processes; the table's rows follow kGrupos instead.
    std::sort(todos.begin(), todos.end(), [](const Resultado& a, const Resultado& b) {
        return std::tie(a.grupo, a.indice) < std::tie(b.grupo, b.indice);
    });
    imprimo_tabla(todos, detalle);
    return 0;
}
