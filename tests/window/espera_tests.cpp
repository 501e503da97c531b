// The window while a step waits on the network or the database: it keeps painting,
// names the step, takes no input, and the DUA download can be cancelled.
#include "window_fixture.h"
#include "vista_lista.h"

#include "https_client.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Times the gaps between the ticks of a short timer on the window's event loop: a
// gap is how long the window could not repaint.
class Pulso {
public:
    // Each tick measures the time since the one before and starts the clock again. Ticks come only
    // while the event loop runs: if it is held for 400 ms, the next tick records a gap of about
    // 400. The connection ends with timer_, a member, so it cannot outlive the object it captures.
    Pulso() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            maxGapMs_ = std::max(maxGapMs_, since_.restart());
            ++ticks_;
        });
        since_.start();
        timer_.start(20);
    }
    // The longest gap so far, the one still open included.
    qint64 maxGapMs() const { return std::max(maxGapMs_, since_.elapsed()); }
    int ticks() const { return ticks_; }

private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 maxGapMs_ = 0;
    int ticks_ = 0;
};

// Paint events a widget received.
class Pintadas : public QObject {
public:
    // Filters the events of this one widget; paint events delivered to its children are not
    // counted.
    explicit Pintadas(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        // False lets the event go on to the widget, which therefore still paints.
        return false;
    }
};

// The progress dialog is a window of its own, so it is looked for among the top-level widgets. One
// that exists but is hidden does not count, which lets the tests read nullptr as "no wait is
// shown".
QWidget* dialogo() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "DialogoProgreso" && w->isVisible()) return w;
    return nullptr;
}

// Empty when no progress dialog is visible, so a step that was not shown fails the text
// comparisons instead of crashing.
QString paso() {
    QWidget* d = dialogo();
    auto* l = d ? d->findChild<QLabel*>("lblPaso") : nullptr;
    return l ? l->text() : QString();
}

// The tests start an action that blocks the test function while its own event loop runs, and look
// at the window from a timer in the middle of it. A slowed relay or a locked database provides the
// wait.
class Espera : public WindowTest {
protected:
    void TearDown() override {
        // The wait is shortened through a static function, so the setting would otherwise carry
        // over into the tests that follow.
        THttpsClient::acorto_esperas_para_prueba(0);
        WindowTest::TearDown();
    }
    // Returns when the search is over, however long it waits, so a test can check the result on
    // the next line. The number may be short: "123" finds DUA 000123.
    void search(const QString& numero) {
        auto* txtNumero = control<QLineEdit>("txtNumero");
        txtNumero->clear();
        QTest::keyClicks(txtNumero, numero);
        QTest::mouseClick(control<QPushButton>("btnBuscar"), Qt::LeftButton);
    }
    void ingresar() { QTest::mouseClick(control<QPushButton>("OKBtn"), Qt::LeftButton); }
    // DUA 000123 of this year found and its planned exit 1 picked, ready for "Ingresar".
    void pickExit() {
        // The truck inserted last refers to the type 1, carrier 3 and driver 4 of the rows before
        // it, so the ids have to be changed together.
        exec("insert into tiposDeCamiones (id, descripcion, tipo, activo) values (1, 'Camion', 1, 1)");
        exec("insert into transportistas (id, nombre, activo) values (3, 'Transportes del Sur', 1)");
        exec("insert into choferes (id, nombre, activo) values (4, 'Juan Gomez', 1)");
        exec("insert into camiones (id, matricula, chofer, tipo, empresa, activo) values (9, 'SBA1234', 4, 1, 3, 1)");
        serveDua("000123", QDate::currentDate().year(), DuaXml{});
        openWindow();
        search("123");
        control<QCheckBox>("chkSalidos")->setChecked(false);
        // setChecked does not emit clicked, so the signal is sent by hand for the window to react
        // as it would to the operator.
        control<QCheckBox>("chkSalidos")->clicked();
        auto* tree = control<QTreeView>("lista");
        const int fila = zt::fila_de(tree, "1");
        ASSERT_GE(fila, 0);
        zt::clic(tree, fila);
        ASSERT_EQ(tree->selectionModel()->selectedRows().size(), 1);
    }
    // Runs `during` once, `afterMs` into the action that `action` starts.
    static void during(int afterMs, std::function<void()> step, const std::function<void()>& action) {
        // The timer is set before the action because the action returns only when its wait is
        // over. The step has to fall due within that wait: the callers' steps refer to local
        // variables that are gone once the test ends.
        QTimer::singleShot(afterMs, std::move(step));
        action();
    }
    // The window and the dialog over it, as the operator sees them.
    QImage screen() {
        QImage image = window->grab().toImage();
        if (QWidget* d = dialogo()) {
            QPainter p(&image);
            const QPoint at = window->mapFromGlobal(d->pos());
            // A position left of or above the window is replaced by the centre: with an image 800
            // wide and a dialog 300 wide, x becomes 250.
            p.drawImage(at.x() < 0 ? (image.width() - d->width()) / 2 : at.x(),
                        at.y() < 0 ? (image.height() - d->height()) / 2 : at.y(), d->grab().toImage());
        }
        return image;
    }
};

