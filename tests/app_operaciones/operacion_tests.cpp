// The tab "Operacion" on the real window: a movement walked from its entry to its
// exit by number and Enter, the refusals, a scanned voucher code, and the last truck
// of a document through administration.
#include "operaciones_fixture.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// The tab works in pairs of Enters: the first shows the movement with its next step, the second on
// the same number records that step and clears the screen. The tests tell the two apart by
// operacionMovimiento, which is empty after recording.
class Operacion : public OperacionesTest {
protected:
    void open() {
        openActive();
        goTo("tabOperaciones");
    }
};

TEST_P(Operacion, WalksANormalMovementWithSevenEnters) {
    addDua(2);  // two planned exits: the first truck is not the last
    addMovement(45, 1, "ING");
    addContainer(1, "MSCU1234567", 45);
    addContainer(2, "TGHU7654321", 45);
    open();
    struct Step { const char* label; const char* estado; };
    // estado is the state after the Enter, so it changes on the even ones: "VER", "SAL", "FIN".
    // The seventh finds a finished movement and has nothing to record.
    const Step walk[] = {{"Inicio Verificacion", "ING"}, {"", "VER"}, {"Fin de Verificacion", "VER"}, {"", "SAL"},
                         {"Salida", "SAL"},              {"", "FIN"}, {"Movimiento ya tiene salida", "FIN"}};
    auto* numero = control<QLineEdit>("txtCodVerificacion");
    int enterNo = 0;
    for (const Step& s : walk) {
        SCOPED_TRACE(++enterNo);
        enter("45");
        EXPECT_EQ(label("operacionMovimiento"), s.label);
        EXPECT_EQ(estadoDe(45), s.estado);
        const bool shown = *s.label != 0;
        EXPECT_EQ(numero->text(), shown ? "45" : "");
        EXPECT_EQ(label("contenedorMovimiento"), shown ? "MSCU1234567,TGHU7654321" : "");
        EXPECT_EQ(label("despachante"), shown ? "Despachos Sur" : "");
        EXPECT_EQ(label("verificador"), shown ? "Pérez" : "");
        if (shown) {
            // The number stays selected, so whatever is typed next replaces it instead of being
            // added to "45".
            EXPECT_EQ(numero->selectedText(), "45");  // the next Enter repeats the number
            EXPECT_EQ(control<QLineEdit>("txtFecha")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
        }
    }
    // In SQL a null in a chain of || makes the whole result null, so this matches only if the
    // three dates were recorded.
    EXPECT_EQ(text("select fechainiverif || fechafinverif || fechasalida from movimientos where id=45"),
              today() + today() + today());
    // Stock is posted with the document's last truck. This is the first of two, which is also why
    // it goes from "VER" to "SAL" without passing through "ADM".
    EXPECT_EQ(depoCount("carga001"), 0);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_TRUE(reports.empty());
}

TEST_P(Operacion, APendingMovementIsEnteredWhenShownAndRecordedOnlyWhenShownAgain) {
    addDua(2);
    addMovement(45, 1, "PEN");
    open();
    // Showing a "PEN" movement already changes it to "ING". The second Enter then clears the
    // screen and starts no verification, as "ING-" shows: the date is still null. From the third
    // on, the usual pair of show and record applies.
    enter("45");
    EXPECT_EQ(label("operacionMovimiento"), "Inicio Verificacion (No transmitido a DNA");
    EXPECT_EQ(estadoDe(45), "ING");
    enter("45");
    EXPECT_EQ(label("operacionMovimiento"), "");
    EXPECT_EQ(text("select estado || coalesce(fechainiverif, '-') from movimientos where id=45"), "ING-");
    enter("45");
    EXPECT_EQ(label("operacionMovimiento"), "Inicio Verificacion");
    enter("45");
    EXPECT_EQ(estadoDe(45), "VER");
}

TEST_P(Operacion, ASecondNumberShowsThatMovementAndAnUnknownOneSaysSo) {
    addDua(2);
    addMovement(45, 1, "ING");
    addMovement(46, 2, "VER", today(), today());
    open();
    enter("45");
    // 45 is on the screen at this point. Another number must drop it and show the new one, not
    // record the step that was pending for 45.
    enter("46");
    EXPECT_EQ(label("operacionMovimiento"), "Fin de Verificacion");
    EXPECT_EQ(text("select estado || coalesce(fechainiverif, '-') from movimientos where id=45"), "ING-");
    // An unknown number clears the field and the data of 46, and the step that was shown for 46 is
    // not recorded.
    enter("999");
    EXPECT_EQ(label("operacionMovimiento"), "Movimiento Inexistente");
    EXPECT_EQ(control<QLineEdit>("txtCodVerificacion")->text(), "");
    EXPECT_EQ(label("despachante"), "");
    EXPECT_EQ(estadoDe(46), "VER");
}

TEST_P(Operacion, RefusesADateOrTimeThatCannotBeReadAndKeepsTheMovementShown) {
    addDua(2);
    addMovement(45, 1, "ING");
    open();
    struct Case { const char* fecha; const char* hora; const char* mensaje; const char* foco; };
    // One field is wrong in each case. 31022026 has eight digits but is 31 February. Midnight,
    // "0000", is refused just like an empty time, while "0001" is accepted at the end of the test.
    const Case cases[] = {{"", "1030", "Fecha Invalida", "txtFecha"},
                          {"31022026", "1030", "Fecha Invalida", "txtFecha"},
                          {"13122026", "0000", "Hora Invalida", "txthora"},
                          {"13122026", "", "Hora Invalida", "txthora"}};
    enter("45");
    ASSERT_EQ(label("operacionMovimiento"), "Inicio Verificacion");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mensaje);
        errors.clear();
        // Set after the movement is shown, because showing it fills in the date. A refusal leaves
        // the movement on the screen, so each round needs a single Enter to try to record.
        setField("txtFecha", c.fecha);
        setField("txthora", c.hora);
        enter("45");
        EXPECT_EQ(errors, QStringList{c.mensaje});
        EXPECT_TRUE(control<QLineEdit>(c.foco)->hasFocus());
        EXPECT_EQ(label("operacionMovimiento"), "Inicio Verificacion");
        EXPECT_EQ(text("select estado || coalesce(fechainiverif, '-') from movimientos where id=45"), "ING-");
    }
    setField("txtFecha", "13122026");
    setField("txthora", "0001");
    enter("45");
    // The parts run together: "VER", then 13 December 2026 as 20261213, then 00:01:00. What is
    // stored is the date and time typed, not the current ones.
    EXPECT_EQ(text("select estado || fechainiverif || horainiverif from movimientos where id=45"), "VER2026121300:01:00");
}

