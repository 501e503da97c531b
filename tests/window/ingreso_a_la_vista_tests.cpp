// The entry tab as the operator meets it off the happy path: a search that finds
// nothing, an exit without a semi-trailer, the driver who came, the keyboard alone,
// the outcome of "Ingresar" in the status bar, the menu's master data and a
// container typed with a wrong check digit. What is seen is what is stored.
#include "dialog_fixture.h"
#include "tab_movimientos.h"
#include "vista_lista.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QImage>
#include <QPalette>
#include <QFile>
#include <QTabWidget>
#include <QAbstractButton>
#include <QLabel>
#include <QMap>
#include <QToolButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

namespace {

class IngresoALaVista : public DialogTest {
protected:
    void asked(zarpel::modal::Clase clase, const QString& texto, bool respondido) override {
        if (clase == zarpel::modal::Clase::Impresora) printTexts << texto;
        DialogTest::asked(clase, texto, respondido);
    }
    QStringList printTexts;  // the print dialogs asked: "document name|proposed PDF"

    // The carriers 3 "Transportes del Sur" and 5 "Fletes Norte"; the drivers 4 "Juan
    // Gomez" and 6 "Pedro Silva"; the trucks SBA1234 (9) and SCD5678 (11), driven by
    // Juan Gomez, with the semi-trailer SBB4321 (10) and the trailer SCZ0001 (12),
    // all of Transportes del Sur.
    void addTransport() {
        exec("insert into tiposDeCamiones (id, descripcion, tipo, activo) values (1, 'Camion', 1, 1)");
        exec("insert into tiposDeCamiones (id, descripcion, tipo, activo) values (2, 'Semirremolque', 2, 1)");
        exec("insert into transportistas (id, nombre, activo) values (3, 'Transportes del Sur', 1)");
        exec("insert into transportistas (id, nombre, activo) values (5, 'Fletes Norte', 1)");
        exec("insert into choferes (id, nombre, activo) values (4, 'Juan Gomez', 1)");
        exec("insert into choferes (id, nombre, activo) values (6, 'Pedro Silva', 1)");
        exec("insert into camiones (id, matricula, chofer, tipo, empresa, activo) values (9, 'SBA1234', 4, 1, 3, 1)");
        exec("insert into camiones (id, matricula, chofer, tipo, empresa, activo) values (10, 'SBB4321', 0, 2, 3, 1)");
        exec("insert into camiones (id, matricula, chofer, tipo, empresa, activo) values (11, 'SCD5678', 4, 1, 3, 1)");
        exec("insert into camiones (id, matricula, chofer, tipo, empresa, activo) values (12, 'SCZ0001', 0, 2, 3, 1)");
    }
    // The window on DUA 000123's three exits and the transport above, active, so that
    // the keys pressed reach it.
    void abroParaTeclas() {
        addTransport();
        serveDua("000123", QDate::currentDate().year(), threeExits());
        openReadyWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The DUA's exits: 1 with a semi-trailer, 2 with a trailer ("zorra"), 3 with neither.
    static DuaXml threeExits() {
        DuaXml dua;
        dua.movimientos.push_back({"SCD5678", "", "", "S", "SAL", "3", "20241105", "16:00:00"});
        return dua;
    }
    // A window with DUA 000123 of this year found; its exits are listed.
    void findDua(const DuaXml& dua = threeExits()) {
        addTransport();
        serveDua("000123", QDate::currentDate().year(), dua);
        openReadyWindow();
        if (HasFatalFailure()) return;
        search("123");
    }
    void search(const QString& numero, const QString& ano = QString::number(QDate::currentDate().year())) {
        control<QLineEdit>("txtAno")->setText(ano);
        auto* txtNumero = control<QLineEdit>("txtNumero");
        txtNumero->clear();
        QTest::keyClicks(txtNumero, numero);
        QTest::mouseClick(control<QPushButton>("btnBuscar"), Qt::LeftButton);
    }
    void clickRow(const QString& caption) {
        auto* tree = control<QTreeView>("lista");
        const int fila = zt::fila_de(tree, caption);
        ASSERT_GE(fila, 0) << qPrintable(caption);
        zt::clic(tree, fila);
    }
    void choose(const QString& combo, const QString& item) {
        auto* box = control<QComboBox>(combo);
        const int i = box->findText(item);
        ASSERT_GE(i, 0) << qPrintable(item);
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    void ingresar() { QTest::mouseClick(control<QPushButton>("OKBtn"), Qt::LeftButton); }
    QString current(const QString& combo) {
        auto* box = control<QComboBox>(combo);
        return box->currentIndex() >= 0 ? box->currentText() : QString("<none>");
    }
    QStringList captions(const QString& list) {
        QStringList out;
        out = zt::captions(control<QTreeView>(list));
        return out;
    }
    QString statusLine() { return control<QLabel>("lblEstado")->text(); }
    // The picture of a state for the documentation: ZARPEL_CAPTURAS=<folder>. The error
    // box the seam answered is drawn as it shows, over the middle of the window.
    void capture(const QString& name, const QString& error = {}) {
        if (!qEnvironmentVariableIsSet("ZARPEL_CAPTURAS")) return;
        QPixmap picture = window->grab();
        if (!error.isEmpty()) {
            QMessageBox box(QMessageBox::Critical, "Zarpel", error, QMessageBox::Ok, window.get());
            box.adjustSize();
            const QPixmap boxPicture = box.grab();
            QPainter painter(&picture);
            painter.drawPixmap(picture.rect().center() - boxPicture.rect().center(), boxPicture);
        }
        picture.save(qEnvironmentVariable("ZARPEL_CAPTURAS") + "/" + name + ".png");
    }
    static QString pdfText(const QString& pdf) {
        QProcess tool;
        tool.start("pdftotext", {"-layout", pdf, "-"});
        tool.waitForFinished(-1);
        return QString::fromUtf8(tool.readAllStandardOutput());
    }
};

// Whatever the search finds nothing for, the operator reads why, naming the number
// searched, and no exit, trip or client of the DUA shown before stays on screen.
TEST_P(IngresoALaVista, ASearchThatFindsNothingSaysWhyAndLeavesNothingOfTheDocumentBefore) {
    addTransport();
    serveDua("100234", 2024, DuaXml{});
    DuaXml otro;
    otro.depDest = "1830";
    serveDua("100240", 2024, otro);
    openReadyWindow();
    const struct {
        const char* numero;
        const char* ano;
        const char* mensaje;
    } casos[] = {
        {"100234", "2026", "El servicio de DUA no tiene el DUA 100234/2026"},
        {"100240", "2024", "El Dua esta asignado a otro deposito (1830)"},
        {"10O234", "2024", "El servicio de DUA no tiene el DUA 000010/2024"},  // a letter O: read as 10
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.numero);
        search("100234", "2024");
        ASSERT_EQ(captions("lista"), QStringList({"1", "2"}));
        clickRow("1");
        ASSERT_EQ(captions("listaCont"), QStringList{"MSCU1234566"});
        errors.clear();

        search(caso.numero, caso.ano);
        EXPECT_EQ(errors, QStringList{caso.mensaje});
        EXPECT_TRUE(captions("lista").isEmpty());
        EXPECT_TRUE(captions("listaCont").isEmpty());
        EXPECT_EQ(control<QLineEdit>("txtViaje")->text(), "");
        EXPECT_EQ(control<QComboBox>("cboCliente")->count(), 0);
        EXPECT_EQ(control<QLineEdit>("txtDireccion")->text(), "");
        EXPECT_EQ(current("cboCamiones"), "<none>");
        EXPECT_EQ(current("cboSemi"), "<none>");
        auto* numero = control<QLineEdit>("txtNumero");
        EXPECT_TRUE(numero->hasFocus());
        EXPECT_EQ(numero->selectedText(), caso.numero);
        EXPECT_TRUE(control<QPushButton>("btnBuscar")->isEnabled());
        // Nothing to register: "Ingresar" sends nothing.
        ingresar();
        EXPECT_TRUE(receivedTrips().isEmpty());
    }
    errors.clear();
    search("100234", "2026");
    capture("ingreso_no_encontrado", errors.value(0));
}

// Each exit sets every vehicle choice: its semi-trailer, else its trailer, else none.
TEST_P(IngresoALaVista, AnExitCarriesItsOwnSemiTrailerOrTrailerAndNeverTheOneBefore) {
    setup.relayTrustsCompany = false;  // each exit stays pending: what was stored is what counts
    findDua();
    control<QCheckBox>("chkSalidos")->click();  // every exit
    ASSERT_EQ(captions("lista"), QStringList({"1", "2", "3"}));
    const struct {
        const char* exit;
        const char* semi;
        const char* camion;
        const char* stored;  // the movement's truck and semi-trailer keys
        bool adentro;        // the truck is inside under another exit: the operator says to go on
    } casos[] = {
        {"1", "SBB4321", "SBA1234", "9|10", false},
        {"2", "SCZ0001", "SCD5678", "11|12", false},
        {"3", "<none>", "SCD5678", "11|0", true},
        {"1", "SBB4321", "SBA1234", "9|10", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.exit);
        clickRow(caso.exit);
        EXPECT_EQ(current("cboCamiones"), caso.camion);
        EXPECT_EQ(current("cboSemi"), caso.semi);
        if (caso.adentro) zarpel::modal::proxima_respuesta(true);
        ingresar();
        EXPECT_EQ(text("select matriculaCamion, matriculaZorra from movimientos where ordinalDNA = " +
                       QString(caso.exit)),
                  caso.stored);
    }
    // Exit 3 plans no container: none of exit 2's stays listed.
    clickRow("2");
    EXPECT_EQ(captions("listaCont"), QStringList{"TGHU5551235"});
    clickRow("3");
    EXPECT_TRUE(captions("listaCont").isEmpty());
}

// The driver who came goes onto the truck's record and the voucher; with none
// chosen the truck keeps its driver.
TEST_P(IngresoALaVista, TheDriverChosenAtTheEntryIsTheTrucksDriverAndIsOnTheVoucher) {
    findDua();
    answerPrint();
    clickRow("1");
    EXPECT_EQ(current("cboChoferes"), "Juan Gomez");  // the truck's driver, for the operator to check
    ingresar();
    EXPECT_EQ(text("select chofer from camiones where id = 9"), "4");

    answerPrint();
    clickRow("2");
    choose("cboChoferes", "Pedro Silva");
    ingresar();
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(rows("select id, chofer from camiones where id in (9, 11) order by id"), QStringList({"9|4", "11|6"}));
    ASSERT_EQ(printDialogs, 2);
    EXPECT_TRUE(pdfText(printedPdf).contains("Pedro Silva")) << qPrintable(pdfText(printedPdf));
    // Each voucher proposes a PDF of its own movement in the documents folder.
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString carpeta = QDir(documentos).exists() ? documentos : QDir::homePath();
    EXPECT_EQ(printTexts, QStringList({"Voucher|" + carpeta + "/voucher000001.pdf",
                                       "Voucher|" + carpeta + "/voucher000002.pdf"}));
}

// A gate operator with a scanner and a keyboard: the number goes in at once, Enter
// searches from the number and presses the focused button, the arrows and Enter or
// Space pick an exit, and Alt+A or F10 open the menu.
TEST_P(IngresoALaVista, TheKeyboardAloneSearchesPicksAnExitAndRegisters) {
    ASSERT_NO_FATAL_FAILURE(abroParaTeclas());
    auto* numero = control<QLineEdit>("txtNumero");
    QTRY_VERIFY(numero->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "123");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(captions("lista"), QStringList({"1", "2", "3"}));
    EXPECT_TRUE(receivedTrips().isEmpty());

    auto* lista = control<QTreeView>("lista");
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Home);
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Space);
    EXPECT_EQ(current("cboEmpresas"), "Transportes del Sur");
    EXPECT_EQ(current("cboCamiones"), "SCD5678");
    EXPECT_EQ(current("cboSemi"), "SCZ0001");
    EXPECT_EQ(captions("listaCont"), QStringList{"TGHU5551235"});
    QTest::keyClick(lista, Qt::Key_Up);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(current("cboCamiones"), "SBA1234");
    EXPECT_EQ(current("cboSemi"), "SBB4321");
    EXPECT_EQ(captions("listaCont"), QStringList{"MSCU1234566"});
    EXPECT_EQ(captions("lista"), QStringList({"1", "2", "3"})) << "Enter on the list does not search";

