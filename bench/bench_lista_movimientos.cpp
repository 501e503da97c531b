// The search of the tab "Movimientos" on the real window, over 10,000 and 100,000
// movements of two containers each, on SQLite and (when ZARPEL_PG_PORT names a server)
// on PostgreSQL: from the click to the last paint of the list, the longest the window
// went without painting meanwhile, the first rows' paint and the peak memory of the
// window process. Beside each figure, in the same run, its references: the same SQL in
// the engine's command-line client, and a bare QTreeWidget filled with the same rows.
// Every measured case runs in a process of its own, so that each peak is its own.
//
//   bench_lista_movimientos [--filas 10000,100000] [--motores SQLite,PostgreSQL]
//                           [--repeticiones 3] [--salida table.md]
//
// It prints a markdown table; under xvfb-run (QT_QPA_PLATFORM=xcb) it measures the
// paint on a real X server, where a synchronous repaint costs what it costs the operator.
#include "frm_principal.h"
#include "lista_movimientos.h"
#include "movement_rows.h"
#include "odbc.h"
#include "puesto.h"
#include "settings.h"
#include "tab_movimientos.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

namespace {

const PedidoLista kPedido{FiltroEstado::NoFinalizados};

// The peak resident memory of this process so far, in MiB.
double pico_mib() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith("VmHWM:")) return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

double mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// How long the event loop went without turning and the paints went apart, while a case runs.
class Reloj : public QObject {
public:
    explicit Reloj(QWidget* pintado) {
        pintado->installEventFilter(this);
        connect(&tic_, &QTimer::timeout, this, [this] { marco(ultimoTic_, maxSinVuelta_); });
        tic_.start(5);
    }
    void empiezo() {
        t_.start();
        ultimoTic_ = ultimaPintura_ = 0;
        maxSinVuelta_ = maxSinPintar_ = 0;
        primeraPintura_ = -1;
    }
    void termino() { marco(ultimaPintura_, maxSinPintar_); }
    qint64 ahora() const { return t_.elapsed(); }
    qint64 maxSinVuelta() const { return maxSinVuelta_; }
    qint64 maxSinPintar() const { return maxSinPintar_; }
    qint64 ultimaPintura() const { return ultimaPintura_; }
    std::function<bool()> hayFilas;
    qint64 primeraPintura() const { return primeraPintura_; }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && t_.isValid()) {
            marco(ultimaPintura_, maxSinPintar_);
            if (primeraPintura_ < 0 && hayFilas && hayFilas()) primeraPintura_ = t_.elapsed();
        }
        return false;
    }

private:
    void marco(qint64& ultimo, qint64& maximo) {
        if (!t_.isValid()) return;
        const qint64 t = t_.elapsed();
        maximo = std::max(maximo, t - ultimo);
        ultimo = t;
    }
    QTimer tic_;
    QElapsedTimer t_;
    qint64 ultimoTic_ = 0, ultimaPintura_ = 0, maxSinVuelta_ = 0, maxSinPintar_ = 0, primeraPintura_ = -1;
};

