// The entry tab on the real window: the DUA search, the planned exit picked,
// and the registration of the truck with the customs answer and the voucher.
#include "window_fixture.h"
#include "bandeja_ventana.h"
#include "vista_lista.h"

#include "closed_port.h"
#include "iconos.h"
#include "folders.h"
#include "registry.h"
#include "settings.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"

#include <QDate>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

namespace {

class Ingreso : public WindowTest {
protected:
    void search(const QString& numero) {
        auto* txtNumero = control<QLineEdit>("txtNumero");
        txtNumero->clear();
        QTest::keyClicks(txtNumero, numero);
        QTest::mouseClick(control<QPushButton>("btnBuscar"), Qt::LeftButton);
    }
    void clickRow(const QString& list, const QString& caption) {
        auto* tree = control<QTreeView>(list);
        const int fila = zt::fila_de(tree, caption);
        ASSERT_GE(fila, 0) << qPrintable(caption);
        zt::clic(tree, fila);
    }
    void ingresar() { QTest::mouseClick(control<QPushButton>("OKBtn"), Qt::LeftButton); }
    QString current(const QString& combo) { return control<QComboBox>(combo)->currentText(); }
    // The document's planned exit 1 leaves with SBA1234 and its semi-trailer SBB4321,
    // both of "Transportes del Sur", the truck driven by Juan Gomez.
    void addTransport() {
        exec("insert into tiposDeCamiones (id, descripcion, tipo, activo) values (1, 'Camion', 1, 1)");
        exec("insert into tiposDeCamiones (id, descripcion, tipo, activo) values (2, 'Semirremolque', 2, 1)");
        exec("insert into transportistas (id, nombre, activo) values (3, 'Transportes del Sur', 1)");
        exec("insert into transportistas (id, nombre, activo) values (5, 'Fletes Norte', 1)");
        exec("insert into choferes (id, nombre, activo) values (4, 'Juan Gomez', 1)");
        exec("insert into camiones (id, matricula, chofer, tipo, empresa, activo) values (9, 'SBA1234', 4, 1, 3, 1)");
        exec("insert into camiones (id, matricula, chofer, tipo, empresa, activo) values (10, 'SBB4321', 0, 2, 3, 1)");
    }
    // A window with DUA 000123 of this year found and its planned exit 1 picked.
    void pickExit(const DuaXml& dua = DuaXml{}) {
        addTransport();
        serveDua("000123", QDate::currentDate().year(), dua);
        openWindow();
        search("123");
        control<QCheckBox>("chkSalidos")->setChecked(false);
        control<QCheckBox>("chkSalidos")->clicked();
        clickRow("lista", "1");
    }
    QStringList vouchersLeft() { return QDir(voucherDir()).entryList({"voucher*.rtf"}); }
    QString answerRows() {
        QStringList out;
        auto* tree = control<QTreeView>("respuestas");
        for (int i = 0; i < zt::filas(tree); ++i) {
            const qint64 icon = zt::celda(tree, i).data(Qt::DecorationRole).value<QIcon>().cacheKey();
            const QString mark = icon == zarpel::imagen(0).cacheKey()   ? "tick"
                                 : icon == zarpel::imagen(1).cacheKey() ? "prohibido"
                                                                        : "-";
            out << mark + " " + zt::texto(tree, i);
        }
        return out.join("\n");
    }
    QStringList captions(const QString& list) {
        QStringList out;
        out = zt::captions(control<QTreeView>(list));
        return out;
    }
};

TEST_P(Ingreso, StartsOnTheEntryTabWithTheDuaTypeAndTheCurrentYear) {
    openWindow();
    ASSERT_NE(window->puesto(), nullptr) << qPrintable(window->fallo_arranque());
    EXPECT_EQ(window->windowTitle(), "Movimientos en Zarpel");
    auto* paginas = control<QTabWidget>("paginas");
    EXPECT_EQ(paginas->currentWidget()->objectName(), "tabIngreso");
    EXPECT_EQ(control<QComboBox>("cboTipoDoc")->currentText(), "DUA");
    EXPECT_EQ(control<QLineEdit>("txtAno")->text(), QDate::currentDate().toString("yyyy"));
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

TEST_P(Ingreso, ASearchZeroFillsTheNumberAndListsThePlannedExits) {
    serveDua("000123", QDate::currentDate().year(), DuaXml{});
    openWindow();
    search("123");
    EXPECT_EQ(control<QLineEdit>("txtViaje")->text(), "MSC2447S");
    control<QCheckBox>("chkSalidos")->click();
    EXPECT_EQ(captions("lista"), QStringList({"1", "2"}));
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

TEST_P(Ingreso, ASearchRefusesAMissingOrWrongNumberAndCanBeRunAgain) {
    openWindow();
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"", "Falta ingresar el numero del DUA"},
        {"0", "Numero de DUA Incorrecto"},
        {"-5", "Numero de DUA Incorrecto"},
        {"abc", "Numero de DUA Incorrecto"},
        {"x5", "Numero de DUA Incorrecto"},
    };
    for (const auto& c : cases) {
        errors.clear();
        search(c.typed);
        EXPECT_EQ(errors, QStringList{c.message}) << c.typed;
        EXPECT_TRUE(control<QPushButton>("btnBuscar")->isEnabled()) << c.typed;
        EXPECT_TRUE(control<QLineEdit>("txtNumero")->hasFocus()) << c.typed;
    }
    EXPECT_TRUE(rows("select id from documentos").isEmpty());
}

// The stored DUA's key is taken before its download: a download that fails must not
// leave the document found.
TEST_P(Ingreso, AFailedDownloadOfAStoredDuaLeavesNoDocumentFound) {
    serveDua("000123", QDate::currentDate().year(), DuaXml{});
    openWindow();
    search("123");
    ASSERT_GT(zt::filas(control<QTreeView>("lista")), 0);
    const int closed = zt::closed_port();
    salvo_registro("RELAYHOST", "http://127.0.0.1:" + QString::number(closed));
    search("123");
    EXPECT_EQ(errors, QStringList{QString("No se pudo descargar el DUA 000123/%1. Intente nuevamente (http://127.0.0.1:%2: "
                                          "conexion rechazada: nada atiende en ese puerto)")
                                      .arg(QDate::currentDate().year())
                                      .arg(closed)});
    EXPECT_EQ(zt::filas(control<QTreeView>("lista")), 0);  // no exit of it to pick
    EXPECT_TRUE(control<QPushButton>("btnBuscar")->isEnabled());
    EXPECT_EQ(rows("select numero from documentos"), QStringList{"000123"});
}

TEST_P(Ingreso, TheListOfExitsIsFilteredAgainWithoutADownload) {
    DuaXml dua;
    dua.movimientos[1].estado = "PEN";
    serveDua("000012", QDate::currentDate().year(), dua);
    openWindow();
    search("12a");  // read as 12
    EXPECT_EQ(captions("lista"), QStringList({"1"}));
    QFile::remove(env->path("dua") + "/000012-" + QString::number(QDate::currentDate().year()) + ".xml");
    QTest::mouseClick(control<QCheckBox>("chkSalidos"), Qt::LeftButton);
    EXPECT_EQ(captions("lista"), QStringList({"1", "2"}));
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

TEST_P(Ingreso, APlannedExitSelectsItsTransportOrShowsABarePlate) {
    DuaXml dua;
    dua.movimientos[1].tractor = "ZZZ9999";
    pickExit(dua);
    EXPECT_EQ(current("cboEmpresas"), "Transportes del Sur");
    EXPECT_EQ(current("cboCamiones"), "SBA1234");
    EXPECT_EQ(current("cboSemi"), "SBB4321");
    EXPECT_EQ(captions("listaCont"), QStringList{"MSCU1234566"});
    EXPECT_EQ(zt::marca(control<QTreeView>("listaCont"), 0), Qt::Checked);

    // The driver comes with the truck chosen; a bare plate must not keep it.
    control<QComboBox>("cboCamiones")->activated(0);
    EXPECT_EQ(current("cboChoferes"), "Juan Gomez");
    clickRow("lista", "2");
    EXPECT_EQ(control<QComboBox>("cboEmpresas")->currentIndex(), -1);
    EXPECT_EQ(current("cboCamiones"), "ZZZ9999");
    EXPECT_EQ(control<QComboBox>("cboCamiones")->currentData().toInt(), 0);
    control<QComboBox>("cboCamiones")->activated(control<QComboBox>("cboCamiones")->currentIndex());
    EXPECT_EQ(control<QComboBox>("cboChoferes")->currentIndex(), -1);
}

TEST_P(Ingreso, AnAcceptedTripEndsInIngWithTheCustomsNumberAndPrintsTheVoucherOnce) {
    answerPrint();
    pickExit();
    control<QLineEdit>("observaciones")->setText("SIN NOVEDAD");
    ingresar();
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(rows("select estado, ordinalentrada, matriculaCamion, matriculaZorra, ordinalDNA, tipoMercaderia, "
                   "observacion from movimientos"),
              QStringList{"ING|4501|9|10|1|1|SIN NOVEDAD"});
    EXPECT_EQ(answerRows(), "tick Viaje registrado");
    EXPECT_EQ(printDialogs, 1);
    EXPECT_TRUE(QFile::exists(printedPdf));
    EXPECT_EQ(vouchersLeft(), QStringList{"voucherzarpel.rtf"});
    EXPECT_EQ(rows("select idMovimiento from contenedores where numero = 'MSCU1234566'"), QStringList{"1"});
    EXPECT_TRUE(control<QPushButton>("OKBtn")->isEnabled());
    EXPECT_TRUE(control<QLineEdit>("txtNumero")->hasFocus());
    // The picture of the README: ZARPEL_CAPTURA=docs/ventana_ingreso.png
    if (qEnvironmentVariableIsSet("ZARPEL_CAPTURA")) window->grab().save(qEnvironmentVariable("ZARPEL_CAPTURA"));
}

TEST_P(Ingreso, ARefusedTripStaysPendingAndIsTakenUpByTheNextEntryButAnAcceptedOneIsNot) {
    setup.relayTrustsCompany = false;
    pickExit();
    ingresar();
    EXPECT_EQ(rows("select id, estado from movimientos"), QStringList{"1|PEN"});
    EXPECT_TRUE(answerRows().startsWith("prohibido ")) << qPrintable(answerRows());
    EXPECT_EQ(printDialogs, 0);

    ingresar();  // the same exit again: the pending movement is reused and its trip sent again
    EXPECT_EQ(rows("select id, estado from movimientos"), QStringList{"1|PEN"});
    EXPECT_EQ(receivedTrips().size(), 2);

    exec("update movimientos set estado = 'ING' where id = 1");
    errors.clear();
    ingresar();
    EXPECT_EQ(errors, QStringList{"El movimiento 000001 de esta salida ya fue registrado (ING) por otro puesto: no se vuelve a ingresar"});
    EXPECT_EQ(rows("select id, estado from movimientos"), QStringList{"1|ING"});
    EXPECT_EQ(receivedTrips().size(), 2);
}

// The relay reads the trip and closes the connection without answering, on the host
// and port of the DUA download. Each click sends the trip once, whatever connection the
// transport kept from the download or from the trip before; the movement stays pending.
TEST_P(Ingreso, ATripWhoseAnswerIsLostGoesOutOncePerClickAndStaysPending) {
    setup.relayTrustsCompany = false;
    const auto relay = relayThatDrops(1);  // the first trip is refused, the next ones lose their answer
    pickExit();
    ingresar();
    ASSERT_EQ(relay->uploads().size(), 1u);
    EXPECT_TRUE(answerRows().startsWith("prohibido ")) << qPrintable(answerRows());

    ingresar();
    EXPECT_EQ(relay->uploads().size(), 2u);
    EXPECT_EQ(answerRows(), "- No se pudo obtener respuesta desde DNA");
    EXPECT_EQ(rows("select id, estado from movimientos"), QStringList{"1|PEN"});
    EXPECT_EQ(printDialogs, 0);
    EXPECT_TRUE(control<QPushButton>("OKBtn")->isEnabled());
}

TEST_P(Ingreso, AFirstTripWhoseAnswerIsLostGoesOutOnce) {
    const auto relay = relayThatDrops();
    pickExit();
    ingresar();
    EXPECT_EQ(relay->uploads().size(), 1u);
    EXPECT_EQ(answerRows(), "- No se pudo obtener respuesta desde DNA");
    EXPECT_EQ(rows("select id, estado from movimientos"), QStringList{"1|PEN"});
}

// A trip that went out without an answer may be registered at customs: the next
// "Ingresar" of that exit asks first, sends nothing on "No" (the default), and
// sends it once more on "Si".
// The exit whose trip went out without answer is not registered again: it may be at
// customs already. Its resend, from Movimientos, asks first.
TEST_P(Ingreso, AnEntryWhoseTripWentOutWithoutAnswerIsNotRegisteredAgain) {
    const auto relay = relayThatDrops();
    pickExit();
    ingresar();
    ASSERT_EQ(relay->uploads().size(), 1u);
    ASSERT_TRUE(questions.isEmpty()) << qPrintable(questions.join('\n'));

    errors.clear();
    ingresar();
    EXPECT_TRUE(questions.isEmpty()) << qPrintable(questions.join('\n'));
    EXPECT_EQ(errors, QStringList{"El movimiento 000001 de esta salida ya fue registrado (PEN) por otro puesto: "
                                  "no se vuelve a ingresar"});
    EXPECT_EQ(relay->uploads().size(), 1u);
    EXPECT_EQ(rows("select id, estado from movimientos"), QStringList{"1|PEN"});
}

TEST_P(Ingreso, AnUntickedContainerIsNeitherAttachedNorReported) {
    DuaXml dua;
    dua.contenedores[1].ordinalSalida = "1";
    pickExit(dua);
    auto* lista = control<QTreeView>("listaCont");
    ASSERT_EQ(zt::filas(lista), 2);
    zt::marco(lista, zt::fila_de(lista, "TGHU5551235"), Qt::Unchecked);
    ingresar();
    EXPECT_EQ(rows("select numero, idMovimiento from contenedores order by numero"),
              QStringList({"MSCU1234566|1", "TGHU5551235|0"}));
    ASSERT_EQ(receivedTrips().size(), 1);
    EXPECT_TRUE(receivedTrips().first().contains("<ContenedorCodigo>MSCU1234566</ContenedorCodigo>"));
    EXPECT_FALSE(receivedTrips().first().contains("TGHU5551235"));
}

TEST_P(Ingreso, ABarePlateBecomesANewTruckOfNoCarrier) {
    DuaXml dua;
    dua.movimientos[0].tractor = "NUE0001";
    dua.movimientos[0].semi = "";
    pickExit(dua);
    ingresar();
    EXPECT_EQ(rows("select matricula, tipo, empresa, activo from camiones where matricula = 'NUE0001'"),
              QStringList{"NUE0001|1|0|1"});
    EXPECT_EQ(text("select c.matricula from movimientos m, camiones c where m.matriculaCamion = c.id"), "NUE0001");
}

TEST_P(Ingreso, NoTripGoesOutWithoutATruckOrWithoutTheCompanyCertificate) {
    pickExit();
    control<QComboBox>("cboCamiones")->setCurrentIndex(-1);
    ingresar();
    EXPECT_EQ(errors, QStringList{"Falta seleccionar Camion"});
    EXPECT_TRUE(rows("select id from movimientos").isEmpty());

    errors.clear();
    salvo_registro("CERT210000000012", "Otra Empresa");
    clickRow("lista", "1");
    ingresar();
    EXPECT_EQ(errors, QStringList{"No se encontro certificado Digital de Otra Empresa"});
    EXPECT_EQ(rows("select estado from movimientos"), QStringList{"PEN"});
    EXPECT_TRUE(receivedTrips().isEmpty());

    // The certificate is looked up again at the next entry, and found.
    errors.clear();
    salvo_registro("CERT210000000012", kCompanyName);
    ingresar();
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(rows("select estado from movimientos"), QStringList{"ING"});
}

// A certificate without its private key does not count as loaded: the next entry looks again.
TEST_P(Ingreso, ACertificateWithoutItsKeyIsLookedUpAgainAtTheNextEntry) {
    const QString store = zarpel::data_dir() + "/certs/MY";
    QProcess openssl;
    openssl.start("openssl", {"pkcs12", "-in", store + "/empresa.p12", "-nokeys", "-passin", "pass:", "-out",
                              store + "/a_sin_clave.pem"});
    ASSERT_TRUE(openssl.waitForFinished(-1) && openssl.exitCode() == 0) << openssl.readAllStandardError().toStdString();
    QFile::rename(store + "/empresa.p12", env->path("empresa.p12"));
    pickExit();
    ingresar();
    EXPECT_EQ(errors, QStringList{"Certificado no tiene clave privada"});
    EXPECT_EQ(rows("select estado from movimientos"), QStringList{"PEN"});
    EXPECT_TRUE(receivedTrips().isEmpty());

    errors.clear();
    QFile::rename(env->path("empresa.p12"), store + "/empresa.p12");
    ingresar();
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(rows("select estado from movimientos"), QStringList{"ING"});
}

// A truck under a document the gate numbers itself: no customs trip, the movement
// enters "ING" with its voucher and the next document gets the next number.
TEST_P(Ingreso, AnEntryUnderAnInternalDocumentNeedsAClientAndSendsNoTrip) {
    answerPrint();
    addTransport();
    exec("insert into clientes (id, nombre, direccion, tipoDoc, numDoc, activo) "
         "values (8, 'Barraca Oeste', 'Ruta 1 km 20', 2, '217700110015', 1)");
    openWindow();
    auto* tipo = control<QComboBox>("cboTipoDoc");
    tipo->setCurrentIndex(tipo->findText("Numeracion interna"));
    tipo->activated(tipo->currentIndex());
    EXPECT_FALSE(control<QPushButton>("btnBuscar")->isEnabled());
    EXPECT_TRUE(control<QLineEdit>("txtNumero")->isReadOnly());
    const QString numero = control<QLineEdit>("txtNumero")->text();
    EXPECT_EQ(numero, "1");

    auto* empresas = control<QComboBox>("cboEmpresas");
    empresas->setCurrentIndex(empresas->findText("Transportes del Sur"));
    empresas->activated(empresas->currentIndex());
    EXPECT_EQ(control<QComboBox>("cboCamiones")->count(), 1);
    control<QComboBox>("cboCamiones")->setCurrentIndex(0);
    ingresar();
    EXPECT_EQ(errors, QStringList{"Falta seleccionar Cliente"});
    EXPECT_TRUE(rows("select id from movimientos").isEmpty());

    errors.clear();
    auto* clientes = control<QComboBox>("cboCliente");
    clientes->setCurrentIndex(clientes->findText("Barraca Oeste"));
    clientes->activated(clientes->currentIndex());
    EXPECT_EQ(control<QLineEdit>("txtDireccion")->text(), "Ruta 1 km 20");
    ingresar();
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(rows("select tipo, numero, codCliente from documentos"), QStringList{"1|1|8"});
    EXPECT_EQ(rows("select estado, ordinalDNA, matriculaCamion from movimientos"), QStringList{"ING|1|9"});
    EXPECT_TRUE(receivedTrips().isEmpty());
    EXPECT_EQ(printDialogs, 1);
    EXPECT_EQ(control<QLineEdit>("txtNumero")->text(), "2");
}

// With the relay away the truck is registered and its trip waits: no error box, the
// answer row and the status bar say so, and the window's outbox sends it once the
// relay answers again, listing its voucher to print.
TEST_P(Ingreso, ATripThatCouldNotLeaveWaitsAndTheWindowSendsItWhenTheRelayAnswers) {
    pickExit();
    const int cerrado = zt::closed_port();
    salvo_registro("RELAYHOST", QStringLiteral("http://127.0.0.1:%1").arg(cerrado));
    ingresar();
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    EXPECT_EQ(rows("select estado from movimientos"), QStringList{"PEN"});
    EXPECT_EQ(answerRows(), "- No se pudo conectar con DNA");
    EXPECT_EQ(zt::texto(control<QTreeView>("respuestas"), 0, 1),
              QStringLiteral("El viaje no salio (127.0.0.1:%1: conexion rechazada)").arg(cerrado));
    EXPECT_TRUE(control<QLabel>("lblEstado")->text().contains("el viaje no salio; se enviara cuando DNA responda"))
        << qPrintable(control<QLabel>("lblEstado")->text());
    auto* linea = control<QLabel>("lblBandejaDna");
    EXPECT_TRUE(linea->text().startsWith("DNA sin conexion desde " + QTime::currentTime().toString("HH:mm").left(3)))
        << qPrintable(linea->text());
    EXPECT_TRUE(linea->text().contains(": 1 viajes en espera (proximo intento en 0:")) << qPrintable(linea->text());

    salvo_registro("RELAYHOST", QStringLiteral("http://127.0.0.1:%1").arg(sandbox->port()));
    auto* bandeja = window->findChild<BandejaVentana*>();
    ASSERT_NE(bandeja, nullptr);
    bandeja->turno(QDateTime::currentDateTime().addSecs(31));
    EXPECT_EQ(receivedTrips().size(), 1);
    EXPECT_EQ(rows("select estado, ordinalentrada from movimientos"), QStringList{"ING|4501"});
    EXPECT_EQ(linea->text(), "Aceptados por DNA, voucher por imprimir: 000001");
    bandeja->turno(QDateTime::currentDateTime().addSecs(400));
    EXPECT_EQ(receivedTrips().size(), 1);
}

ZT_BOTH_ENGINES(Ingreso);

class Arranque : public WindowTest {};

TEST_P(Arranque, AMissingDataSourceIsNamedAndNothingCanBeUsed) {
    openWindow(AliasBases{"no_existe", env->dsn("ze1920"), "WS"});
    EXPECT_EQ(window->puesto(), nullptr);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith("No se pudo abrir la base de datos \"no_existe\"")) << qPrintable(errors.first());
    EXPECT_TRUE(errors.first().contains("zarpelctl check"));
    // A workstation without the data source at all is offered the demo.
    EXPECT_TRUE(errors.first().contains("no esta definido")) << qPrintable(errors.first());
    EXPECT_TRUE(errors.first().contains("ejecute en una terminal: zarpelctl demo")) << qPrintable(errors.first());
    EXPECT_FALSE(control<QTabWidget>("paginas")->isEnabled());
}

// A deposit database without the table where the gate keeps its schema update number:
// the start stops with the reason in a message, it does not bring the program down.
TEST_P(Arranque, ASchemaUpdateTheDatabasesRefuseIsNamedAndNothingCanBeUsed) {
    zt::TwoDatabaseTest::exec(depo.get(), {"DROP TABLE CONFIG01"});
    openWindow();
    EXPECT_EQ(window->puesto(), nullptr);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith("No se pudieron aplicar las actualizaciones de las bases")) << qPrintable(errors.first());
    EXPECT_TRUE(errors.first().contains("CONFIG01")) << qPrintable(errors.first());
    EXPECT_TRUE(errors.first().contains("zarpelctl check"));
    EXPECT_FALSE(control<QTabWidget>("paginas")->isEnabled());
}

