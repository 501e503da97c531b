// What the tabs "Operacion", "Movimientos" and "Administracion" tell the operator after
// each action, and a trip customs never accepted that stays within reach after the
// operations step took its movement past "PEN".
#include "operaciones_fixture.h"
#include "tab_movimientos.h"
#include "vista_lista.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>

namespace {

// Drives the real window through its operation, movement and administration tabs and compares the
// sentence each action leaves on screen with what the database holds afterwards. A test stores its
// rows, opens the window and then acts as the operator does, with typed fields, Enter, clicks and
// menu actions. Errors, questions and save-file choosers collect in lists shared by the whole
// test, which is why they are cleared between steps. A search may still be running after the key
// or click that started it, so the list is read only once waitForList() has returned.
const QString kHoy = QDate::currentDate().toString("dd/MM/yyyy");

class Avisos : public OperacionesTest {
protected:
    // Enter in a date field searches: the rows are waited for.
    void pressEnter(const QString& campo) {
        // Also used for fields of the other tabs. No search is started there, so the wait ends at
        // once.
        QTest::keyClick(control<QLineEdit>(campo), Qt::Key_Return);
        waitForList();
    }
    // Takes the position in the "estados" combo, not a state code; 6 is "Pendientes de
    // transmitir".
    void search(int estado) {
        control<QComboBox>("estados")->setCurrentIndex(estado);
        QTest::mouseClick(control<QToolButton>("SpeedButton1"), Qt::LeftButton);
        waitForList();
    }
    void waitForList() {
        auto* tab = window->findChild<TabMovimientos*>();
        // A failed assertion leaves only this helper, not the test that called it, so the caller
        // goes on and fails on its own rows.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tab->buscando(); }));
    }
    QTreeView* lista() { return control<QTreeView>("listaMovimientos"); }
    // The row is looked up again at each call, so cell() follows a movement when the list is read
    // again. Tests check for a row of 0 or more before they select it.
    int fila(const QString& movimiento) { return zt::fila_de(lista(), movimiento); }
    QString cell(const QString& movimiento, int columna) { return zt::texto(lista(), fila(movimiento), columna); }
    QStringList listed() { return zt::captions(lista()); }
    void popup(const QString& action) {
        auto* a = control<QAction>(action);
        // Triggering a disabled action does nothing, so without this check the test would fail
        // later, on an effect that never came.
        ASSERT_TRUE(a && a->isEnabled()) << qPrintable(action);
        a->trigger();
    }
    // The field has the cursor and its whole text selected, ready to be typed over.
    bool readyToRetype(const QString& campo) {
        auto* f = control<QLineEdit>(campo);
        // Compares with displayText() because text() leaves out the blank positions of a field
        // with an input mask, while the selection includes them.
        return f->hasFocus() && f->hasSelectedText() && f->selectionStart() == 0 &&
               f->selectedText().size() == f->displayText().size();
    }
    void asked(zarpel::modal::Clase clase, const QString& texto, bool respondido) override {
        // Keeps a copy of the file choosers only; everything is still passed on to the base
        // fixture, which does its own recording.
        if (clase == zarpel::modal::Clase::Archivo) choosers << texto;
        OperacionesTest::asked(clase, texto, respondido);
    }
    QStringList choosers;  // the save-file choosers asked: "caption|file proposed"
    QString stockNumber() {
        // Goes through a number so that "12" and "12.0" both become "12", the form the messages
        // use, whatever text the engine returns for the column.
        return QString::number(text("select MovimientoDepo from documentos where id=312").toDouble(), 'f', 0);
    }
};

TEST_P(Avisos, APendingMovementShownOnOperacionIsStillRetransmittedAndKeepsItsState) {
    addDua(2);
    addMovement(41, 1, "PEN");
    addContainer(1, "MSCU1234567", 41);
    openActive();
    goTo("tabOperaciones");
    enter("41");
    EXPECT_EQ(label("operacionMovimiento"), "Inicio Verificacion (No transmitido a DNA");
    EXPECT_EQ(label("avisoDna"), "Viaje a DNA: Pendiente de transmitir (Retransmitir a DNA en Movimientos)");
    // Showing the movement was enough to take it from PEN to ING, although customs has not
    // accepted the trip.
    EXPECT_EQ(estadoDe(41), "ING");
    // This confirmation only answers with the request to read the number again. After the second
    // reading, confirm() starts the verification and the state becomes VER.
    confirm();
    EXPECT_EQ(label("confirmacionOperacion"),
              "Movimiento 000041 no transmitido a DNA: lea el numero otra vez para iniciar la verificacion");
    enter("41");
    EXPECT_EQ(label("avisoDna"), "Viaje a DNA: Pendiente de transmitir (Retransmitir a DNA en Movimientos)");
    confirm();
    EXPECT_EQ(estadoDe(41), "VER");

    goTo("TabMovimientos");
    search(6);  // "Pendientes de transmitir"
    // Found by its missing customs number: the state is VER by now, so a search on "PEN" alone
    // would lose it.
    EXPECT_EQ(listed(), QStringList{"000041"});
    ASSERT_GE(fila("000041"), 0);
    EXPECT_EQ(cell("000041", 6), "VER");
    EXPECT_EQ(cell("000041", 11), "Pendiente de transmitir");
    zt::selecciono(lista(), fila("000041"));
    popup("RetransmitirDNA1");
    // The trip may reach the customs side after the action has returned, so its arrival is waited
    // for before the database is read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return receivedTrips().size() == 1; }));
    // A null counts as "0", so one comparison rules out both an empty and a zero number.
    const QString numero = text("select coalesce(ordinalentrada, 0) from movimientos where id=41");
    EXPECT_NE(numero, "0");
    EXPECT_EQ(estadoDe(41), "VER");  // the answer never takes the state back
    EXPECT_EQ(cell("000041", 6), "VER");
    EXPECT_EQ(cell("000041", 11), "");
    // Once accepted, the trip has no notice in its column and cannot be sent again from the menu.
    EXPECT_FALSE(control<QAction>("RetransmitirDNA1")->isEnabled());
    EXPECT_EQ(label("lineaMovimientos"),
              "DNA acepto el viaje del movimiento 000041 (movimiento DNA " + numero + "); queda en estado VER");
    EXPECT_EQ(printDialogs, 0);  // the truck is past its entry: no voucher
    search(6);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_TRUE(reports.empty());
}

TEST_P(Avisos, ATripSentWithoutAnswerIsListedAsSuchAndAskedAboutBeforeItGoesAgain) {
    addDua(2);
    addMovement(41, 1, "PEN");
    openActive();  // its start adds the column of when a trip went out
    // Only the sending time is filled in, not a customs number, which is the situation of a trip
    // that got no answer. The list shows 10:32:00 as "10:32".
    exec("update movimientos set FechaEnvioDna='" + QDate::currentDate().toString("yyyy-MM-dd") + " 10:32:00' where id=41");
    goTo("TabMovimientos");
    search(6);
    ASSERT_GE(fila("000041"), 0);
    EXPECT_EQ(cell("000041", 11), "Enviado a DNA a las 10:32 sin respuesta");
    zt::selecciono(lista(), fila("000041"));
    QString pregunta;
    // Has to be set before the action is triggered, because the modal dialog runs inside that call
    // and returns only when it is closed. The question is copied out for the checks that follow.
    zarpel::modal::proximo_dialogo([&pregunta](QDialog& d) {
        pregunta = d.findChild<QLabel*>("lblPregunta")->text();
        d.findChild<QPushButton*>("btnCancelar")->click();
    });
    popup("RetransmitirDNA1");
    EXPECT_TRUE(pregunta.startsWith("El viaje ya se envio a DNA")) << qPrintable(pregunta);
    // Cancelling sends nothing, and the notice keeps the time of the first sending.
    EXPECT_TRUE(receivedTrips().isEmpty());
    EXPECT_EQ(cell("000041", 11), "Enviado a DNA a las 10:32 sin respuesta");

    goTo("tabOperaciones");
    enter("41");
    EXPECT_EQ(label("avisoDna"), "Viaje a DNA: Enviado a DNA a las 10:32 sin respuesta (Retransmitir a DNA en Movimientos)");
}

TEST_P(Avisos, EachRecordStepLeavesItsLineAndEnterInTheDateOrTimeRecords) {
    addDua(2);
    exec("insert into transportistas (id, nombre, activo) values (3, 'Transportes del Sur', 1)");
    exec("update camiones set empresa=3 where id=9");
    exec("insert into camiones (id, matricula, activo) values (10, 'SBB 4321', 1)");
    addMovement(45, 1, "ING", "20261201");  // entered before the steps typed below
    // Truck 10 becomes the trailer, whose plate is expected under "semi", and the customs number
    // 4545 keeps the DNA notice empty.
    exec("update movimientos set matriculaZorra=10, ordinalentrada=4545 where id=45");
    openActive();
    goTo("tabOperaciones");
    enter("45");
    EXPECT_EQ(label("camion"), "SBA 1234");
    EXPECT_EQ(label("semi"), "SBB 4321");
    EXPECT_EQ(label("transportista"), "Transportes del Sur");
    EXPECT_EQ(label("avisoDna"), "");

    // Date and time are typed as digits alone: 13122026 and 0940 come back in the confirmation as
    // 13/12/2026 09:40.
    setField("txtFecha", "13122026");
    setField("txthora", "0940");
    pressEnter("txthora");
    EXPECT_EQ(estadoDe(45), "VER");
    EXPECT_EQ(label("confirmacionOperacion"), "Inicio Verificacion registrado: movimiento 000045, SBA 1234, 13/12/2026 09:40");
    // After a recorded step the truck's data is cleared, while the confirmation stays until the
    // next number is read.
    EXPECT_EQ(label("camion"), "");
    EXPECT_EQ(label("operacionMovimiento"), "");

    enter("45");
    EXPECT_EQ(label("operacionMovimiento"), "Fin de Verificacion");
    EXPECT_EQ(label("confirmacionOperacion"), "");
    // February 31 has the right number of digits but is no date. The step is refused, the state
    // stays VER and the field is left ready for retyping.
    setField("txtFecha", "31022026");
    pressEnter("txtFecha");
    EXPECT_EQ(errors, QStringList{"Fecha Invalida"});
    EXPECT_TRUE(readyToRetype("txtFecha"));
    EXPECT_EQ(estadoDe(45), "VER");
    errors.clear();
    // With the date put right, the hour is the only thing left to refuse. Enter is pressed in the
    // date field, yet the cursor must end up in the hour, the field at fault.
    setField("txthora", "0000");
    setField("txtFecha", "13122026");
    pressEnter("txtFecha");
    EXPECT_EQ(errors, QStringList{"Hora Invalida"});
    EXPECT_TRUE(readyToRetype("txthora"));
    errors.clear();
    setField("txthora", "1005");
    pressEnter("txtFecha");
    EXPECT_EQ(estadoDe(45), "SAL");
    EXPECT_EQ(label("confirmacionOperacion"), "Fin de Verificacion registrado: movimiento 000045, SBA 1234, 13/12/2026 10:05");

    // The exit is confirmed with the date and time the window proposes, so the expected text holds
    // today's date and leaves the minute open.
    enter("45");
    confirm();
    EXPECT_EQ(estadoDe(45), "FIN");
    EXPECT_TRUE(label("confirmacionOperacion").startsWith("Salida registrada: movimiento 000045, SBA 1234, " + kHoy + " "))
        << qPrintable(label("confirmacionOperacion"));
    enter("45");
    confirm();
    // FIN is the last state: confirming again changes nothing and gives a notice, not an error.
    EXPECT_EQ(label("confirmacionOperacion"), "Nada que registrar: movimiento 000045 en estado FIN");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

// A truck verified within the minute it came in: the step keeps its seconds, so the list
// gives its turnaround ("0:00") rather than a blank cell.
TEST_P(Avisos, AStepInTheMinuteOfTheEntryHasItsTurnaroundInTheList) {
    // Yesterday, so that 20:58 has already passed whatever the hour at which the test runs.
    const QString ayer = QDate::currentDate().addDays(-1).toString("yyyyMMdd");
    addDua(2);
    addMovement(45, 1, "VER", ayer, ayer);
    exec("update movimientos set horaentrada='20:58:10', horainiverif='20:58:20' where id=45");
    openActive();
    goTo("tabOperaciones");
    enter("45");
    ASSERT_EQ(label("operacionMovimiento"), "Fin de Verificacion");
    setField("txtFecha", QDate::currentDate().addDays(-1).toString("ddMMyyyy"));
    // Entry at 20:58:10 and end at 20:58:30 are 20 seconds apart, shown as "0:00". Cut to the
    // minute, the end would be 20:58:00, before the entry.
    setField("txthora", "205830");
    confirm();
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    ASSERT_NE(text("select coalesce(fechafinverif, '') from movimientos where id=45"), "");
    goTo("TabMovimientos");
    // The range has to reach back to yesterday, the day of the entry, for the movement to be
    // listed.
    setField("txtDesde", QDate::currentDate().addDays(-1).toString("ddMMyyyy"));
    setField("txtHasta", QDate::currentDate().addDays(1).toString("ddMMyyyy"));
    pressEnter("txtHasta");
    ASSERT_EQ(listed(), QStringList{"000045"});
    EXPECT_EQ(cell("000045", 9), "0:00");  // "A Fin Verif"
}

TEST_P(Avisos, TheLastTrucksEndOfVerificationNamesTheStockMovementOrWhatToDoWhenThePostingFails) {
    addDua(2);
    addMovement(45, 1, "SAL", today(), today(), today());
    addMovement(46, 2, "VER", today(), today());
    // Gives both movements a customs number, 4546 for movement 46, so that the missing trip notice
    // plays no part here.
    exec("update movimientos set ordinalentrada = 4500 + id where id > 0");
    openActive();
    goTo("tabOperaciones");

    // Renaming the table makes the posting fail while the connection stays open, and naming it
    // back later restores it unchanged.
    zt::TwoDatabaseTest::exec(depo.get(), {"alter table carga001 rename to carga001_fuera"});
    enter("46");
    confirm();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith("No se pudo hacer el ingreso en deposito del documento 000777/2026: "))
        << qPrintable(errors.first());
    EXPECT_EQ(label("confirmacionOperacion"),
              "No se registro nada: fallo el ingreso en deposito del documento 000777/2026. "
              "Revise la conexion con la base de deposito y repita el numero del movimiento");
    EXPECT_EQ(label("operacionMovimiento"), "Fin de Verificacion");  // still shown
    EXPECT_EQ(control<QLineEdit>("txtCodVerificacion")->text(), "46");
    // The end of verification and the stock posting stand or fall together: with the posting
    // refused, the movement is still VER.
    EXPECT_EQ(estadoDe(46), "VER");

    zt::TwoDatabaseTest::exec(depo.get(), {"alter table carga001_fuera rename to carga001"});
    errors.clear();
    // No number is read again: the failed step left movement 46 on screen, so confirming once more
    // is the whole retry.
    confirm();
    // The other truck of the document had finished already, so this one closes the verification
    // and goes to ADM, where the invoice is awaited, instead of SAL.
    EXPECT_EQ(estadoDe(46), "ADM");
    EXPECT_EQ(depoCount("carga001"), 1);
    EXPECT_TRUE(label("confirmacionOperacion").startsWith("Fin de Verificacion registrado: movimiento 000046, SBA 1234, "))
        << qPrintable(label("confirmacionOperacion"));
    // Checked by its beginning and its end, because the time of the step in between changes from
    // run to run.
    EXPECT_TRUE(label("confirmacionOperacion")
                    .endsWith("; ingreso en deposito del documento 000777/2026 con el movimiento de stock " +
                              stockNumber() + ", pasa a Administracion"))
        << qPrintable(label("confirmacionOperacion"));
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_TRUE(reports.empty());
}

TEST_P(Avisos, EnterInTheDatesSearchesAndDatesOutOfOrderAreSaid) {
    addDua(2);
    addMovement(41, 1, "ING");
    openActive();
    goTo("TabMovimientos");
    setField("txtHasta", QDate::currentDate().addDays(1).toString("ddMMyyyy"));
    pressEnter("txtHasta");
    EXPECT_EQ(listed(), QStringList{"000041"});

    // Two days ahead against an end date of one day ahead, so the range runs backwards by one day.
    setField("txtDesde", QDate::currentDate().addDays(2).toString("ddMMyyyy"));
    pressEnter("txtDesde");
    EXPECT_EQ(errors, QStringList{"La fecha desde es posterior a la fecha hasta"});
    EXPECT_EQ(listed(), QStringList{"000041"});  // the list as it was
    EXPECT_TRUE(readyToRetype("txtDesde"));

    setField("txtDesde", QDate::currentDate().addDays(-1).toString("ddMMyyyy"));
    pressEnter("txtDesde");
    EXPECT_EQ(listed(), QStringList{"000041"});
    // Still the one error of the reversed range: the corrected search added none.
    EXPECT_EQ(errors.size(), 1);
}

TEST_P(Avisos, TheExportProposesTheDocumentsFolderAndSaysWhereItWroteHowManyRows) {
    // The desktop's documents folder, not made yet (a new account): the chooser opens
    // there all the same, never in the program's working folder.
    const QString documentos = env->path("Documentos");
    // Qt on Linux reads the user's documents folder from this file, so it must be written and
    // closed before the location is asked for.
    QFile carpetas(qEnvironmentVariable("XDG_CONFIG_HOME") + "/user-dirs.dirs");
    ASSERT_TRUE(carpetas.open(QIODevice::WriteOnly));
    carpetas.write(("XDG_DOCUMENTS_DIR=\"" + documentos + "\"\n").toUtf8());
    carpetas.close();
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documentos);
    ASSERT_FALSE(QFileInfo::exists(documentos));
    addDua(2);
    addMovement(41, 1, "ING");
    addMovement(42, 2, "VER");
    openActive();
    goTo("TabMovimientos");
    setField("txtHasta", QDate::currentDate().addDays(1).toString("ddMMyyyy"));
    pressEnter("txtHasta");
    ASSERT_EQ(listed().size(), 2);
    // Deliberately not the file proposed, so the checks can tell the chooser's proposal from the
    // place where the rows were written.
    const QString csv = env->path("lista.csv");
    // Sets the answer of the next chooser, so it comes before the action that opens it.
    zarpel::modal::proximo_archivo(csv);
    popup("Exportar1");
    EXPECT_EQ(choosers, QStringList{"Exportar movimientos|" + documentos + "/movimientos_" +
                                    QDate::currentDate().toString("yyyyMMdd") + ".csv"});
    // The proposed folder now exists, even though the file itself was saved elsewhere.
    EXPECT_TRUE(QFileInfo(documentos).isDir());
    EXPECT_TRUE(QFile::exists(csv));
    EXPECT_EQ(label("lineaMovimientos"), "Se exportaron 2 movimientos a " + csv);
}