void escribo(const QJsonObject& o) {
    std::fputs(QJsonDocument(o).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputs("\n", stdout);
}

// The window over the prepared databases: the search pressed, the rows waited for and painted.
int caso_ventana(const QString& gate, const QString& depo, int repeticiones) {
    TfrmPrincipal window(AliasBases{gate, depo, "WS"});
    if (!window.puesto()) {
        std::fprintf(stderr, "%s\n", qPrintable(window.fallo_arranque()));
        return 1;
    }
    window.resize(1024, 700);
    window.show();
    window.findChild<QTabWidget*>("paginas")->setCurrentWidget(window.findChild<QWidget*>("TabMovimientos"));
    window.findChild<QLineEdit*>("txtDesde")->setText("01/03/2024");
    window.findChild<QLineEdit*>("txtHasta")->setText("31/03/2024");
    window.findChild<QComboBox*>("estados")->setCurrentIndex(0);
    auto* boton = window.findChild<QToolButton*>("SpeedButton1");
    auto* lista = window.findChild<QTreeView*>("listaMovimientos");
    auto* tab = window.findChild<TabMovimientos*>();
    QCoreApplication::processEvents();
    if (!lista->isVisible()) {
        std::fprintf(stderr, "the movement list is not shown\n");
        return 1;
    }
    Reloj reloj(lista->viewport());
    reloj.hayFilas = [&] { return lista->model()->rowCount() > 0; };
    std::vector<double> total, primera, sinVuelta, sinPintar;
    for (int i = 0; i < repeticiones; ++i) {
        reloj.empiezo();
        boton->click();
        while (tab->buscando()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The last rows painted: what the operator sees when the search is over.
        lista->viewport()->update();
        QCoreApplication::processEvents();
        reloj.termino();
        total.push_back(static_cast<double>(reloj.ultimaPintura()));
        primera.push_back(static_cast<double>(reloj.primeraPintura()));
        sinVuelta.push_back(static_cast<double>(reloj.maxSinVuelta()));
        sinPintar.push_back(static_cast<double>(reloj.maxSinPintar()));
    }
    escribo({{"ms", mediana(total)},
             {"primeras_ms", mediana(primera)},
             {"sin_vuelta_ms", *std::max_element(sinVuelta.begin(), sinVuelta.end())},
             {"sin_pintar_ms", *std::max_element(sinPintar.begin(), sinPintar.end())},
             {"filas", lista->model()->rowCount()},
             {"pico_mib", pico_mib()}});
    return 0;
}

// The list's reading alone, on a connection like the window's: the rows made, no window.
int caso_lectura(const QString& gate, int repeticiones) {
    DBConn db;
    zb::connect(db, gate);
    const auto propia = db.odbc()->streamingTwin();
    propia->open();
    ListaMovimientos lista(*propia);
    std::vector<double> total;
    size_t filas = 0;
    for (int i = 0; i < repeticiones; ++i) {
        std::vector<FilaMovimiento> todas;
        QElapsedTimer t;
        t.start();
        lista.listo(kPedido, [&](std::vector<FilaMovimiento>&& bloque, int) {
            todas.insert(todas.end(), std::make_move_iterator(bloque.begin()), std::make_move_iterator(bloque.end()));
            return true;
        });
        total.push_back(static_cast<double>(t.elapsed()));
        filas = todas.size();
    }
    escribo({{"ms", mediana(total)}, {"filas", static_cast<int>(filas)}, {"pico_mib", pico_mib()}});
    return 0;
}

// A bare QTreeWidget filled with the same texts, one item per row, and painted.
int caso_arbol(const QString& gate, int repeticiones) {
    DBConn db;
    zb::connect(db, gate);
    std::vector<QStringList> textos;
    ListaMovimientos(*db.odbc()).listo(kPedido, [&](std::vector<FilaMovimiento>&& filas, int) {
        for (const FilaMovimiento& f : filas) {
            QStringList fila;
            for (int c = 0; c < kColumnasMovimiento; ++c) fila << texto_de_columna(f, c);
            textos.push_back(fila);
        }
        return true;
    });
    QTreeWidget arbol;
    arbol.setColumnCount(kColumnasMovimiento);
    arbol.setRootIsDecorated(false);
    arbol.setUniformRowHeights(true);
    arbol.resize(1024, 600);
    arbol.show();
    QCoreApplication::processEvents();
    std::vector<double> total;
    for (int i = 0; i < repeticiones; ++i) {
        arbol.clear();
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        QList<QTreeWidgetItem*> items;
        items.reserve(static_cast<qsizetype>(textos.size()));
        for (const QStringList& fila : textos) items << new QTreeWidgetItem(fila);
        arbol.addTopLevelItems(items);
        arbol.viewport()->repaint();
        QCoreApplication::processEvents();
        total.push_back(static_cast<double>(t.elapsed()));
    }
    escribo({{"ms", mediana(total)}, {"filas", arbol.topLevelItemCount()}, {"pico_mib", pico_mib()}});
    return 0;
}

// One measured case in a process of its own: its one JSON line, or an empty object.
QJsonObject corro_caso(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0) return {};
    const QList<QByteArray> lineas = p.readAllStandardOutput().trimmed().split('\n');
    return QJsonDocument::fromJson(lineas.value(lineas.size() - 1)).object();
}

// The engine's own client running the same statements as the list (its count, then
// its rows), its output thrown away: milliseconds (median) and its peak memory.
QJsonObject caso_cliente(const QStringList& comando, const QString& sql, int repeticiones) {
    std::vector<double> total;
    double pico = 0;
    for (int i = 0; i < repeticiones; ++i) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        const QString memoria = QDir::temp().filePath("zarpel_bench_cliente.maxrss");
        QElapsedTimer t;
        t.start();
        p.start("/usr/bin/time", QStringList{"-f", "%M", "-o", memoria} + comando);
        p.waitForStarted();
        p.write(sql.toUtf8());
        p.closeWriteChannel();
        p.waitForFinished(-1);
        total.push_back(static_cast<double>(t.elapsed()));
        QFile f(memoria);
        if (f.open(QIODevice::ReadOnly)) pico = std::max(pico, f.readAll().trimmed().split('\n').last().toDouble() / 1024);
        if (p.exitCode() != 0) return {};
    }
    return {{"ms", mediana(total)}, {"pico_mib", pico}};
}

struct Medida {
    QString motor;
    int filas = 0;
    QJsonObject ventana, arbol, cliente;
};