    answerPrint();
    auto* ok = control<QPushButton>("OKBtn");
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(rows("select ordinalDNA, estado from movimientos"), QStringList{"1|ING"});
    EXPECT_EQ(receivedTrips().size(), 1);
    // Back in the number, all of it selected: the next number replaces it.
    EXPECT_TRUE(numero->hasFocus());
    EXPECT_EQ(numero->selectedText(), "123");
    QTest::keyClicks(numero, "100235");
    EXPECT_EQ(numero->text(), "100235");

    auto* archivo = control<QMenu>("mnuArchivo");
    for (const auto& [tecla, modificador] : {std::pair{Qt::Key_F10, Qt::NoModifier}, std::pair{Qt::Key_A, Qt::AltModifier}}) {
        QTest::keyClick(window.get(), tecla, modificador);
        QTRY_VERIFY(archivo->isVisible());
        archivo->close();
        QTRY_VERIFY(!archivo->isVisible());
    }
}

TEST_P(IngresoALaVista, AnAcceptedTripIsNamedInTheStatusLine) {
    findDua();
    answerPrint();
    clickRow("1");
    ingresar();
    EXPECT_EQ(statusLine(), "Movimiento 000001 (SBA1234 / SBB4321) ING, viaje aceptado por DNA");
    auto* respuestas = control<QTreeView>("respuestas");
    ASSERT_EQ(zt::filas(respuestas), 1);
    EXPECT_EQ(zt::celda(respuestas, 0).data(Qt::ToolTipRole).toString(), zt::texto(respuestas, 0));
    capture("ingreso_aceptado");
}