TEST_P(Espera, TheWindowPaintsAndNamesTheStepWhileTheTripGoesOutAndTakesNoSecondClick) {
    pickExit();
    const auto relay = relayThatDrops(1'000'000);
    // The relay is slowed only after pickExit, whose search has to finish at normal speed. Three
    // seconds leave room for the look at 1.5 s and the paint count that ends at 1.8 s.
    relay->slowDown(zt::DroppingRelay::uploadsAfter(0), 3000);
    auto* paginas = control<QTabWidget>("paginas");
    const QWidget* tabAtStart = paginas->currentWidget();
    Pintadas paints(window.get());
    const Pulso pulso;
    QString stepShown;
    // Starts as true so that the check below cannot pass if the step never ran.
    bool cancelShown = true;
    QString whyNot;
    int paintsDuring = 0;
    during(1500, [&] {
        stepShown = paso();
        QWidget* d = dialogo();
        cancelShown = d && d->findChild<QPushButton*>("btnCancelar");
        auto* nota = d ? d->findChild<QLabel*>("lblSinCancelar") : nullptr;
        whyNot = nota ? nota->text() : QString();
        if (qEnvironmentVariableIsSet("ZARPEL_CAPTURA_ESPERA")) screen().save(qEnvironmentVariable("ZARPEL_CAPTURA_ESPERA"));
        // The operator clicks "Ingresar" again and another tab: neither may act.
        ingresar();
        QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {}, paginas->tabBar()->tabRect(2).center());
        // First holds the count so far, then 300 ms later the difference: 7 paints now and 12 then
        // give 5. The update asks for a repaint that can only be delivered if the event loop is
        // running during the wait.
        paintsDuring = paints.count;
        window->update();
        QTimer::singleShot(300, [&] { paintsDuring = paints.count - paintsDuring; });
    }, [&] { ingresar(); });
    QTest::qWait(300);  // anything held back would run now
    EXPECT_TRUE(stepShown.startsWith("Enviando viaje a DNA: 1 s de 60 s")) << qPrintable(stepShown);
    EXPECT_FALSE(cancelShown);
    EXPECT_FALSE(whyNot.isEmpty());
    EXPECT_GT(paintsDuring, 0);
    // A tick every 20 ms gives about 150 in three seconds, so 50 leaves slack for a slow machine
    // but not for a window that stands still.
    EXPECT_GT(pulso.ticks(), 50);
    // A single upload shows that the second click on "Ingresar" sent nothing, neither during the
    // wait nor after it.
    EXPECT_EQ(relay->uploads().size(), 1u);
    EXPECT_EQ(paginas->currentWidget(), tabAtStart);
    EXPECT_EQ(dialogo(), nullptr);
    EXPECT_EQ(rows("select estado from movimientos"), QStringList{"ING"});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    std::printf("[ medida  ] Ingresar con relay lento (3 s): mayor pausa sin pintar %lld ms\n",
                static_cast<long long>(pulso.maxGapMs()));
}

