// The search of the tab "Movimientos" on the real window, over 10,000 movements of
// two containers each: the search button pressed, the list widget filled and the
// window painted again, on SQLite and (when ZARPEL_PG_PORT names a server) on
// PostgreSQL. The operator waits this long after pressing the button.
#include "frm_principal.h"
#include "movement_rows.h"
#include "db_conn.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

#include "tab_movimientos.h"

namespace {

struct Fixture {
    zt::TestEnv env;
    std::unique_ptr<TfrmPrincipal> window;

    explicit Fixture(zt::Engine engine) {
        const QString gate = env.addDatabase("zarpel", engine, zt::Schema::Gate);
        const QString depo = env.addDatabase("ze1920", engine, zt::Schema::Deposit);
        fill(gate);
        window = std::make_unique<TfrmPrincipal>(AliasBases{gate, depo, "WS"});
        if (!window->puesto()) throw std::runtime_error(window->fallo_arranque().toStdString());
        window->show();
        window->findChild<QTabWidget*>("paginas")->setCurrentWidget(window->findChild<QWidget*>("TabMovimientos"));
        // Every movement of the fixture lies within these dates.
        window->findChild<QLineEdit*>("txtDesde")->setText("01/03/2024");
        window->findChild<QLineEdit*>("txtHasta")->setText("31/03/2024");
    }

    static void fill(const QString& dsn) {
        DBConn gate;
        zb::connect(gate, dsn);
        TImpQuery q(&gate, true);
        zb::insert_movement_rows(q);
    }
};

// One window per engine, made on first use; closed before the application ends.
std::unique_ptr<Fixture> fixtures[2];

Fixture& fixture(zt::Engine engine) {
    auto& f = fixtures[engine == zt::Engine::SQLite ? 0 : 1];
    if (!f) f = std::make_unique<Fixture>(engine);
    return *f;
}

// "-- Todos los estados --": all 10,000 movements.
void BuscoMovimientos(benchmark::State& state, zt::Engine engine) {
    if (zb::skip_without_server(state, engine)) return;
    Fixture& f = fixture(engine);
    auto* boton = f.window->findChild<QToolButton*>("SpeedButton1");
    auto* lista = f.window->findChild<QTreeView*>("listaMovimientos");
    auto* tab = f.window->findChild<TabMovimientos*>();
    for (auto _ : state) {
        boton->click();
        while (tab->buscando()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();  // the repaint the operator sees
    }
    const int filas = lista->model()->rowCount();
    state.counters["rows"] = filas;
    if (filas != zb::kMovements) state.SkipWithError("the list does not hold every movement");
}

}  // namespace

BENCHMARK_CAPTURE(BuscoMovimientos, SQLite, zt::Engine::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuscoMovimientos, PostgreSQL, zt::Engine::PostgreSQL)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& f : fixtures) f.reset();
    return 0;
}