TEST_P(IngresoALaVista, ARefusedTripIsNamedPendingInTheStatusLineWithWhereToSendItAgain) {
    setup.relayTrustsCompany = false;
    findDua();
    clickRow("2");
    ingresar();
    EXPECT_EQ(statusLine(), "Movimiento 000001 (SCD5678 / SCZ0001) queda PEN: DNA no acepto el viaje (ver Respuesta "
                            "de DNA); se retransmite desde Movimientos, boton derecho, Retransmitir a DNA");
    // Every answer row is readable whole, however narrow its column.
    auto* respuestas = control<QTreeView>("respuestas");
    ASSERT_GE(zt::filas(respuestas), 1);
    for (int i = 0; i < zt::filas(respuestas); ++i)
        EXPECT_EQ(zt::celda(respuestas, i).data(Qt::ToolTipRole).toString(), zt::texto(respuestas, i));
}

TEST_P(IngresoALaVista, ATripWithoutAnswerIsNamedPendingInTheStatusLine) {
    const auto relay = relayThatDrops();
    findDua();
    clickRow("1");
    ingresar();
    EXPECT_EQ(statusLine(), "Movimiento 000001 (SBA1234 / SBB4321) queda PEN: DNA no respondio; se retransmite "
                            "desde Movimientos, boton derecho, Retransmitir a DNA");
    // The answer's text as it always was, in a column wide enough to read it.
    auto* respuestas = control<QTreeView>("respuestas");
    ASSERT_EQ(zt::filas(respuestas), 1);
    EXPECT_EQ(zt::texto(respuestas, 0), "No se pudo obtener respuesta desde DNA");
    EXPECT_GT(respuestas->columnWidth(0), respuestas->fontMetrics().horizontalAdvance(zt::texto(respuestas, 0)));
    capture("ingreso_pendiente");
}

