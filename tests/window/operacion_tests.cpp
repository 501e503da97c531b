// The tab "Operacion" on the real window: a movement walked from its entry to its
// exit by number and Enter, the refusals, a scanned voucher code, and the last truck
// of a document through administration.
#include "operaciones_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QPushButton>

namespace {

// Walks movements through the operations tab of the real window and compares what the tab shows
// with what the database then holds. Each test seeds a document and its trucks first, brings the
// tab up, and then alternates between reading a number, which shows the step due, and a further
// Enter, which records it. A movement advances ING, VER, SAL, FIN, with ADM in between for the
// last truck of a document. The errors and reports lists gather what the window complained of, so
// tests that reuse them clear them between steps.
class Operacion : public OperacionesTest {
protected:
    void open() {
        openActive();
        goTo("tabOperaciones");
    }
};

// Seven Enters are three pairs of read and record plus one last read. Enter 1 shows "Inicio
// Verificacion" and leaves the state at ING; Enter 2 records it, blanks the form and moves the
// state to VER. The seventh finds the movement at FIN, so it shows the data but has no step to
// offer.
TEST_P(Operacion, WalksANormalMovementWithSevenEnters) {
    addDua(2);  // two planned exits: the first truck is not the last
    addMovement(45, 1, "ING");
    addContainer(1, "MSCU1234567", 45);
    addContainer(2, "TGHU7654321", 45);
    open();
    struct Step { const char* label; const char* estado; };
    const Step walk[] = {{"Inicio Verificacion", "ING"}, {"", "VER"}, {"Fin de Verificacion", "VER"}, {"", "SAL"},
                         {"Salida", "SAL"},              {"", "FIN"}, {"Movimiento ya tiene salida", "FIN"}};
    auto* numero = control<QLineEdit>("txtCodVerificacion");
    int enterNo = 0;
    for (const Step& s : walk) {
        // The counter advances inside the trace macro, and the parity test below depends on it:
        // without this line every pass would take the confirm() branch.
        SCOPED_TRACE(++enterNo);
        // The number read shows; Enter on it records.
        if (enterNo % 2) enter("45");
        else confirm();
        EXPECT_EQ(label("operacionMovimiento"), s.label);
        EXPECT_EQ(estadoDe(45), s.estado);
        // An empty label in the table marks an Enter that records, after which number, containers
        // and names must all be blank again.
        const bool shown = *s.label != 0;
        EXPECT_EQ(numero->text(), shown ? "45" : "");
        EXPECT_EQ(label("contenedorMovimiento"), shown ? "MSCU1234567,TGHU7654321" : "");
        EXPECT_EQ(label("despachante"), shown ? "Despachos Sur" : "");
        EXPECT_EQ(label("verificador"), shown ? "Pérez" : "");
        if (shown) {
            EXPECT_EQ(numero->selectedText(), "45");  // the next Enter repeats the number
            EXPECT_EQ(control<QLineEdit>("txtFecha")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
        }
    }
    // In SQL, joining a null with || gives null, so one comparison proves that all three steps
    // left their date.
    EXPECT_EQ(text("select fechainiverif || fechafinverif || fechasalida from movimientos where id=45"),
              today() + today() + today());
    // Nothing is posted here because another planned exit remains; the last truck test below
    // expects 1 from the same count.
    EXPECT_EQ(depoCount("carga001"), 0);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_TRUE(reports.empty());
}

// Reading a PEN movement already writes ING, before any confirmation. The Enter that follows only
// clears the form, so starting the verification takes a second read and a second Enter.
TEST_P(Operacion, APendingMovementIsEnteredWhenShownAndRecordedOnlyWhenShownAgain) {
    addDua(2);
    addMovement(45, 1, "PEN");
    open();
    enter("45");
    EXPECT_EQ(label("operacionMovimiento"), "Inicio Verificacion (No transmitido a DNA");
    EXPECT_EQ(estadoDe(45), "ING");
    confirm();
    EXPECT_EQ(label("operacionMovimiento"), "");
    // The coalesce turns a missing start date into "-", so "ING-" checks the state and the absence
    // of a start in one string.
    EXPECT_EQ(text("select estado || coalesce(fechainiverif, '-') from movimientos where id=45"), "ING-");
    enter("45");
    EXPECT_EQ(label("operacionMovimiento"), "Inicio Verificacion");
    confirm();
    EXPECT_EQ(estadoDe(45), "VER");
}

TEST_P(Operacion, ASecondNumberShowsThatMovementAndAnUnknownOneSaysSo) {
    addDua(2);
    addMovement(45, 1, "ING");
    addMovement(46, 2, "VER", today(), today());
    open();
    enter("45");
    // Reading another number while 45 is shown replaces it and must not count as the confirming
    // Enter for 45; the "ING-" below proves that 45 stayed as it was.
    enter("46");
    EXPECT_EQ(label("operacionMovimiento"), "Fin de Verificacion");
    EXPECT_EQ(text("select estado || coalesce(fechainiverif, '-') from movimientos where id=45"), "ING-");
    enter("999");
    EXPECT_EQ(label("operacionMovimiento"), "Movimiento Inexistente");
    EXPECT_EQ(control<QLineEdit>("txtCodVerificacion")->text(), "");
    EXPECT_EQ(label("despachante"), "");
    // Movement 46 was on display when the unknown number was read, and its pending step must not
    // have been recorded by that.
    EXPECT_EQ(estadoDe(46), "VER");
}

TEST_P(Operacion, RefusesADateOrTimeThatCannotBeReadAndKeepsTheMovementShown) {
    addDua(2);
    addMovement(45, 1, "ING", "20261201");  // entered before the step typed below
    open();
    struct Case { const char* fecha; const char* hora; const char* mensaje; const char* foco; };
    // Each row spoils one field and keeps the other valid, so the message and the focus can only
    // come from that field. 31022026 has the right number of digits but is no calendar day, and
    // 0000 is refused although 0001 is accepted further down.
    const Case cases[] = {{"", "1030", "Fecha Invalida", "txtFecha"},
                          {"31022026", "1030", "Fecha Invalida", "txtFecha"},
                          {"13122026", "0000", "Hora Invalida", "txthora"},
                          {"13122026", "", "Hora Invalida", "txthora"}};
    enter("45");
    ASSERT_EQ(label("operacionMovimiento"), "Inicio Verificacion");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mensaje);
        // Cleared on each pass so that the comparison below demands exactly one message per
        // refusal.
        errors.clear();
        setField("txtFecha", c.fecha);
        setField("txthora", c.hora);
        confirm();
        EXPECT_EQ(errors, QStringList{c.mensaje});
        EXPECT_TRUE(control<QLineEdit>(c.foco)->hasFocus());
        EXPECT_EQ(label("operacionMovimiento"), "Inicio Verificacion");
        EXPECT_EQ(text("select estado || coalesce(fechainiverif, '-') from movimientos where id=45"), "ING-");
    }
    // The number is not read again: the corrected values are confirmed on the movement still shown
    // after four refusals. They are stored as 20261213 and 00:01:00, which gives the joined string
    // below.
    setField("txtFecha", "13122026");
    setField("txthora", "0001");
    confirm();
    EXPECT_EQ(text("select estado || fechainiverif || horainiverif from movimientos where id=45"), "VER2026121300:01:00");
}