TEST_P(Espera, ACancelledDownloadStoresNothingAndTheSearchRunsAgainAtOnce) {
    serveDua("000123", QDate::currentDate().year(), DuaXml{});
    openWindow();
    const auto relay = relayThatDrops(1'000'000);
    // The answer is held back for 30 s, far beyond the 5 s allowed below, so the search can only
    // end in time because of the cancel.
    relay->slowDown(zt::DroppingRelay::duaRequests(), 30000);
    QString stepShown;
    QElapsedTimer sinceCancel;
    during(1200, [&] {
        stepShown = paso();
        QWidget* d = dialogo();
        auto* cancelar = d ? d->findChild<QPushButton*>("btnCancelar") : nullptr;
        ASSERT_NE(cancelar, nullptr);
        // Started just before the click and read after search returns, so it measures how long the
        // cancel takes and not the whole download.
        sinceCancel.start();
        QTest::mouseClick(cancelar, Qt::LeftButton);
    }, [&] { search("123"); });
    const qint64 cancelMs = sinceCancel.elapsed();
    EXPECT_TRUE(stepShown.startsWith("Descargando DUA 000123/" + QString::number(QDate::currentDate().year())))
        << qPrintable(stepShown);
    EXPECT_LT(cancelMs, 5000);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QString("No se pudo descargar el DUA 000123/%1. Intente nuevamente (http://127.0.0.1:")
                                              .arg(QDate::currentDate().year())))
        << qPrintable(errors.first());
    EXPECT_TRUE(errors.first().endsWith(": se dejo de esperar la respuesta)")) << qPrintable(errors.first());
    EXPECT_TRUE(rows("select id from documentos").isEmpty());
    EXPECT_TRUE(control<QPushButton>("btnBuscar")->isEnabled());
    EXPECT_EQ(dialogo(), nullptr);

    // The same search at once, the service answering: found and stored.
    relay->slowDown(zt::DroppingRelay::none(), 0);
    // Drops the message of the cancelled attempt, so that the check after the second search speaks
    // for that search alone.
    errors.clear();
    search("123");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(rows("select numero from documentos"), QStringList{"000123"});
    EXPECT_EQ(control<QLineEdit>("txtViaje")->text(), "MSC2447S");
}

TEST_P(Espera, ASlowDownloadNamesTheDuaAndStoresItWhenTheAnswerComes) {
    serveDua("000123", QDate::currentDate().year(), DuaXml{});
    openWindow();
    const auto relay = relayThatDrops(1'000'000);
    relay->slowDown(zt::DroppingRelay::duaRequests(), 3000);
    const Pulso pulso;
    QString stepShown;
    during(1500, [&] { stepShown = paso(); }, [&] { search("123"); });
    // The step is read at 1.5 s and shows whole seconds, hence 1. The limit for a download is 200
    // s, against 60 s for sending a trip.
    EXPECT_EQ(stepShown, "Descargando DUA 000123/" + QString::number(QDate::currentDate().year()) + ": 1 s de 200 s");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(rows("select numero from documentos"), QStringList{"000123"});
    EXPECT_GT(pulso.ticks(), 50);
    std::printf("[ medida  ] Buscar con servicio de DUA lento (3 s): mayor pausa sin pintar %lld ms\n",
                static_cast<long long>(pulso.maxGapMs()));
}