// Master data saved from the menu reaches the entry tab's lists at once.
TEST_P(IngresoALaVista, ADriverOrCarrierSavedFromTheMenuIsInTheEntryListsAtOnce) {
    findDua();
    clickRow("1");
    nextDialog([](QDialog& d) {
        type(d, "txtNombre", "luis nunez");
        pick(d, "cboTipoDoc", "CI");
        type(d, "txtDocumento", "44556677");
        press(d, "OKBtn");
    });
    trigger("menuNuevoChofer");
    EXPECT_TRUE(itemsOf(control<QComboBox>("cboChoferes")).contains("LUIS NUNEZ"));

    nextDialog([](QDialog& d) {
        pick(d, "cboSeleccion", "Fletes Norte");
        press(d, "c");
    });
    nextDialog([](QDialog& d) {
        type(d, "txtNombre", "fletes del norte");
        press(d, "c");
    });
    trigger("menuModificarTransportista");
    const QStringList empresas = itemsOf(control<QComboBox>("cboEmpresas"));
    EXPECT_TRUE(empresas.contains("FLETES DEL NORTE") && !empresas.contains("Fletes Norte")) << qPrintable(empresas.join(", "));
    // The exit picked keeps its carrier and vehicles.
    EXPECT_EQ(current("cboEmpresas"), "Transportes del Sur");
    EXPECT_EQ(current("cboCamiones"), "SBA1234");
    EXPECT_EQ(current("cboSemi"), "SBB4321");
}