TEST_P(Avisos, TheStockQuestionCountsTheDocumentsTrucksStillUnderVerification) {
    addDua(3);
    addMovement(41, 1, "VER", today(), today());
    addMovement(42, 2, "SAL", today(), today(), today());
    addMovement(43, 3, "ING");
    openActive();
    goTo("TabMovimientos");
    setField("txtHasta", QDate::currentDate().addDays(1).toString("ddMMyyyy"));
    pressEnter("txtHasta");
    zt::selecciono(lista(), fila("000042"));
    popup("GenerarMovimientodeStock1");  // answered "No"
    // Movements 41 and 43 have no end of verification and 42 has one, hence 2 of the 3.
    EXPECT_EQ(questions, QStringList{"2 camiones del documento 000777/2026 no terminaron la verificacion.\n"
                                     "¿Generar el movimiento de stock del documento 000777/2026?"});
    EXPECT_EQ(depoCount("carga001"), 0);

    // Only the dates change, the states stay VER and ING. The warning goes away all the same, so
    // the count rests on the date of the end of verification.
    exec("update movimientos set fechafinverif='" + today() + "' where id in (41, 43)");
    questions.clear();
    // Answers "Yes" to the next question only, and must be set before the action asks it.
    zarpel::modal::proxima_respuesta(true);
    popup("GenerarMovimientodeStock1");
    EXPECT_EQ(questions, QStringList{"¿Generar el movimiento de stock del documento 000777/2026?"});
    EXPECT_EQ(label("lineaMovimientos"),
              "Se genero el movimiento de stock " + stockNumber() + " del documento 000777/2026");
}