// The databases of one size and engine, filled, with the schema updates the window's
// first start would run already run; then each case measured against them.
Medida mido(zt::Engine motor, int filas, int repeticiones) {
    Medida m{zt::engine_name(motor), filas, {}, {}, {}};
    zt::TestEnv env;
    const QString gate = env.addDatabase("zarpel", motor, zt::Schema::Gate);
    const QString depo = env.addDatabase("ze1920", motor, zt::Schema::Deposit);
    // The tab is shown only where the workstation's settings show it.
    for (const char* tab : {"INGRESOS", "OPERACIONES", "MOVIMIENTOS", "ADMINISTRACION"}) salvo_registro_entero(tab, 1);
    QString sql;
    QStringList cliente;
    {
        DBConn db;
        zb::connect(db, gate);
        TImpQuery q(&db, true);
        zb::insert_movement_rows(q, filas);
        if (const AperturaPuesto a = Puesto::abro(AliasBases{gate, depo, "WS"}); !a.puesto)
            throw std::runtime_error(a.fallo.toStdString());
        ListaMovimientos lista(*db.odbc());
        sql = lista.sentencia(kPedido) + ";\n";
        // The count the list takes first, for its progress.
        sql.prepend("select count(*) from documentos d, documentosIngreso t, movimientos m where m.iddocumento=d.id "
                    "and t.id=d.tipo and m.estado<>'FIN';\n");
        if (motor == zt::Engine::SQLite) {
            cliente = {"sqlite3", env.root() + "/zarpel.db"};
        } else {
            const auto rs = db.odbc()->query("select current_database()");
            cliente = {"psql", "-X", "-q", "-h", qEnvironmentVariable("ZARPEL_PG_HOST"), "-p",
                       qEnvironmentVariable("ZARPEL_PG_PORT"), "-U", qEnvironmentVariable("ZARPEL_PG_USER"),
                       *rs.rows.at(0).at(0)};
            qputenv("PGPASSWORD", qgetenv("ZARPEL_PG_PASSWORD"));
        }
    }
    const QString n = QString::number(repeticiones);
    m.ventana = corro_caso({"--caso", "ventana", gate, depo, n});
    m.arbol = corro_caso({"--caso", "arbol", gate, depo, n});
    m.cliente = caso_cliente(cliente, sql, repeticiones);
    return m;
}

QString ms(const QJsonObject& o, const char* clave = "ms") {
    return o.contains(clave) ? QString::number(o[clave].toDouble(), 'f', 0) + " ms" : QStringLiteral("-");
}
QString mib(const QJsonObject& o) {
    return o.contains("pico_mib") ? QString::number(o["pico_mib"].toDouble(), 'f', 0) + " MiB" : QStringLiteral("-");
}
QString razon(const QJsonObject& a, const QJsonObject& b, const char* clave) {
    if (!a.contains(clave) || !b.contains(clave) || b[clave].toDouble() <= 0) return QStringLiteral("-");
    return QString::number(a[clave].toDouble() / b[clave].toDouble(), 'f', 2) + "x";
}

QString tabla(const std::vector<Medida>& medidas) {
    const QString plataforma = QGuiApplication::platformName();
    QStringList l;
    l << QString("Movement list, search to last paint (%1 platform)").arg(plataforma) << ""
      << "| Engine | Movements | Window | Engine's CLI, same SQL | Window / CLI | Bare QTreeWidget | Window / "
         "QTreeWidget | First rows painted | Longest without a loop turn | Longest without a paint | Window peak | "
         "CLI peak | QTreeWidget peak | Window / QTreeWidget peak |"
      << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|";
    for (const Medida& m : medidas) {
        const bool enteras = m.ventana["filas"].toInt() == m.filas;
        l << QString("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 | %10 | %11 | %12 | %13 | %14 |")
                 .arg(m.motor, QString::number(m.filas),
                      enteras ? ms(m.ventana) : QString("failed (%1 rows)").arg(m.ventana["filas"].toInt()),
                      ms(m.cliente), razon(m.ventana, m.cliente, "ms"), ms(m.arbol), razon(m.ventana, m.arbol, "ms"),
                      ms(m.ventana, "primeras_ms"), ms(m.ventana, "sin_vuelta_ms"))
                 .arg(ms(m.ventana, "sin_pintar_ms"), mib(m.ventana), mib(m.cliente), mib(m.arbol),
                      razon(m.ventana, m.arbol, "pico_mib"));
    }
    return l.join('\n') + '\n';
}

QString opcion(const QStringList& args, const QString& nombre, const QString& defecto) {
    const int i = args.indexOf(nombre);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : defecto;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (const int i = args.indexOf("--caso"); i >= 0) {
        const QString caso = args.value(i + 1);
        const int n = args.value(i + 4).toInt();
        if (caso == "ventana") return caso_ventana(args.value(i + 2), args.value(i + 3), n);
        if (caso == "lectura") return caso_lectura(args.value(i + 2), n);
        return caso_arbol(args.value(i + 2), n);
    }
    const int repeticiones = opcion(args, "--repeticiones", "3").toInt();
    std::vector<Medida> medidas;
    for (const QString& motor : opcion(args, "--motores", "SQLite,PostgreSQL").split(',')) {
        const zt::Engine e = motor == "PostgreSQL" ? zt::Engine::PostgreSQL : zt::Engine::SQLite;
        if (e == zt::Engine::PostgreSQL && !zt::postgres_configured()) continue;
        for (const QString& filas : opcion(args, "--filas", "10000,100000").split(','))
            medidas.push_back(mido(e, filas.toInt(), repeticiones));
    }
    const QString t = tabla(medidas);
    std::fputs(t.toUtf8().constData(), stdout);
    if (const QString salida = opcion(args, "--salida", {}); !salida.isEmpty()) {
        QFile f(salida);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(t.toUtf8());
    }
    return 0;
}