// Another program holds the gate database's write lock while the truck is registered:
// the window says so after a second and the registration goes through when it lets go.
TEST_P(Espera, ARegistrationHeldByAnotherProgramsLockShowsTheWaitAndGoesThrough) {
    // Everything the registration needs is inserted and found before the lock is taken, so only
    // "Ingresar" has to wait for it.
    pickExit();
    auto otro = open("zarpel");
    otro->BeginTransaction();
    TImpQuery bloqueo(otro.get(), true);
    // In PostgreSQL this lock mode stops other writers but lets plain reads through. On the other
    // engine any write will do, so the update gives rut its own value and changes no data.
    bloqueo.SQL() = {GetParam() == zt::Engine::PostgreSQL ? "lock table movimientos in exclusive mode"
                                                          : "update configuracion set rut = rut where 1=1"};
    bloqueo.ExecSQL();
    const Pulso pulso;
    QString stepShown;
    during(2500, [&] {
        stepShown = paso();
        // Ends the lock from a timer on the same thread that is waiting for it. If the wait
        // stopped the event loop, this would not run while the registration is blocked.
        otro->EndTransaction();
    }, [&] { ingresar(); });
    EXPECT_TRUE(stepShown.startsWith("Esperando la base de datos (bloqueada por otro programa): ")) << qPrintable(stepShown);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(rows("select estado from movimientos"), QStringList{"ING"});
    std::printf("[ medida  ] Ingresar con la base bloqueada 2,5 s: mayor pausa sin pintar %lld ms\n",
                static_cast<long long>(pulso.maxGapMs()));
}

TEST_P(Espera, ATricklingRelayEndsAtTheTimeOutAndTheTripCanGoAgain) {
    pickExit();
    // Cuts the wait to 3 s so the test does not sit through the full limit.
    THttpsClient::acorto_esperas_para_prueba(3000);
    const auto relay = relayThatDrops(1'000'000);
    relay->slowDown(zt::DroppingRelay::uploadsAfter(0), 0, 2);
    QElapsedTimer reloj;
    reloj.start();
    const Pulso pulso;
    ingresar();
    const qint64 waited = reloj.elapsed();
    // The lower bound shows that the relay was really waited for; the upper one that an answer
    // arriving in trickles does not push the limit back.
    EXPECT_GE(waited, 2500);
    EXPECT_LT(waited, 10000);
    EXPECT_EQ(relay->uploads().size(), 1u);
    // The trip went out and no answer came: it stays pending, asked about before it goes again.
    EXPECT_EQ(rows("select estado from movimientos"), QStringList{"PEN"});
    std::printf("[ medida  ] Ingresar con relay que gotea (corte 3 s): %lld ms, mayor pausa sin pintar %lld ms\n",
                static_cast<long long>(waited), static_cast<long long>(pulso.maxGapMs()));
}

// PostgreSQL restarts under the open window: every session of the workstation is gone,
// and the next registration runs on new ones without starting the program again.
TEST_P(Espera, AfterPostgresRestartsTheOpenWindowRegistersATruck) {
    // The skip also returns from the test body, so the server script below runs for PostgreSQL
    // only.
    if (GetParam() != zt::Engine::PostgreSQL) GTEST_SKIP() << "only a database server restarts";
    // Done before the restart, so the window already has sessions that the restart will cut.
    pickExit();
    const QString data = text("show data_directory");
    ASSERT_TRUE(data.endsWith("/data")) << qPrintable(data);
    QProcess script;
    // The script takes the folder above the data directory: chopped(5) removes "/data", so
    // "/srv/pg/data" becomes "/srv/pg". The check above makes sure those five characters are the
    // ones removed.
    script.start(ZARPEL_SOURCE_DIR "/scripts/pg_test_server.sh", {"restart", data.chopped(5)});
    // False when the script could not start as well as when it takes over a minute, so the exit
    // code is read only from a finished run.
    ASSERT_TRUE(script.waitForFinished(60000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    ingresar();
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(rows("select estado from movimientos"), QStringList{"ING"});
    // The trip arrived once, so recovering the connection did not send it again.
    EXPECT_EQ(receivedTrips().size(), 1);
}

ZT_BOTH_ENGINES(Espera);

}  // namespace