// Containers typed at the gate: the list starts empty for the new type, an added one
// is ticked and written as a DUA writes it, and a wrong check digit is stored only
// when the operator says so.
TEST_P(IngresoALaVista, AContainerWithAWrongCheckDigitIsStoredOnlyWhenTheOperatorInsists) {
    findDua();
    clickRow("1");
    ASSERT_EQ(captions("listaCont"), QStringList{"MSCU1234566"});
    choose("cboTipoDoc", "Numeracion interna");
    EXPECT_TRUE(captions("listaCont").isEmpty());

    const auto typing = [](const char* numero) {
        return [numero](QDialog& d) {
            type(d, "txtNumero", numero);
            pick(d, "cboTamDesc", "40 pies");
            press(d, "OKBtn");
        };
    };
    nextDialog(typing("abcd1234567"));  // the digit is 0: asked, answered "No"
    click("btnNuevoContenedor");
    EXPECT_EQ(questions, QStringList{"El digito de control no coincide: para ABCD123456 corresponde 0. ¿Guardar igual?"});
    EXPECT_TRUE(rows("select id from contenedores where dua = 0").isEmpty());
    EXPECT_TRUE(captions("listaCont").isEmpty());

    zarpel::modal::proxima_respuesta(true);
    nextDialog(typing("abcd1234567"));
    click("btnNuevoContenedor");
    nextDialog(typing("CSQU3054383"));  // a right digit asks nothing
    click("btnNuevoContenedor");
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(rows("select numero from contenedores where dua = 0 order by id"),
              QStringList({"ABCD1234567", "CSQU3054383"}));
    auto* lista = control<QTreeView>("listaCont");
    ASSERT_EQ(zt::filas(lista), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(zt::marca(lista, i), Qt::Checked);

    choose("cboTipoDoc", "DUA");
    EXPECT_TRUE(captions("listaCont").isEmpty());
}

// The window opens inside the screen area the desktop leaves free, and every control
// fits on a 1024x768 screen (a frame and a panel take some of it).
TEST_P(IngresoALaVista, TheWindowFitsTheScreenAndA1024By768One) {
    openReadyWindow();
    const QRect libre = window->screen()->availableGeometry();
    EXPECT_TRUE(libre.contains(window->geometry())) << libre.width() << "x" << libre.height();
    const QSize minimo = window->minimumSizeHint();
    EXPECT_LE(minimo.width(), 1024 - 16) << minimo.width();
    EXPECT_LE(minimo.height(), 768 - 80) << minimo.height();
    if (libre.width() >= 1082 + 16 && libre.height() >= 600) {
        EXPECT_EQ(window->width(), 1082);
    }
}

// On a 1024x768 screen every column of the exits is in sight without scrolling sideways,
// its caption and its cells whole ("Fecha - Hora" last, with the date and the time); the
// answers, the containers and the documents to invoice scroll sideways for nothing neither.
TEST_P(IngresoALaVista, TheListsFitA1024By768ScreenWithoutScrollingSideways) {
    findDua();
    answerPrint();
    clickRow("1");
    ingresar();  // the movement's column has its "000001 ING"
    ASSERT_EQ(rows("select id from movimientos"), QStringList{"1"});
    window->resize(1024 - 16, 768 - 80);
    auto* lista = control<QTreeView>("lista");
    QTRY_COMPARE(window->size(), QSize(1024 - 16, 768 - 80));
    QTest::qWait(0);
    QHeaderView* cabecera = lista->header();
    QAbstractItemView* vista = lista;
    QStringList cortadas;
    for (int c = 0; c < cabecera->count(); ++c) {
        const int necesita = std::max(cabecera->sectionSizeHint(c), vista->sizeHintForColumn(c));
        if (cabecera->sectionSize(c) < necesita)
            cortadas << lista->model()->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_TRUE(cortadas.isEmpty()) << qPrintable(cortadas.join(", "));
    auto* paginas = control<QTabWidget>("paginas");
    struct Caso { const char* pagina; const char* lista; };
    for (const Caso c : {Caso{"tabIngreso", "lista"}, Caso{"tabIngreso", "respuestas"}, Caso{"tabIngreso", "listaCont"},
                         Caso{"tabAdministracion", "lisDocumentos"}}) {
        paginas->setCurrentWidget(control<QWidget>(c.pagina));
        QTest::qWait(0);
        auto* l = control<QTreeView>(c.lista);
        EXPECT_LE(l->header()->length(), l->viewport()->width()) << c.lista;
        EXPECT_FALSE(l->horizontalScrollBar()->isVisible()) << c.lista;
    }
}

// Ctrl+Tab goes to the next tab and Ctrl+Shift+Tab (Backtab as X11 sends it, or Tab)
// to the one before from every control of every tab, the lists included, round the ends.
TEST_P(IngresoALaVista, CtrlTabMovesBetweenTheTabsFromEveryControl) {
    findDua();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* paginas = control<QTabWidget>("paginas");
    const int n = paginas->count();
    ASSERT_GT(n, 1);
    struct Tecla { Qt::Key key; Qt::KeyboardModifiers mods; int paso; };
    const Tecla teclas[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
                            {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
                            {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, -1}};
    QStringList fallas;
    for (int i = 0; i < n; ++i) {
        paginas->setCurrentIndex(i);
        QWidget* pagina = paginas->widget(i);
        for (QWidget* w : pagina->findChildren<QWidget*>()) {
            if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(pagina)) continue;
            for (const Tecla& t : teclas) {
                paginas->setCurrentIndex(i);
                w->setFocus();
                QTest::keyClick(w, t.key, t.mods);
                // The cursor goes with it: what is typed next goes into the tab shown.
                QWidget* foco = QApplication::focusWidget();
                if (paginas->currentIndex() != (i + t.paso + n) % n || !foco || !paginas->currentWidget()->isAncestorOf(foco))
                    fallas << pagina->objectName() + "/" + w->objectName() + " " + QString::number(t.paso) + " -> " +
                                  (foco ? foco->objectName() : "nadie");
            }
        }
    }
    EXPECT_TRUE(fallas.isEmpty()) << qPrintable(fallas.join("\n"));
}

// From a scanned DUA to a registered truck with the keyboard alone: the scan (its
// Enter), three Tabs to the exits (the first one current), Enter to pick it, F12.
TEST_P(IngresoALaVista, AScannedDuaIsRegisteredInSixKeysWithoutTheMouse) {
    ASSERT_NO_FATAL_FAILURE(abroParaTeclas());
    auto* numero = control<QLineEdit>("txtNumero");
    QTRY_VERIFY(numero->hasFocus());
    int teclas = 0;
    const auto tecla = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        ++teclas;
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    QTest::keyClicks(numero, "123");  // what the scanner reads
    tecla(Qt::Key_Return);
    ASSERT_EQ(captions("lista"), QStringList({"1", "2", "3"}));
    // The number keeps the cursor, all of it selected: the next scan replaces it.
    EXPECT_TRUE(numero->hasFocus());
    EXPECT_EQ(numero->selectedText(), numero->text());
    for (int i = 0; i < 3; ++i) tecla(Qt::Key_Tab);
    ASSERT_TRUE(control<QTreeView>("lista")->hasFocus()) << qPrintable(QApplication::focusWidget()->objectName());
    tecla(Qt::Key_Return);
    EXPECT_EQ(current("cboCamiones"), "SBA1234");
    EXPECT_EQ(current("cboChoferes"), "Juan Gomez");
    answerPrint();
    tecla(Qt::Key_F12);
    EXPECT_EQ(rows("select ordinalDNA, estado from movimientos"), QStringList{"1|ING"});
    EXPECT_EQ(teclas, 6);
    EXPECT_TRUE(control<QPushButton>("OKBtn")->toolTip().contains("F12"));
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

// The Tab order from the exits reaches "Ingresar" in three steps, past the containers
// and the remarks; Ctrl+Enter registers from any field of the tab.
TEST_P(IngresoALaVista, TabGoesFromTheExitsToIngresarAndCtrlEnterRegistersFromAnyField) {
    findDua();
    clickRow("1");
    auto* lista = control<QTreeView>("lista");
    lista->setFocus();
    QStringList camino;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        camino << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(camino, QStringList({"listaCont", "observaciones", "OKBtn"}));
    answerPrint();
    control<QComboBox>("cboChoferes")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(rows("select ordinalDNA from movimientos"), QStringList{"1"});
}

// A truck that has not left is asked about before it is registered again, under any
// exit; "No", the answer Enter gives, stores nothing.
TEST_P(IngresoALaVista, ATruckStillInsideIsAskedAboutBeforeItIsRegisteredAgain) {
    findDua();
    control<QCheckBox>("chkSalidos")->click();  // every exit
    answerPrint();
    clickRow("2");
    ingresar();
    ASSERT_EQ(rows("select id, ordinalDNA, estado from movimientos"), QStringList{"1|2|ING"});
    EXPECT_TRUE(questions.isEmpty()) << qPrintable(questions.join("\n"));

    clickRow("3");  // the same truck SCD5678
    ingresar();
    const QString dua = "000123/" + QString::number(QDate::currentDate().year());
    EXPECT_EQ(questions, QStringList{"El camion SCD5678 ya esta adentro: movimiento 000001 (ING) del DUA " + dua +
                                     ". ¿Ingresar igual?"});
    EXPECT_EQ(rows("select ordinalDNA from movimientos"), QStringList{"2"});
    EXPECT_EQ(statusLine(), "Ingreso no registrado: el camion SCD5678 ya esta adentro (movimiento 000001)");
    EXPECT_TRUE(receivedTrips().size() == 1);

    // Once it is out, nobody asks.
    exec("update movimientos set estado='FIN' where id=1");
    questions.clear();
    answerPrint();
    ingresar();
    EXPECT_TRUE(questions.isEmpty()) << qPrintable(questions.join("\n"));
    EXPECT_EQ(rows("select ordinalDNA from movimientos order by id"), QStringList({"2", "3"}));
}

// The status line is the window's one line for every tab and no menu wipes it; a
// trip sent again from the movement list refreshes the answers the entry tab shows.
TEST_P(IngresoALaVista, TheStatusLineTellsEachTabsOutcomeAndARetransmissionRefreshesTheAnswers) {
    setup.relayTrustsCompany = false;
    findDua();
    clickRow("1");
    ingresar();
    ASSERT_EQ(rows("select estado from movimientos"), QStringList{"PEN"});
    auto* respuestas = control<QTreeView>("respuestas");
    ASSERT_FALSE(zt::captions(respuestas).isEmpty());
    const QString rechazo = zt::texto(respuestas, 0);
    EXPECT_TRUE(statusLine().contains("queda PEN")) << qPrintable(statusLine());

    setup.relayTrustsCompany = true;
    sandbox.reset();
    startSandbox();
    auto* paginas = control<QTabWidget>("paginas");
    paginas->setCurrentWidget(control<QWidget>("TabMovimientos"));
    QTest::mouseClick(control<QToolButton>("SpeedButton1"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->findChild<TabMovimientos*>()->buscando(); }));
    auto* lista = control<QTreeView>("listaMovimientos");
    ASSERT_EQ(zt::captions(lista).size(), 1);
    zt::selecciono(lista, 0);
    answerPrint();
    auto* reenvio = control<QAction>("RetransmitirDNA1");
    ASSERT_TRUE(reenvio->isEnabled());
    reenvio->trigger();
    ASSERT_EQ(rows("select estado from movimientos"), QStringList{"ING"});
    EXPECT_TRUE(statusLine().startsWith("DNA acepto el viaje del movimiento 000001")) << qPrintable(statusLine());
    ASSERT_FALSE(zt::captions(respuestas).isEmpty());
    EXPECT_NE(zt::texto(respuestas, 0), rechazo);
    // Back at the entry, the exit says where its truck stands now.
    paginas->setCurrentWidget(control<QWidget>("tabIngreso"));
    auto* salidas = control<QTreeView>("lista")->model();
    EXPECT_EQ(salidas->index(0, salidas->columnCount() - 1).data().toString(), "000001 ING");

    // The menu's passing texts leave the line as it is.
    const QString linea = statusLine();
    auto* archivo = control<QMenu>("mnuArchivo");
    QTest::keyClick(window.get(), Qt::Key_F10);
    QTRY_VERIFY(archivo->isVisible());
    QTest::keyClick(archivo, Qt::Key_Down);
    archivo->close();
    EXPECT_EQ(statusLine(), linea);
}

// A plate is kept one way: trimmed, upper case, inner blanks folded, whoever gives it.
TEST_P(IngresoALaVista, APlateTypedLooselyIsTheKnownTruckAndABlankOneIsRefused) {
    DuaXml dua = threeExits();
    dua.movimientos[1].tractor = "scd5678";
    dua.movimientos[2].tractor = "   ";
    findDua(dua);
    control<QCheckBox>("chkSalidos")->click();
    answerPrint();
    clickRow("2");
    ingresar();
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(rows("select ordinalDNA, matriculaCamion from movimientos"), QStringList{"2|11"});
    EXPECT_EQ(text("select count(*) from camiones where upper(trim(matricula)) = 'SCD5678'"), "1");

    clickRow("3");
    ingresar();
    EXPECT_EQ(errors, QStringList{"Falta seleccionar Camion"});
    EXPECT_EQ(rows("select ordinalDNA from movimientos"), QStringList{"2"});
}


// The movement keeps the driver who drove the truck in: a reprint after the truck's
// driver changed still names him.
TEST_P(IngresoALaVista, TheMovementKeepsItsDriverAndTheReprintNamesHim) {
    findDua();
    answerPrint();
    clickRow("1");
    choose("cboChoferes", "Pedro Silva");
    ingresar();
    ASSERT_EQ(rows("select id, idChofer from movimientos"), QStringList{"1|6"});
    EXPECT_TRUE(pdfText(printedPdf).contains("Pedro Silva")) << qPrintable(pdfText(printedPdf));

    exec("update camiones set chofer = 4 where id = 9");  // Juan Gomez drives it now
    auto* paginas = control<QTabWidget>("paginas");
    paginas->setCurrentWidget(control<QWidget>("TabMovimientos"));
    QTest::mouseClick(control<QToolButton>("SpeedButton1"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->findChild<TabMovimientos*>()->buscando(); }));
    auto* lista = control<QTreeView>("listaMovimientos");
    ASSERT_EQ(zt::captions(lista).size(), 1);
    zt::selecciono(lista, 0);
    QFile::remove(printedPdf);
    answerPrint();
    control<QAction>("ImprimirVoucher1")->trigger();
    const QString reimpreso = pdfText(printedPdf);
    EXPECT_TRUE(reimpreso.contains("Pedro Silva")) << qPrintable(reimpreso);
    EXPECT_FALSE(reimpreso.contains("Juan Gomez")) << qPrintable(reimpreso);
    // The reprint proposes the movement's own PDF, as the first print did.
    ASSERT_EQ(printTexts.size(), 2);
    EXPECT_EQ(printTexts.at(1), printTexts.at(0));
    EXPECT_TRUE(printTexts.at(1).endsWith("/voucher000001.pdf")) << qPrintable(printTexts.at(1));
}

// At QT_SCALE_FACTOR=1.5 a 1024x768 screen is 683x512: every tab fits it (the form
// scrolls) and the number shows whole; under a dark palette the operations tab
// paints its fields in the palette's colours. ZARPEL_CAPTURAS=<folder> keeps the pictures.
TEST_P(IngresoALaVista, EveryTabFitsAScaledSmallScreenAndReadsUnderADarkPalette) {
    findDua();
    answerPrint();
    clickRow("1");
    ingresar();
    ASSERT_EQ(rows("select id from movimientos"), QStringList{"1"});
    const QSize minimo = window->minimumSizeHint();
    EXPECT_LE(minimo.width(), 1024 * 2 / 3 - 16) << minimo.width();
    EXPECT_LE(minimo.height(), 768 * 2 / 3 - 40) << minimo.height();
    window->resize(1024 * 2 / 3 - 16, 768 * 2 / 3 - 40);
    auto* numero = control<QLineEdit>("txtNumero");
    numero->setText("100236");
    QTest::qWait(0);
    EXPECT_GE(numero->width(), numero->fontMetrics().horizontalAdvance("100236") + 8) << numero->width();
    auto* paginas = control<QTabWidget>("paginas");
    for (int i = 0; i < paginas->count(); ++i) {
        paginas->setCurrentIndex(i);
        capture("escala_" + paginas->currentWidget()->objectName());
    }

    const QPalette antes = QApplication::palette();
    QPalette oscuro;
    oscuro.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    oscuro.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    oscuro.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    oscuro.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    oscuro.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    oscuro.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    oscuro.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    QApplication::setPalette(oscuro);
    QTest::qWait(50);  // the palette reaches the widgets by posted events
    window->resize(1024 - 16, 768 - 80);
    paginas->setCurrentWidget(control<QWidget>("tabOperaciones"));
    auto* codigo = control<QLineEdit>("txtCodVerificacion");
    QTest::keyClicks(codigo, "1");
    QTest::keyClick(codigo, Qt::Key_Return);
    auto* despachante = control<QLabel>("despachante");
    ASSERT_FALSE(despachante->text().isEmpty());
    const QImage campo = despachante->grab().toImage();
    EXPECT_LT(campo.pixelColor(1, campo.height() / 2).lightness(), 128);
    auto* operacion = control<QLabel>("operacionMovimiento");
    EXPECT_GT(operacion->palette().color(operacion->foregroundRole()).lightness(), 128);
    capture("oscuro_operacion");
    // The invoice's green line reads on the dark background too.
    paginas->setCurrentWidget(control<QWidget>("tabAdministracion"));
    auto* factura = control<QLabel>("lineaAdministracion");
    EXPECT_GT(factura->palette().color(factura->foregroundRole()).lightness(), 128);
    paginas->setCurrentWidget(control<QWidget>("tabIngreso"));
    capture("oscuro_ingreso");
    QApplication::setPalette(antes);
}

// Every field's label and every button with a caption has its Alt key, none taken twice
// on one tab (nor the menu's), and the label's key puts the cursor in its field.
TEST_P(IngresoALaVista, EveryLabelAndButtonOfEachTabHasItsOwnAltKey) {
    findDua();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const auto tecla = [](const QString& texto) -> QChar {
        for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
            if (texto[i] != '&') continue;
            if (texto[i + 1] != '&') return texto[i + 1].toLower();
            ++i;
        }
        return {};
    };
    auto* paginas = control<QTabWidget>("paginas");
    for (int i = 0; i < paginas->count(); ++i) {
        paginas->setCurrentIndex(i);
        QWidget* pagina = paginas->currentWidget();
        SCOPED_TRACE(qPrintable(pagina->objectName()));
        QMap<QChar, QString> tomadas{{QChar('a'), "mnuArchivo"}};
        const auto tomo = [&](QWidget* w, const QString& texto) {
            const QChar c = tecla(texto);
            EXPECT_FALSE(c.isNull()) << qPrintable(w->objectName() + ": " + texto);
            if (c.isNull()) return;
            EXPECT_FALSE(tomadas.contains(c)) << qPrintable(w->objectName() + " and " + tomadas.value(c) + ": Alt+" + c);
            tomadas.insert(c, w->objectName());
        };
        for (QLabel* etiqueta : pagina->findChildren<QLabel*>()) {
            if (!etiqueta->buddy() || !etiqueta->isVisibleTo(pagina)) continue;
            tomo(etiqueta, etiqueta->text());
            QWidget* campo = etiqueta->buddy();
            const QChar c = tecla(etiqueta->text());
            if (c.isNull() || !campo->isEnabled()) continue;
            window->setFocus();
            QTest::keyClick(window.get(), c.toLatin1(), Qt::AltModifier);
            EXPECT_TRUE(campo->hasFocus() || campo->isAncestorOf(QApplication::focusWidget()))
                << qPrintable(etiqueta->objectName() + " -> " +
                              (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "nothing"));
        }
        for (QAbstractButton* boton : pagina->findChildren<QAbstractButton*>()) {
            if (qobject_cast<QToolButton*>(boton) || boton->text().isEmpty() || !boton->isVisibleTo(pagina)) continue;
            tomo(boton, boton->text());
        }
    }
}