// A new gate has no company RUT nor deposit code: once the window shows, it says so and
// opens Archivo > Configuracion (F4) before the first entry.
TEST_P(Arranque, ANewGateAsksForTheCompanyBeforeTheFirstEntry) {
    exec("update configuracion set rut = '', codDepo = '' where 1=1");
    QStringList dialogos;
    zarpel::modal::proximo_dialogo([&](QDialog& d) { dialogos << d.objectName(); });
    openWindow();
    QTRY_COMPARE(dialogos, QStringList{"TfrmConfiguracion"});
    ASSERT_EQ(informations.size(), 1);
    EXPECT_TRUE(informations.first().startsWith("Este puesto todavia no tiene el RUT de la empresa ni el codigo del deposito"))
        << qPrintable(informations.first());
}

TEST_P(Arranque, ASettingsFileThatCannotBeReadWholeIsNamedAndNothingCanBeUsed) {
    startSandbox();
    QFile settings(zarpel::registry_file_path());
    ASSERT_TRUE(settings.open(QIODevice::Append));
    settings.write("\"RELAYHOST\"=\"http://relay.dep");  // cut while being written by hand
    settings.close();
    openWindow();
    EXPECT_EQ(window->puesto(), nullptr);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith("No se puede leer la configuracion del puesto en " +
                                          zarpel::registry_file_path() + ": la linea "))
        << qPrintable(errors.first());
    EXPECT_TRUE(errors.first().contains("tiene un valor cortado")) << qPrintable(errors.first());
    EXPECT_TRUE(errors.first().contains("zarpelctl check"));
    EXPECT_FALSE(control<QTabWidget>("paginas")->isEnabled());
}