TEST_P(Operacion, TakesTheScannedVoucherCode) {
    addDua(2);
    addMovement(123, 1, "ING");
    open();
    // The asterisks around the code and its leading zeros must be dropped to reach movement 123.
    enter("*000123*");
    EXPECT_EQ(label("operacionMovimiento"), "Inicio Verificacion");
    confirm();
    EXPECT_EQ(estadoDe(123), "VER");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

TEST_P(Operacion, TheLastTruckGoesThroughAdministrationToItsExit) {
    addDua(2);
    addMovement(45, 1, "SAL", today(), today(), today());  // the first truck, verified
    // With truck 1 already at SAL, this is the last of the two planned exits, so ending its
    // verification leads to ADM instead of SAL.
    addMovement(46, 2, "VER", today(), today());
    addContainer(1, "MSCU1234567", 46);
    open();
    enter("46");
    ASSERT_EQ(label("operacionMovimiento"), "Fin de Verificacion");
    confirm();
    EXPECT_EQ(estadoDe(46), "ADM");
    // Ending the last verification also posts the document: one row in each of these two tables,
    // and a nonzero MovimientoDepo on the document itself.
    EXPECT_EQ(depoCount("carga001"), 1);
    EXPECT_EQ(depoCount("carga010"), 1);
    EXPECT_EQ(text("select count(*) from movimientosDua where idDocumento=312"), "3");
    EXPECT_NE(text("select MovimientoDepo from documentos where id=312").toDouble(), 0.0);
    // While the movement waits in ADM, reading it and pressing Enter must neither change the state
    // nor post the document again.
    enter("46");
    EXPECT_EQ(label("operacionMovimiento"), "Debe intervenir Administracion");
    confirm();
    EXPECT_EQ(estadoDe(46), "ADM");
    EXPECT_EQ(depoCount("carga001"), 1);  // posted once

    goTo("tabAdministracion");
    auto* documentos = control<QComboBox>("cboNoFacturados");
    // An assertion that stops the test, since the keys below would otherwise go to an empty list
    // or pick the wrong document.
    ASSERT_EQ(documentos->count(), 1);
    // A key press makes the combo box emit activated, which setCurrentIndex would not do.
    QTest::keyClick(documentos, Qt::Key_Down);  // the operator picks the first document
    QTest::keyClicks(control<QLineEdit>("txtFactura"), "A-1234");
    QTest::mouseClick(control<QPushButton>("btnAceptar"), Qt::LeftButton);
    // Accepting the invoice is what releases the truck from ADM to SAL; only then does the
    // operations tab offer "Salida".
    EXPECT_EQ(estadoDe(46), "SAL");
    EXPECT_EQ(text("select factura from documentos where id=312"), "A-1234");

    goTo("tabOperaciones");
    enter("46");
    EXPECT_EQ(label("operacionMovimiento"), "Salida");
    confirm();
    EXPECT_EQ(estadoDe(46), "FIN");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_TRUE(reports.empty());
}

TEST_P(Operacion, ShowingTheTabAgainStartsAfresh) {
    addDua(2);
    addMovement(45, 1, "ING");
    open();
    enter("45");
    // Leaves with 45 on display and its step unrecorded, so that the return must forget it.
    goTo("TabMovimientos");
    goTo("tabOperaciones");
    EXPECT_EQ(control<QLineEdit>("txtCodVerificacion")->text(), "");
    EXPECT_EQ(label("operacionMovimiento"), "");
    EXPECT_TRUE(control<QLineEdit>("txtCodVerificacion")->hasFocus());
    enter("45");  // shows again rather than records
    EXPECT_EQ(label("operacionMovimiento"), "Inicio Verificacion");
    EXPECT_EQ(estadoDe(45), "ING");
}

// A scanner that reads the voucher twice sends the code twice at once: the second
// read records nothing and says so; an Enter of the operator's own records.
TEST_P(Operacion, AScannerDoubleReadRecordsNothingAndEnterOnTheNumberRecords) {
    addDua(2);
    addMovement(2, 1, "ING");
    open();
    enter("*000002*");
    // No confirm() between the two reads: the same code arriving again at once must not be taken
    // for the operator's Enter, or the verification would start unasked.
    enter("*000002*");
    EXPECT_EQ(estadoDe(2), "ING");
    EXPECT_EQ(label("operacionMovimiento"), "Inicio Verificacion");
    // Messages pad the movement number to six digits, so 2 appears as 000002.
    EXPECT_EQ(label("confirmacionOperacion"), "Lectura repetida: movimiento 000002 ya mostrado");
    EXPECT_EQ(control<QLabel>("lblEstado")->text(), "Lectura repetida: movimiento 000002 ya mostrado");
    EXPECT_TRUE(control<QLineEdit>("txtCodVerificacion")->hasSelectedText());
    confirm();
    EXPECT_EQ(estadoDe(2), "VER");
    // Only the beginning is compared; the rest of the message is left open and is printed if the
    // check fails.
    EXPECT_TRUE(control<QLabel>("lblEstado")->text().startsWith("Inicio Verificacion registrado: movimiento 000002"))
        << qPrintable(control<QLabel>("lblEstado")->text());
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

// A pending truck: the Enter after its show says what to do, never a state the
// operator did not see; the number read again starts the verification.
TEST_P(Operacion, TheEnterAfterAPendingShowSaysToReadTheNumberAgain) {
    addDua(2);
    addMovement(3, 1, "PEN");
    open();
    enter("000003");
    EXPECT_EQ(label("operacionMovimiento"), "Inicio Verificacion (No transmitido a DNA");
    confirm();
    EXPECT_EQ(label("confirmacionOperacion"),
              "Movimiento 000003 no transmitido a DNA: lea el numero otra vez para iniciar la verificacion");
    // The state is ING from the first read, not from the Enter just pressed, which recorded no
    // step.
    EXPECT_EQ(estadoDe(3), "ING");
    enter("000003");
    EXPECT_EQ(label("operacionMovimiento"), "Inicio Verificacion");
    confirm();
    EXPECT_EQ(estadoDe(3), "VER");
}

// A step dated before the one it follows is refused naming both; a step keeps its seconds.
TEST_P(Operacion, AStepBeforeThePreviousOneIsRefusedAndAStepKeepsItsSeconds) {
    addDua(2);
    // Yesterday is needed in two forms: as the database stores it and as the message shows it.
    const QString ayer = QDate::currentDate().addDays(-1).toString("yyyyMMdd");
    const QString ayerVisto = QDate::currentDate().addDays(-1).toString("dd/MM/yyyy");
    addMovement(45, 1, "VER", ayer, ayer);
    // Gives the earlier step an exact time, so that 20:00:00 falls before it and 20:58:30 just
    // after.
    exec("update movimientos set horainiverif='20:58:00' where id=45");
    open();
    enter("45");
    ASSERT_EQ(label("operacionMovimiento"), "Fin de Verificacion");
    // The time proposed has its seconds.
    EXPECT_EQ(control<QLineEdit>("txthora")->text().size(), 8) << qPrintable(control<QLineEdit>("txthora")->text());
    setField("txtFecha", QDate::currentDate().addDays(-1).toString("ddMMyyyy"));
    setField("txthora", "2000");
    confirm();
    EXPECT_EQ(errors, QStringList{"Fin de Verificacion " + ayerVisto + " 20:00:00 es anterior al Inicio Verificacion "
                                  "del movimiento (" + ayerVisto + " 20:58:00): corrija la fecha y la hora"});
    EXPECT_TRUE(control<QLineEdit>("txthora")->hasFocus());
    EXPECT_EQ(label("operacionMovimiento"), "Fin de Verificacion");
    EXPECT_EQ(text("select estado || coalesce(fechafinverif, '-') from movimientos where id=45"), "VER-");
    errors.clear();
    // Only the time is retyped, as the date survives the refusal. Six digits carry seconds: 205830
    // is stored as 20:58:30, thirty seconds after the start, where four digits such as 2000 mean
    // 20:00:00.
    setField("txthora", "205830");
    confirm();
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(text("select estado || ' ' || fechafinverif || ' ' || horafinverif from movimientos where id=45"),
              "SAL " + ayer + " 20:58:30");
}

// A tab picked with the mouse takes what is typed next in its first field.
TEST_P(Operacion, ATabClickedTakesTheNextKeysInItsFirstField) {
    addDua(2);
    addMovement(45, 1, "ING");
    // Not open(), because the change of tab has to come from the mouse click under test.
    openActive();
    auto* paginas = control<QTabWidget>("paginas");
    QTabBar* barra = paginas->tabBar();
    // Finds the tab through its page, so the test does not depend on the order of the tabs.
    const auto clic = [&](const char* pagina) {
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(paginas->indexOf(control<QWidget>(pagina))).center());
    };
    // Each tab is left from a field further on than its first, once from the tab bar itself.
    control<QWidget>("lista")->setFocus();
    clic("tabOperaciones");
    // The keys go to whatever widget has the focus, so a click that left the focus elsewhere shows
    // up as a missing number.
    QTest::keyClicks(QApplication::focusWidget(), "45");
    EXPECT_EQ(control<QLineEdit>("txtCodVerificacion")->text(), "45");
    clic("TabMovimientos");
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("estados"));
    control<QWidget>("txtHasta")->setFocus();
    clic("tabIngreso");
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("txtNumero"));
    barra->setFocus();
    clic("TabMovimientos");
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("estados"));
}

// TEST_P bodies run only once their suite is instantiated; a test added above needs no
// registration of its own.
ZT_BOTH_ENGINES(Operacion);

}  // namespace
