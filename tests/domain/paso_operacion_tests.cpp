// The gate operations after the entry: show and record steps, the operation table,
// the transitions with the last truck's stock posting, another workstation moving a
// movement on meanwhile, and the trace.
#include "paso_operacion.h"
#include "puesto_fixture.h"

#include <QTemporaryDir>
#include <thread>

namespace {

// Plays an operator pressing Enter on a movement number and checks both the view that comes back
// and the rows left in the gate and deposit databases. The first Enter on a number shows the
// movement and its next operation; a second one with the same number records that operation, moves
// the state on and ends the showing. PasoOperacion remembers the shown number between calls, so
// the order of the Enters decides what each does. Some tests open a second workstation on the same
// data to have two of these memories compete.
const QString kHoy = QDate::currentDate().toString("dd/MM/yyyy");

class PasoOperacionTest : public PuestoTest {
protected:
    // One Enter with the number; the date and time fields as given.
    VistaOperacion enter(int n, const QString& fecha = "13/12/2026", const QString& hora = "10:30") {
        return paso->proceso_movimiento(n, fecha, hora);
    }
    QString columnas(int id, const QString& cols) {
        return rows(QString("select %1 from movimientos where id=%2").arg(cols).arg(id));
    }
    // Fields are joined with a bar and rows with a newline, so one string comparison covers a
    // whole result.
    QString rows(const QString& sql) {
        QStringList out;
        for (const QStringList& r : table(gate.get(), sql)) out << r.join("|");
        return out.join("\n");
    }
    void SetUp() override {
        PuestoTest::SetUp();
        // A skip inside the base SetUp returns only from that function, so it must be checked here
        // before puesto is dereferenced.
        if (IsSkipped()) return;
        paso = std::make_unique<PasoOperacion>(*puesto);
    }
    // Made anew for each test, so none starts with a movement already shown.
    std::unique_ptr<PasoOperacion> paso;
};

TEST(NumeroDeMovimiento, TypedOrScanned) {
    struct Case { const char* texto; int numero; };
    // Blanks and asterisks before the digits are passed over and reading stops at the first other
    // character, so "12a" gives 12. Zero stands for no usable number: no digits, a minus sign, or
    // a value such as 99999999999 that does not fit an int.
    const Case cases[] = {{"123", 123}, {"  123", 123}, {"000123", 123}, {"*000123*", 123}, {" *000045* ", 45},
                          {"12a", 12}, {"abc", 0}, {"", 0}, {"*", 0}, {"**", 0}, {"-5", 0}, {"99999999999", 0}};
    for (const Case& c : cases) EXPECT_EQ(numero_de_movimiento(c.texto), c.numero) << c.texto;
}

TEST_P(PasoOperacionTest, WalksAMovementFromEntryToExit) {
    addDua(2);  // two planned exits, one truck in: not the last
    addContainer(1, 312, "MSCU1234567", 45);
    addContainer(2, 312, "TGHU7654321", 45);
    addGateMovement(45, 1, "ING");
    struct Step { const char* operacion; bool mostrado; const char* estado; };
    // Each pair is a show and a record: the show leaves the state alone, and the record has no
    // operation text and carries the new state. Seven Enters make three transitions, and the last
    // only shows a movement that is already closed.
    const Step walk[] = {{"Inicio Verificacion", true, "ING"}, {"", false, "VER"},
                         {"Fin de Verificacion", true, "VER"}, {"", false, "SAL"},
                         {"Salida", true, "SAL"},              {"", false, "FIN"},
                         {"Movimiento ya tiene salida", true, "FIN"}};
    int enterNo = 0;
    for (const Step& s : walk) {
        const VistaOperacion v = enter(45);
        SCOPED_TRACE(++enterNo);
        EXPECT_EQ(v.operacion, s.operacion);
        EXPECT_EQ(v.mostrado, s.mostrado);
        EXPECT_EQ(v.registrado, !s.mostrado);
        EXPECT_EQ(v.estado, s.estado);
        EXPECT_EQ(estadoDe(45), s.estado);
        EXPECT_EQ(v.mensaje, "");
        if (s.mostrado) {
            EXPECT_EQ(v.contenedores, "MSCU1234567,TGHU7654321");
            EXPECT_EQ(v.despachante, "Despachos Sur");
            EXPECT_EQ(v.verificador, "Pérez");
            // A show offers today's date and a time with seconds, not the 13/12/2026 and 10:30
            // passed in; those count only when recording.
            EXPECT_EQ(v.fecha, kHoy);
            EXPECT_EQ(v.hora.size(), 8);
        }
    }
    EXPECT_EQ(columnas(45, "fechainiverif, horainiverif, fechafinverif, horafinverif, fechasalida, horasalida"),
              "20261213|10:30:00|20261213|10:30:00|20261213|10:30:00");
    EXPECT_EQ(depoCount("carga001"), 0);  // only the last truck posts
}

TEST_P(PasoOperacionTest, TheLastTruckGoesToAdministrationPostingOnceAndKeepingThePlannedMovements) {
    addDua(2);
    addContainer(1, 312, "MSCU1234567", 46);
    addGateMovement(45, 1, "SAL", "20261212", "20261212");  // the first truck, verified
    addGateMovement(46, 2, "VER", "20261213");
    ASSERT_TRUE(enter(46).mostrado);
    // Both planned exits now have a truck with its verification ended, so this record leads to ADM
    // and posts, where a truck that is not the last goes to SAL.
    const VistaOperacion v = enter(46);
    EXPECT_TRUE(v.registrado);
    EXPECT_EQ(v.estado, "ADM");
    EXPECT_EQ(estadoDe(46), "ADM");
    EXPECT_EQ(estadoDe(45), "SAL");
    EXPECT_EQ(depoCount("carga001"), 1);
    EXPECT_EQ(depoCount("carga010"), 1);
    EXPECT_EQ(table(depo.get(), "select MatCabeza from carga010").value(0).value(0), "SBA 1234");
    const QString movimiento = table(depo.get(), "select Movimiento from carga001").value(0).value(0);
    EXPECT_EQ(text("select MovimientoDepo from documentos where id=312").toDouble(), movimiento.toDouble());
    // The document's planned movements and its other columns are as they were.
    EXPECT_EQ(number("select count(*) from movimientosDua where idDocumento=312"), 3);
    EXPECT_EQ(rows("select numero, ano, numeroDeViaje, codDespa, verificador from documentos where id=312"),
              "000123|2026|V1|7|Pérez");

    // Waiting for administration nothing more can be recorded; nothing posts again.
    EXPECT_EQ(enter(46).operacion, "Debe intervenir Administracion");
    EXPECT_FALSE(enter(46).registrado);
    EXPECT_EQ(estadoDe(46), "ADM");
    EXPECT_EQ(depoCount("carga001"), 1);
}

TEST_P(PasoOperacionTest, APendingMovementBecomesEnteredWhenShownAndIsRecordedOnlyWhenShownAgain) {
    addDua(1);
    addGateMovement(45, 1, "PEN");
    // Showing is enough to write ING over PEN, but it does not arm the record. The second Enter
    // therefore stores nothing, the third shows the movement as entered, and the fourth records
    // the start of the verification.
    VistaOperacion v = enter(45);
    EXPECT_EQ(v.operacion, "Inicio Verificacion (No transmitido a DNA");
    EXPECT_EQ(estadoDe(45), "ING");
    v = enter(45);
    EXPECT_FALSE(v.registrado);
    EXPECT_EQ(v.mensaje, "");
    EXPECT_EQ(columnas(45, "estado, fechainiverif"), "ING|<null>");
    EXPECT_EQ(enter(45).operacion, "Inicio Verificacion");
    EXPECT_TRUE(enter(45).registrado);
    EXPECT_EQ(estadoDe(45), "VER");
}

TEST_P(PasoOperacionTest, ADateOrTimeThatCannotBeReadIsRefusedAndTheMovementStaysShown) {
    addDua(2);
    addGateMovement(45, 1, "ING");
    ASSERT_TRUE(enter(45).mostrado);
    struct Case { const char* fecha; const char* hora; const char* mensaje; CampoOperacion foco; };
    // 31/02/2026 has the right form but is no real day, and 00:00 counts as no time given.
    const Case cases[] = {{"//", "10:30", "Fecha Invalida", CampoOperacion::Fecha},
                          {"31/02/2026", "10:30", "Fecha Invalida", CampoOperacion::Fecha},
                          {"13/12/2026", "00:00", "Hora Invalida", CampoOperacion::Hora},
                          {"13/12/2026", ":", "Hora Invalida", CampoOperacion::Hora},
                          {"13/12/2026", "25:10", "Hora Invalida", CampoOperacion::Hora}};
    for (const Case& c : cases) {
        // A refusal keeps the movement shown, so every case is again an attempt to record without
        // a new show between them.
        const VistaOperacion v = enter(45, c.fecha, c.hora);
        EXPECT_EQ(v.mensaje, c.mensaje) << c.fecha << " " << c.hora;
        EXPECT_EQ(v.foco, c.foco);
        EXPECT_TRUE(v.mostrado);
        EXPECT_EQ(v.operacion, "Inicio Verificacion");
        EXPECT_EQ(v.fecha, "");  // the fields stay as the operator left them
        EXPECT_EQ(columnas(45, "estado, fechainiverif"), "ING|<null>");
    }
    // After five refusals one valid Enter still records, and one minute past midnight is accepted
    // where midnight was not.
    EXPECT_TRUE(enter(45, "13/12/2026", "00:01").registrado);
    EXPECT_EQ(columnas(45, "estado, fechainiverif, horainiverif"), "VER|20261213|00:01:00");
}

TEST_P(PasoOperacionTest, AnotherNumberShowsThatMovementAndAMissingOneSaysSo) {
    addDua(2);
    addGateMovement(45, 1, "ING");
    addGateMovement(46, 2, "VER", "20261213");
    ASSERT_TRUE(enter(45).mostrado);
    // A number other than the shown one starts a new show; it records neither the movement left
    // behind nor the new one.
    const VistaOperacion v = enter(46);
    EXPECT_TRUE(v.mostrado);
    EXPECT_EQ(v.operacion, "Fin de Verificacion");
    EXPECT_EQ(paso->mostrado(), 46);
    EXPECT_EQ(columnas(45, "estado, fechainiverif"), "ING|<null>");
    EXPECT_EQ(columnas(46, "estado, fechafinverif"), "VER|18991230");
    for (int n : {0, 999}) {
        const VistaOperacion nada = enter(n);
        EXPECT_EQ(nada.operacion, "Movimiento Inexistente");
        EXPECT_FALSE(nada.mostrado);
        // Forgetting the shown number matters: a stale 46 here would let the next Enter on it
        // record without showing it first.
        EXPECT_EQ(paso->mostrado(), 0);
    }
}

TEST_P(PasoOperacionTest, AMovementMovedOnByAnotherWorkstationIsNotRecordedAgain) {
    addDua(2);
    addGateMovement(45, 1, "ING");
    auto otroPuesto = openPuesto();
    PasoOperacion otro(*otroPuesto);
    ASSERT_TRUE(enter(45).mostrado);
    // Both workstations must have the movement shown as ING before either records; otherwise the
    // later Enter would be a plain show of VER. A show needs no date or time, hence the empty
    // ones.
    ASSERT_TRUE(otro.proceso_movimiento(45, {}, {}).mostrado);
    ASSERT_TRUE(otro.proceso_movimiento(45, "13/12/2026", "09:15").registrado);

    const VistaOperacion v = enter(45, "13/12/2026", "10:30");
    EXPECT_FALSE(v.registrado);
    // The movement is no longer shown, so the operator has to see its new state before recording
    // anything.
    EXPECT_FALSE(v.mostrado);
    EXPECT_EQ(v.estado, "VER");
    EXPECT_EQ(v.mensaje, "Otro puesto ya llevo el movimiento 000045 al estado VER: no se registro nada");
    // The 09:15 of the workstation that came first stays; the 10:30 is dropped.
    EXPECT_EQ(columnas(45, "estado, fechainiverif, horainiverif"), "VER|20261213|09:15:00");
}

TEST_P(PasoOperacionTest, TwoWorkstationsRecordingTheSameStepAtOnceMakeOneTransition) {
    addDua(1);
    constexpr int kMovements = 12;
    // Several movements give the two threads several chances to overlap, each starting from ING.
    for (int id = 1; id <= kMovements; ++id) addMovement(id, 312, id, "ING", "20261213", 9);
    auto otroPuesto = openPuesto();
    PasoOperacion otro(*otroPuesto);
    int registrados = 0;
    for (int id = 1; id <= kMovements; ++id) {
        ASSERT_TRUE(enter(id).mostrado);
        ASSERT_TRUE(otro.proceso_movimiento(id, {}, {}).mostrado);
        VistaOperacion a, b;
        std::string fallo;
        std::thread t([&] {
            // An exception leaving a thread's function would end the whole program, so its text is
            // kept and checked after the join.
            try {
                b = otro.proceso_movimiento(id, "13/12/2026", "09:15");
            } catch (const std::exception& e) {
                fallo = e.what();
            }
        });
        a = enter(id, "13/12/2026", "10:30");
        // b and fallo are written by the other thread and may be read only after this.
        t.join();
        ASSERT_EQ(fallo, "");
        // Exactly one of the two records, whichever it is; the other still reports VER and names
        // the other workstation as the cause.
        EXPECT_NE(a.registrado, b.registrado) << "movement " << id;
        EXPECT_EQ(a.estado, "VER");
        EXPECT_EQ(b.estado, "VER");
        EXPECT_EQ((a.registrado ? b : a).mensaje.contains("Otro puesto"), true);
        registrados += a.registrado + b.registrado;
        EXPECT_EQ(estadoDe(id), "VER");
    }
    EXPECT_EQ(registrados, kMovements);
}

TEST_P(PasoOperacionTest, TheTraceGathersEveryProcessedEnterAndIsWrittenWithItsTail) {
    addDua(2);
    addGateMovement(45, 1, "ING");
    QTemporaryDir carpeta;
    const QString antes = QDir::currentPath();
    // The trace file goes to the current directory, so the test moves to a temporary one. It moves
    // back before the assertions, since a failed ASSERT returns at once and would leave later
    // tests there.
    QDir::setCurrent(carpeta.path());
    puesto->trazaActiva = true;
    (void)enter(45);
    // A copy taken after the first Enter, because the second adds to the same list.
    const QStringList muestra = puesto->logOperaciones;
    (void)enter(45, "//", "10:30");  // refused: no tail
    const int trasRehusado = puesto->logOperaciones.size();
    QDir::setCurrent(antes);

    // Stops the test on a wrong size, since reading position 10 or 17 below relies on it.
    ASSERT_EQ(muestra.size(), 19);
    EXPECT_EQ(muestra.mid(1, 2), QStringList({"Movimiento por parametro: 45", "Movimiento: 0"}));
    EXPECT_EQ(muestra.mid(3, 7), QStringList({"IF MOVIMIENTO ID 0", "Movimiento: 45", "MovimientoDepo: 0",
                                              "Movimiento estado: ING", "Movimiento es ultimo: 0", "Documento: 312", ""}));
    EXPECT_EQ(muestra.at(10), "Datos Finales:");
    EXPECT_EQ(muestra.mid(17, 2), QStringList({QString(56, '*'), ""}));
    // The refused Enter adds three lines to the nineteen, making 22, because it ends before the
    // closing block.
    EXPECT_EQ(trasRehusado, muestra.size() + 3);
    QFile log(carpeta.filePath("logZarpel.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The file is Latin-1 with CRLF line ends; only as many lines as the first Enter gathered are
    // compared, whatever follows them.
    EXPECT_EQ(QString::fromLatin1(log.readAll()).split("\r\n").mid(0, muestra.size()), muestra);
}

ZT_DOMAIN_ENGINES(PasoOperacionTest);

}  // namespace