// Without a workstation there are no commands: the operator sees the four tabs and
// the menu as they are designed, all disabled.
TEST_P(Arranque, AFailedStartShowsTheTabsAndTheMenuDisabled) {
    openWindow(AliasBases{env->dsn("zarpel"), "no_existe", "WS"});
    EXPECT_EQ(window->puesto(), nullptr);
    EXPECT_EQ(errors.size(), 1);
    auto* paginas = control<QTabWidget>("paginas");
    QStringList captions;
    for (int i = 0; i < paginas->count(); ++i) captions << paginas->tabText(i);
    EXPECT_EQ(captions, (QStringList{"Ingreso Zarpel", "Operacion", "Movimientos", "Administracion"}));
    EXPECT_FALSE(paginas->isEnabled());
    EXPECT_NE(paginas->widget(0)->findChild<QPushButton*>("btnBuscar"), nullptr) << "the entry form shows";
    auto* archivo = control<QMenu>("mnuArchivo");
    EXPECT_FALSE(archivo->isEnabled());
    EXPECT_FALSE(archivo->menuAction()->isEnabled());
    // Nor does the configuration's shortcut reach a command.
    window->activateWindow();
    QTest::keyClick(window.get(), Qt::Key_F4);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(reports.empty());
}

TEST_P(Arranque, AWorkstationWithEveryTabOffShowsNoTabButSaysWhatToDo) {
    setup.tabs = false;
    openWindow();
    auto* paginas = control<QTabWidget>("paginas");
    for (int i = 0; i < paginas->count(); ++i) EXPECT_FALSE(paginas->isTabVisible(i)) << i;
    EXPECT_TRUE(control<QLabel>("lblSinPestanas")->isVisible());
}


INSTANTIATE_TEST_SUITE_P(Engines, Arranque, ::testing::Values(zt::Engine::SQLite),
                         [](const auto& info) { return zt::engine_name(info.param).toStdString(); });

}  // namespace