TEST_P(Avisos, AdministracionShowsTheDocumentWithItsYearAndConfirmsTheInvoice) {
    addDua(2);
    addMovement(45, 1, "SAL", today(), today(), today());
    addMovement(46, 2, "ADM", today(), today(), today());
    openActive();
    goTo("tabAdministracion");
    auto* documentos = control<QComboBox>("cboNoFacturados");
    ASSERT_EQ(documentos->count(), 1);
    EXPECT_EQ(documentos->currentText(), "000777/2026");
    EXPECT_EQ(control<QTreeWidget>("lisDocumentos")->topLevelItemCount(), 1);

    QTest::keyClicks(control<QLineEdit>("txtFactura"), "F-001");
    // Enter in the invoice field records it, with no click on the accept button.
    pressEnter("txtFactura");
    EXPECT_EQ(estadoDe(46), "SAL");
    EXPECT_EQ(text("select factura from documentos where id=312"), "F-001");
    EXPECT_EQ(label("lineaAdministracion"), "Factura F-001 registrada para el documento 000777/2026: el movimiento 000046 pasa a SAL");
    EXPECT_EQ(documentos->count(), 0);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

// Every column of the list in sight at 1024 pixels, each one resizable by the operator
// and the last one taking what is left.
TEST_P(Avisos, TheListFitsTheWindowAt1024Pixels) {
    addDua(2);
    addMovement(41, 1, "ING");
    openActive();
    window->resize(1024, 700);
    goTo("TabMovimientos");
    setField("txtHasta", QDate::currentDate().addDays(1).toString("ddMMyyyy"));
    pressEnter("txtHasta");
    QTreeView* l = lista();
    QHeaderView* cabecera = l->header();
    // The new size reaches the list only after events have run, so the widths are measured once
    // the viewport has become narrower than the window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return l->viewport()->width() < 1024; }));
    const int ancho = l->viewport()->width();
    const int ultima = zt::columnas(l) - 1;
    for (int c = 0; c <= ultima; ++c) {
        SCOPED_TRACE(zt::titulo(l, c).toStdString());
        EXPECT_FALSE(cabecera->isSectionHidden(c));
        EXPECT_GE(cabecera->sectionViewportPosition(c), 0);
        // Right edge of the column: position plus width may not pass the viewport, or the operator
        // would have to scroll sideways.
        EXPECT_LE(cabecera->sectionViewportPosition(c) + cabecera->sectionSize(c), ancho);
        // Every caption reads whole.
        EXPECT_GE(cabecera->sectionSize(c), l->fontMetrics().horizontalAdvance(zt::titulo(l, c)) + 8);
        // The last column is left out because it stretches, so its width is not the operator's to
        // set.
        if (c < ultima) {
            EXPECT_EQ(cabecera->sectionResizeMode(c), QHeaderView::Interactive);
        }
    }
    EXPECT_TRUE(cabecera->stretchLastSection());
    // Ends exactly at the edge, with neither a gap nor an overflow.
    EXPECT_EQ(cabecera->sectionViewportPosition(ultima) + cabecera->sectionSize(ultima), ancho);
}

// Not a test of behaviour: with ZARPEL_CAPTURAS naming a folder it saves the pictures
// of the manual ("Operacion" after a show and after a record step, the list at 1024
// pixels).
TEST_P(Avisos, Capturas) {
    const QString carpeta = qEnvironmentVariable("ZARPEL_CAPTURAS");
    if (carpeta.isEmpty()) {
        GTEST_SKIP() << "ZARPEL_CAPTURAS names no folder";
    }
    addDua(2);
    exec("insert into transportistas (id, nombre, activo) values (3, 'Transportes del Sur', 1)");
    exec("update camiones set empresa=3 where id=9");
    exec("insert into camiones (id, matricula, activo) values (10, 'SBB 4321', 1)");
    addMovement(41, 1, "PEN");
    addMovement(42, 2, "SAL", today(), today(), today());
    exec("update movimientos set matriculaZorra=10 where id in (41, 42)");
    // Entered times give the finished truck something to show in the list's time columns.
    exec("update movimientos set horainiverif='08:40:00', horafinverif='09:25:00' where id=42");
    exec("update movimientos set ordinalentrada=4542 where id=42");
    addContainer(1, "MSCU1234567", 41);
    addContainer(2, "TGHU7654321", 42);
    openActive();
    window->resize(1024, 700);
    goTo("tabOperaciones");
    enter("41");
    // Lets pending paint events run, so the picture shows the final state of the window.
    QTest::qWait(100);
    EXPECT_TRUE(window->grab().save(carpeta + "/operacion_mostrar.png"));
    // The steps are taken here by reading the same number again, without confirm(), until the
    // window shows a recorded one.
    enter("41");
    enter("41");
    enter("41");
    QTest::qWait(100);
    EXPECT_TRUE(window->grab().save(carpeta + "/operacion_registro.png"));
    goTo("TabMovimientos");
    setField("txtHasta", QDate::currentDate().addDays(1).toString("ddMMyyyy"));
    pressEnter("txtHasta");
    QTest::qWait(100);
    EXPECT_TRUE(window->grab().save(carpeta + "/movimientos_1024.png"));
}

ZT_BOTH_ENGINES(Avisos);

}  // namespace