// An exit the DUA has not let out of the port is asked about before it is registered.
TEST_P(IngresoALaVista, AnExitNotYetOutOfThePortIsAskedAboutFirst) {
    DuaXml dua = threeExits();
    dua.movimientos[1].estado = "PEN";
    findDua(dua);
    control<QCheckBox>("chkSalidos")->click();  // every exit
    clickRow("2");
    ingresar();
    const QString dua_ = "000123/" + QString::number(QDate::currentDate().year());
    EXPECT_EQ(questions, QStringList{"La salida 2 del DUA " + dua_ + " no salio del puerto segun el DUA (estado PEN). "
                                     "¿Ingresar igual?"});
    EXPECT_TRUE(rows("select id from movimientos").isEmpty());
    EXPECT_EQ(statusLine(), "Ingreso no registrado: la salida 2 no salio del puerto");
    questions.clear();
    zarpel::modal::proxima_respuesta(true);
    answerPrint();
    ingresar();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(rows("select ordinalDNA from movimientos"), QStringList{"2"});
}


// The exits say which trucks are in ("000001 ING", empty for none), also after a step
// recorded elsewhere; the same DUA scanned again keeps the list's order and the exit
// picked, so the keys from it reach every exit as they did before the scan.
TEST_P(IngresoALaVista, TheExitsSayWhichTrucksAreInAndTheSameDuaScannedAgainKeepsTheExitPicked) {
    ASSERT_NO_FATAL_FAILURE(abroParaTeclas());
    auto* numero = control<QLineEdit>("txtNumero");
    QTRY_VERIFY(numero->hasFocus());
    auto* lista = control<QTreeView>("lista");
    const auto tecla = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    const auto escaneo = [&] {
        QTest::keyClicks(QApplication::focusWidget(), "123");
        tecla(Qt::Key_Return);
        for (int i = 0; i < 3; ++i) tecla(Qt::Key_Tab);
    };
    const auto movimientos = [lista] {
        QStringList out;
        const int columna = lista->model()->columnCount() - 1;
        EXPECT_EQ(lista->model()->headerData(columna, Qt::Horizontal).toString(), "Movimiento");
        for (int fila = 0; fila < lista->model()->rowCount(); ++fila)
            out << lista->model()->index(fila, columna).data().toString();
        return out;
    };
    const auto elegida = [lista]() -> QString {
        const QModelIndex i = lista->currentIndex();
        if (!i.isValid() || !lista->selectionModel()->isRowSelected(i.row(), {})) return "<none>";
        return i.siblingAtColumn(0).data().toString();
    };

    escaneo();
    ASSERT_TRUE(lista->hasFocus());
    EXPECT_EQ(movimientos(), QStringList({"", "", ""}));
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);
    ASSERT_EQ(elegida(), "2");
    answerPrint();
    tecla(Qt::Key_F12);
    ASSERT_EQ(rows("select ordinalDNA, estado from movimientos"), QStringList{"2|ING"});
    EXPECT_EQ(movimientos(), QStringList({"", "000001 ING", ""}));

    ASSERT_TRUE(numero->hasFocus());
    escaneo();
    EXPECT_EQ(captions("lista"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(movimientos(), QStringList({"", "000001 ING", ""}));
    ASSERT_TRUE(lista->hasFocus());
    EXPECT_EQ(elegida(), "2");
    EXPECT_EQ(current("cboCamiones"), "SCD5678");
    EXPECT_EQ(current("cboSemi"), "SCZ0001");
    tecla(Qt::Key_Up);
    tecla(Qt::Key_Return);
    EXPECT_EQ(elegida(), "1");
    EXPECT_EQ(current("cboCamiones"), "SBA1234");

    // Another workstation starts the verification: the tab says so when it is shown again.
    exec("update movimientos set estado = 'VER' where id = 1");
    auto* paginas = control<QTabWidget>("paginas");
    for (const char* pagina : {"tabOperaciones", "tabIngreso"})
        QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {},
                          paginas->tabBar()->tabRect(paginas->indexOf(control<QWidget>(pagina))).center());
    EXPECT_EQ(movimientos(), QStringList({"", "000001 VER", ""}));
    EXPECT_EQ(elegida(), "1");
    capture("ingreso_salidas_con_movimiento");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}


ZT_BOTH_ENGINES(IngresoALaVista);

}  // namespace