TEST_P(Operacion, TakesTheScannedVoucherCode) {
    addDua(2);
    addMovement(123, 1, "ING");
    open();
    // The voucher code wraps the number in asterisks and pads it to six digits. Both readings must
    // come down to movement 123, or the second would not count as the same number and would show
    // it again.
    enter("*000123*");
    EXPECT_EQ(label("operacionMovimiento"), "Inicio Verificacion");
    enter("*000123*");
    EXPECT_EQ(estadoDe(123), "VER");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

TEST_P(Operacion, TheLastTruckGoesThroughAdministrationToItsExit) {
    addDua(2);
    // With the first truck already in "SAL", 46 is the last one still to finish verification, and
    // that sends it to "ADM" and posts the stock.
    addMovement(45, 1, "SAL", today(), today(), today());  // the first truck, verified
    addMovement(46, 2, "VER", today(), today());
    addContainer(1, "MSCU1234567", 46);
    open();
    enter("46");
    ASSERT_EQ(label("operacionMovimiento"), "Fin de Verificacion");
    enter("46");
    EXPECT_EQ(estadoDe(46), "ADM");
    EXPECT_EQ(depoCount("carga001"), 1);
    EXPECT_EQ(depoCount("carga010"), 1);
    // The two rows from addDua(2) and the one the stock movement adds.
    EXPECT_EQ(text("select count(*) from movimientosDua where idDocumento=312"), "3");
    EXPECT_NE(text("select MovimientoDepo from documentos where id=312").toDouble(), 0.0);
    enter("46");
    EXPECT_EQ(label("operacionMovimiento"), "Debe intervenir Administracion");
    // In "ADM" this tab has no step to record, so repeating the number neither changes the state
    // nor posts the stock a second time.
    enter("46");
    EXPECT_EQ(estadoDe(46), "ADM");
    EXPECT_EQ(depoCount("carga001"), 1);  // posted once

    goTo("tabAdministracion");
    auto* documentos = control<QComboBox>("cboNoFacturados");
    ASSERT_EQ(documentos->count(), 1);
    QTest::keyClick(documentos, Qt::Key_Down);  // the operator picks the first document
    QTest::keyClicks(control<QLineEdit>("txtFactura"), "A-1234");
    QTest::mouseClick(control<QPushButton>("btnAceptar"), Qt::LeftButton);
    // Recording the invoice is what takes the movement from "ADM" to "SAL", where the exit becomes
    // its next step.
    EXPECT_EQ(estadoDe(46), "SAL");
    EXPECT_EQ(text("select factura from documentos where id=312"), "A-1234");

    goTo("tabOperaciones");
    enter("46");
    EXPECT_EQ(label("operacionMovimiento"), "Salida");
    enter("46");
    EXPECT_EQ(estadoDe(46), "FIN");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_TRUE(reports.empty());
}

TEST_P(Operacion, ShowingTheTabAgainStartsAfresh) {
    addDua(2);
    addMovement(45, 1, "ING");
    open();
    enter("45");
    // The first Enter left 45 waiting for its second. Leaving the tab must forget that, or the
    // next Enter would start the verification of a movement the operator no longer sees.
    goTo("TabMovimientos");
    goTo("tabOperaciones");
    EXPECT_EQ(control<QLineEdit>("txtCodVerificacion")->text(), "");
    EXPECT_EQ(label("operacionMovimiento"), "");
    EXPECT_TRUE(control<QLineEdit>("txtCodVerificacion")->hasFocus());
    enter("45");  // shows again rather than records
    EXPECT_EQ(label("operacionMovimiento"), "Inicio Verificacion");
    EXPECT_EQ(estadoDe(45), "ING");
}

ZT_BOTH_ENGINES(Operacion);

}  // namespace
