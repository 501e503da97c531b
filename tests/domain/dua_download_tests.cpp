// Downloading a DUA from the sandbox's DUA service into the gate database.
#include "actualizaciones.h"
#include "auditoria.h"
#include "closed_port.h"
#include "dropping_relay.h"
#include "https_client.h"
#include "dua_fixture.h"

#include <QDate>

namespace {
// Compared with the whole message, so the wording must match the program's text exactly.
const QString kOtroDeposito = "El Dua esta asignado a otro deposito";
}  // namespace

// Adds nothing to its base; it gives these tests a suite name of their own. The usual order in a
// test is serve() to set the answer, download() to run it, and then checks on errors, doc and the
// tables.
class DuaDownload : public DuaTest {};

TEST_P(DuaDownload, AFirstDownloadStoresBrokerImporterDocumentPlannedMovementsAndContainers) {
    serve("100234", 2024, DuaXml{});
    (void)download("100234", 2024);
    // Checked first and fatally, so that a refused download reports its own message instead of a
    // row of empty tables.
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    ASSERT_GT(doc->id, 0);
    const QString id = QString::number(doc->id);

    EXPECT_EQ(rows("select nombre, tipoDoc, numDoc, codDespa, activo from despachantes"),
              QStringList({"Garcia y Asociados|2|213344550019|1204|1"}));
    EXPECT_EQ(rows("select nombre, direccion, tipoDoc, numDoc, activo from clientes"),
              QStringList({"Importadora del Este SA|Rambla 25 de Agosto 312|2|214455660018|1"}));
    // The importer and broker columns hold row keys, not customs codes, so the expected text reads
    // those keys from the two tables. Each table has a single row here.
    EXPECT_EQ(rows("select numero, tipo, ano, numeroDeViaje, codCliente, codDespa, verificador, marcas, descripcion, "
                   "fechaNum from documentos"),
              QStringList({"100234|19|2024|MSC2447S|" + text("select id from clientes") + "|" +
                           text("select id from despachantes") + "|Rodriguez, Ana|IDE 1-1180|Repuestos|20241104"}));
    // Compared as numbers, so the way an engine writes decimals as text does not matter.
    EXPECT_DOUBLE_EQ(text("select totBultos from documentos").toDouble(), 1180);
    EXPECT_DOUBLE_EQ(text("select totNeto from documentos").toDouble(), 38250.5);
    EXPECT_DOUBLE_EQ(text("select totBruto from documentos").toDouble(), 41020.75);
    // The empty field is the second seal, which this answer does not give, and the closing 0 is a
    // container not yet tied to a movement.
    EXPECT_EQ(rows("select dua, numero, pre1, pre2, tamano, OrdinalSalida, idMovimiento from contenedores order by id"),
              QStringList({id + "|MSCU1234566|ML4471220||40|1|0", id + "|TGHU5551235|ML4471222||20|2|0"}));
    // The first exit has a semi-trailer and no trailer and the second the reverse, so swapped
    // plate columns would show. A time given as 09:15 is stored with its seconds.
    EXPECT_EQ(rows("select idDocumento, ordinal, matriculaCamion, matriculaZorra, matriculaSemi, tipo, estado, fecha, "
                   "hora from movimientosDua order by ordinal"),
              QStringList({id + "|1|SBA1234||SBB4321|S|SAL|20241105|09:15:00",
                           id + "|2|SCD5678|SCZ0001||S|SAL|20241105|14:30:00"}));
    // The entity holds the DUA as downloaded, for the gate entry to list.
    EXPECT_EQ(doc->viaje, "MSC2447S");
    EXPECT_EQ(doc->MovimientosDua.Count(), 2);
    EXPECT_EQ(doc->Contenedores.Count(), 2);
}

// The later answer drops one container, repeats one and adds one, and replaces both planned exits
// with another.
TEST_P(DuaDownload, ASecondDownloadUpdatesTheSameDocumentAndKeepsItsInvoiceAndStockMovement) {
    serve("100234", 2024, DuaXml{});
    (void)download("100234", 2024);
    const int id = doc->id;
    // Written straight to the table because the service's answer carries neither value. A save
    // that overwrote the whole row with the downloaded entity would lose both.
    exec("update documentos set factura = 'A-001234', MovimientoDepo = 4711 where id = " + QString::number(id));

    DuaXml changed;
    changed.viaje = "MSC2451S";
    changed.contenedores = {{"TGHU5551235", "ML4471222", "20", "2"}, {"SEGU2155660", "ML4471299", "40", "3"}};
    changed.movimientos = {{"STP2207", "", "STP2291", "S", "PEN", "3", "2024-11-06", "08:00"}};
    serve("100234", 2024, changed);
    (void)download("100234", 2024);

    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    // The document was found again by its number and year and kept its key.
    EXPECT_EQ(doc->id, id);
    EXPECT_EQ(rows("select id, numeroDeViaje, factura from documentos"),
              QStringList({QString::number(id) + "|MSC2451S|A-001234"}));
    EXPECT_DOUBLE_EQ(text("select MovimientoDepo from documentos").toDouble(), 4711);
    // The container missing from the second answer stays, and the repeated one is not stored
    // twice.
    EXPECT_EQ(rows("select numero from contenedores order by id"),
              QStringList({"MSCU1234566", "TGHU5551235", "SEGU2155660"}));
    EXPECT_EQ(rows("select ordinal, matriculaCamion, estado from movimientosDua"), QStringList({"3|STP2207|PEN"}));
    // The fourth count is the containers, three after the merge, and the fifth the planned
    // movements, one after the replacement.
    EXPECT_EQ(stored(), "1 1 1 3 1");
}

// A search of a DUA the gate holds as the service gives it writes nothing (no audit row,
// the planned exits keep their keys); one the service changed is stored as before.
TEST_P(DuaDownload, ASearchOfAnUnchangedDuaWritesNothingAndAChangedOneIsStored) {
    Actualizaciones act(gate.get(), depo.get());
    act.actualizar();
    // Attached before the first download, so that the writes of that download are part of the
    // count taken below as the baseline.
    gate->audito(std::make_unique<Auditoria>(*gate, Autor{"puesto1", "operador", "zarpel", "1.0"}));
    serve("100234", 2024, DuaXml{});
    (void)download("100234", 2024);
    const QString auditadas = text("select count(*) from auditoria");
    // Deleting and reinserting identical movements would give the same contents under new keys, so
    // the keys are what reveals a needless rewrite.
    const QStringList claves = rows("select id from movimientosDua order by id");
    ASSERT_EQ(claves.size(), 2);

    (void)download("100234", 2024);
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(text("select count(*) from auditoria"), auditadas);
    EXPECT_EQ(rows("select id from movimientosDua order by id"), claves);
    // Skipping the writes must not skip filling the entity: the planned exits are still there for
    // the gate to list.
    EXPECT_EQ(doc->MovimientosDua.Count(), 2);

    // Only the second truck plate differs, SCD5679 instead of SCD5678. One changed field in one
    // movement is enough to make the download store again.
    DuaXml changed;
    changed.movimientos = {{"SBA1234", "", "SBB4321", "S", "SAL", "1", "2024-11-05", "09:15"},
                           {"SCD5679", "SCZ0001", "", "S", "SAL", "2", "2024-11-05", "14:30"}};
    serve("100234", 2024, changed);
    (void)download("100234", 2024);
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(rows("select matriculaCamion from movimientosDua order by ordinal"), QStringList({"SBA1234", "SCD5679"}));
    EXPECT_GT(text("select count(*) from auditoria").toInt(), auditadas.toInt());
}

// Every refusal shows its message and stores nothing at all.
TEST_P(DuaDownload, AnAnswerTheGateCannotUseIsRefusedBeforeAnythingIsStored) {
    // A case either alters the default DUA through change or replaces the whole answer through
    // answerText. An empty change is tested before it is called, since calling an empty
    // std::function throws.
    struct Case {
        const char* name;
        std::function<void(DuaXml&)> change;
        QString answerText;  // replaces the XML when set
        // Left empty, the loop configures "1920".
        QString codDepo;     // the configured deposit, when the case needs another
        QString message;
    };
    const QString incompleta = "La respuesta del servicio de DUA no trae \"%1\". El DUA no se guardo";
    // The limits are probed just past their edge: 256 characters for a column of 255, 121 for 120
    // and 21 for 20. The container number is an 11-character one written twice, which makes 22.
    // "zf01" against "ZF01" shows that the deposit comparison is case-sensitive, and the nested
    // answer opens 40 elements against a limit of 32.
    const Case cases[] = {
        {"other deposit", [](DuaXml& d) { d.depDest = "1830"; }, {}, {}, kOtroDeposito},
        {"deposit differing in case", [](DuaXml& d) { d.depDest = "zf01"; }, {}, "ZF01", kOtroDeposito},
        {"no importer", [](DuaXml& d) { d.conImportador = false; }, {}, {}, incompleta.arg("Importador")},
        {"no containers", [](DuaXml& d) { d.conContenedores = false; }, {}, {}, incompleta.arg("Contenedores")},
        {"no movements", [](DuaXml& d) { d.conMovimientos = false; }, {}, {}, incompleta.arg("Movimientos")},
        {"not XML", {}, "<html><body>Servicio en mantenimiento", {},
         "La respuesta del servicio de DUA no es un XML valido. Intente nuevamente (" + server->url() +
             ": la respuesta no es XML: <html><body>Servicio en mantenimiento)"},
        {"nested deeper than any answer", {}, "<DatosDua>" + QString("<a>").repeated(40) + "</DatosDua>", {},
         "La respuesta del servicio de DUA anida elementos a mas de 32 niveles, mas de los que puede tener una "
         "respuesta real: no se lee"},
        // Longer than its column: refused alike on every engine, naming the field and its length.
        {"marks longer than their column", [](DuaXml& d) { d.marcas = QString(256, 'M'); }, {}, {},
         "DUA 100234/2024, Marcas: admite hasta 255 caracteres y trae 256; el DUA no se guardo"},
        {"an importer's name longer than its column", [](DuaXml& d) { d.impNombre = QString(121, 'I'); }, {}, {},
         "DUA 100234/2024, Importador: admite hasta 120 caracteres y trae 121; el DUA no se guardo"},
        {"a container number longer than its column",
         [](DuaXml& d) { d.contenedores[1].numero = "TGHU5551235TGHU5551235"; }, {}, {},
         "DUA 100234/2024, Contenedor TGHU5551235TGHU5551235: admite hasta 20 caracteres y trae 22; "
         "el DUA no se guardo"},
        {"a plate longer than its column", [](DuaXml& d) { d.movimientos[0].tractor = QString(21, 'S'); }, {}, {},
         "DUA 100234/2024, Camion de la salida 1: admite hasta 20 caracteres y trae 21; el DUA no se guardo"},
        {"a tab inside a container number", [](DuaXml& d) { d.contenedores[0].numero = "MSCU\t1234566"; }, {}, {},
         "DUA 100234/2024, Contenedor MSCU\t1234566: tiene un caracter de control; el DUA no se guardo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("update configuracion set codDepo = '" + (c.codDepo.isEmpty() ? QString("1920") : c.codDepo) +
             "' where 1=1");
        configuracion = Configuraciones(gate.get()).cargo();
        // If the deposit had not been stored, a case could be refused for the wrong deposit
        // instead of for its own reason.
        ASSERT_EQ(configuracion.codDepo, c.codDepo.isEmpty() ? QString("1920") : c.codDepo);
        // Built again after the configuration is reloaded, so that the download works with this
        // case's deposit.
        makeDownload();
        DuaXml dua;
        if (c.change) c.change(dua);
        serve("100234", 2024, c.answerText.isEmpty() ? dua.toXml() : c.answerText);
        // Messages accumulate, and the check below expects exactly one.
        errors.clear();
        (void)download("100234", 2024);
        EXPECT_EQ(errors, QStringList({c.message})) << qPrintable(errors.join("\n"));
        // The tables are not emptied between cases, so a row left by one case would also fail the
        // cases after it.
        EXPECT_EQ(stored(), "0 0 0 0 0");
        EXPECT_EQ(doc->id, 0);
    }
}

// Blanks and control characters around a container number, also Unicode ones, are not
// part of it: the container is stored by its number and matches the one at the gate.
TEST_P(DuaDownload, BlanksAndControlCharactersAroundAContainerNumberAreTakenOff) {
    DuaXml dua;
    // A no-break space in front and a tab and line feed behind; the second container has them the
    // other way round. These are trimmed, whereas a tab in the middle of the number makes the
    // download refuse the DUA.
    dua.contenedores[0].numero = QString(QChar(0x00A0)) + "MSCU1234566\t\n";
    dua.contenedores[1].numero = " TGHU5551235" + QString(QChar(0x00A0));
    serve("100234", 2024, dua);
    (void)download("100234", 2024);
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(rows("select numero from contenedores order by id"), QStringList({"MSCU1234566", "TGHU5551235"}));
}

// A download that fails names the DUA, then where and why: each cause comes from a
// loopback fault of its own, and nothing is stored.
TEST_P(DuaDownload, AFailedDownloadNamesTheDuaTheServiceAndTheCause) {
    const QString sandbox = server->url();
    // The text after the last colon, which is the port as long as the address ends with it.
    const QString port = sandbox.section(':', -1);
    const int closed = zt::closed_port();
    const zt::SilentListener silent;
    // Answers every request with 501 and a text body. The expected cause quotes that body in
    // brackets, without its line feed.
    zt::DroppingRelay notImplemented([](const zt::RawRequest&) { return zt::RawAnswer{501, "text/plain", "Not Implemented\n"}; },
                                     zt::DroppingRelay::none());
    // Each case varies the service address, the DUA number, or both, and gives the start of the
    // cause expected in the message.
    struct Case {
        const char* name;
        QString relayHost;
        QString dua;
        QString cause;  // after "No se pudo descargar el DUA .... Intente nuevamente ("
    };
    // Only the first case has a bad DUA number; the others ask for a valid one at a faulty
    // address. For the wrong path the message still begins with the address without "/otro". For
    // the empty host it quotes the address as it was put together, with a single slash after
    // "http:".
    const Case cases[] = {
        {"not a DUA number", sandbox, "12/34", sandbox + ": el servicio respondio 400"},
        {"wrong path", sandbox + "/otro", "100234", sandbox + ": el servicio respondio 404"},
        {"HTTP 501", notImplemented.url(), "100234", notImplemented.url() + ": el servicio respondio 501 (Not Implemented)"},
        {"closed port", QString("http://127.0.0.1:%1").arg(closed), "100234",
         QString("http://127.0.0.1:%1: conexion rechazada: nada atiende en ese puerto").arg(closed)},
        {"unknown host", "http://no-existe.invalid:8642", "100234",
         "http://no-existe.invalid:8642: no se encuentra el servidor no-existe.invalid (nombre no resuelto): revise el "
         "nombre y el DNS"},
        {"https on an http port", "https://127.0.0.1:" + port, "100234",
         "https://127.0.0.1:" + port + ": la conexion segura fue rechazada: revise si el servicio es http:// o https:// y su certificado"},
        {"misspelt scheme", "htp://127.0.0.1:" + port, "100234",
         "htp://127.0.0.1:" + port + ": la direccion no es http:// ni https://"},
        {"empty host", "http://", "100234", "http:/ws/wszarpeldua.exe/datosdua: la direccion no nombra un servidor"},
        {"no answer", silent.url(""), "100234", silent.url("") + ": sin respuesta en 1 s"},
    };
    // A good answer is in place, so a failure can only come from the address or number of the
    // case.
    serve("100234", 2024, DuaXml{});
    // Shortens the client's waits so that the listener that never answers does not hold up the
    // test. The setting belongs to the class and not to one client, so it outlasts this loop and
    // is given 0 afterwards.
    THttpsClient::acorto_esperas_para_prueba(400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The download object is not rebuilt here, so each download has to pick up the address now
        // in the settings.
        salvo_registro("RELAYHOST", c.relayHost);
        errors.clear();
        (void)download(c.dua, 2024);
        // Fatal on failure, because first() must not be called on an empty list.
        ASSERT_EQ(errors.size(), 1);
        const QString head = "No se pudo descargar el DUA " + c.dua + "/2024. Intente nuevamente (";
        EXPECT_TRUE(errors.first().startsWith(head + c.cause)) << qPrintable(errors.first());
        // Together with the check on the beginning this fixes both ends of the message and leaves
        // room for further detail before the closing bracket.
        EXPECT_TRUE(errors.first().endsWith(")")) << qPrintable(errors.first());
        EXPECT_EQ(stored(), "0 0 0 0 0");
    }
    THttpsClient::acorto_esperas_para_prueba(0);
}

// A DUA the service does not know is an ordinary result and not a failure. No message appears, so
// the untouched entity, with id 0 and no voyage, is what shows that nothing was found.
TEST_P(DuaDownload, ADuaTheServiceDoesNotHaveEndsSilently) {
    (void)download("999999", 2024);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(doc->viaje, "");
    EXPECT_EQ(doc->id, 0);
    EXPECT_EQ(stored(), "0 0 0 0 0");
}

TEST_P(DuaDownload, PlannedDateWithOrWithoutDashesAndTimeOfDayOrMidnight) {
    // The date is accepted in both forms and stored without dashes. A time that is empty, not a
    // time at all or out of range, such as 25:99, becomes midnight and does not cause the DUA to
    // be refused.
    const struct {
        const char* fecha;
        const char* hora;
        const char* stored;
    } cases[] = {
        {"2024-11-05", "14:30", "20241105|14:30:00"},
        {"20241105", "14:30", "20241105|14:30:00"},
        {"2024-11-05", "14:30:15", "20241105|14:30:15"},
        {"20241105", "", "20241105|00:00:00"},
        {"2024-11-05", "a las dos", "20241105|00:00:00"},
        {"2024-11-05", "25:99", "20241105|00:00:00"},
    };
    DuaXml dua;
    dua.movimientos.clear();
    // Counts up from 1 through the table, so that sorting the stored rows by ordinal returns them
    // in the order of the cases.
    int ordinal = 0;
    for (const auto& c : cases)
        dua.movimientos.push_back({"SBA1234", "", "SBB4321", "S", "SAL", QString::number(++ordinal), c.fecha, c.hora});
    serve("100234", 2024, dua);
    (void)download("100234", 2024);
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    const QStringList got = rows("select fecha, hora from movimientosDua order by ordinal");
    // Fatal on failure, because the loop reads one stored row for each case by index.
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(got[static_cast<int>(i)], cases[i].stored) << cases[i].fecha << " " << cases[i].hora;
    // The entity must hold the same moment as the table; position 0 is the first case, 14:30.
    const QDateTime halfPastTwo(QDate(2024, 11, 5), QTime(14, 30));
    EXPECT_DOUBLE_EQ(doc->MovimientosDua.Get_Item(0).fechahora, zarpel::to_tdatetime(halfPastTwo));
}

TEST_P(DuaDownload, NumberFieldsReadTheirLeadingNumber) {
    DuaXml dua;
    // Leading blanks are skipped and reading stops at the first character that cannot belong to
    // the number. So this gives 12.5, "sin dato" gives 0, and "1.5e3kg" gives 1500 because the
    // exponent is read too.
    dua.totBultos = " 12.5 bultos";
    dua.totNeto = "sin dato";
    dua.totBruto = "1.5e3kg";
    dua.tipoDocDespachante = "2-RUT";
    dua.impTipo = " 2 ";
    // Whole numbers follow the same rule: "40HC" is stored as size 40 and "2a" as ordinal 2, just
    // as "3 bis" below becomes 3.
    dua.contenedores = {{"MSCU1234566", "ML4471220", "40HC", "2a"}};
    dua.movimientos = {{"SBA1234", "", "SBB4321", "S", "SAL", "3 bis", "20241105", "10:00"}};
    serve("100234", 2024, dua);
    (void)download("100234", 2024);
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_DOUBLE_EQ(text("select totBultos from documentos").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(text("select totNeto from documentos").toDouble(), 0);
    EXPECT_DOUBLE_EQ(text("select totBruto from documentos").toDouble(), 1500);
    EXPECT_EQ(text("select tipoDoc from despachantes"), "2");
    EXPECT_EQ(text("select tipoDoc from clientes"), "2");
    EXPECT_EQ(text("select tamano, OrdinalSalida from contenedores"), "40|2");
    EXPECT_EQ(text("select ordinal from movimientosDua"), "3");
}

TEST_P(DuaDownload, ABrokerIsFoundEvenWhenInactiveButAnInactiveImporterIsStoredAgain) {
    // An inactive broker with the same document number as the one in the answer but another name
    // and code. Finding it means the download updates row 5 and does not add a second broker.
    exec("insert into despachantes (id, nombre, tipoDoc, numDoc, codDespa, activo) "
         "values (5, 'Viejo nombre', 2, '213344550019', '0001', 0)");
    // The importer is set up the same way, but here only an active row counts as a match, so this
    // one must stay as it is.
    exec("insert into clientes (id, nombre, direccion, tipoDoc, numDoc, activo) "
         "values (9, 'Importadora vieja', 'Otra calle', 2, '214455660018', 0)");
    serve("100234", 2024, DuaXml{});
    (void)download("100234", 2024);
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(rows("select id, nombre, codDespa from despachantes"), QStringList({"5|Garcia y Asociados|1204"}));
    // The new key is not known beforehand, so it is read from the only active row. Had the old
    // importer been reactivated instead, this would give 9.
    const QString nuevo = text("select id from clientes where activo = 1");
    EXPECT_NE(nuevo, "9");
    EXPECT_EQ(rows("select id, nombre, activo from clientes order by id"),
              QStringList({"9|Importadora vieja|0", nuevo + "|Importadora del Este SA|1"}));
    // The document points to the broker by row key 5, not by the customs code 1204.
    EXPECT_EQ(text("select codDespa, codCliente from documentos"), "5|" + nuevo);
}

// Lists that are present but empty are accepted, unlike an answer that lacks the list altogether,
// which is refused as incomplete.
TEST_P(DuaDownload, AnAnswerWithEmptyListsStoresTheDocumentAlone) {
    DuaXml dua;
    dua.contenedores.clear();
    dua.movimientos.clear();
    serve("100234", 2024, dua);
    (void)download("100234", 2024);
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(stored(), "1 1 1 0 0");
}

TEST_P(DuaDownload, WhileTheTraceSwitchIsOnTheAnswerIsSavedBeforeItIsRead) {
    const QString traceDir = env->path("cache/Velmora/temp");
    // The answer names a deposit other than the configured one and has no importer, so it cannot
    // be stored. The trace must be written all the same, since a refused answer is the one worth
    // looking at.
    serve("100234", 2024, "<DatosDua><NroViaje>V-TRAZA</NroViaje><DepDest>1830</DepDest></DatosDua>");
    (void)download("100234", 2024);
    EXPECT_FALSE(QFile::exists(traceDir + "/despazarpel.xml"));

    QDir().mkpath(traceDir);
    // Opening the file for writing creates it, and its presence alone is the switch; nothing is
    // written into it. The temporary QFile closes it at the end of the statement.
    QFile(traceDir + "/ws.dat").open(QIODevice::WriteOnly);
    (void)download("100234", 2024);
    QFile trace(traceDir + "/despazarpel.xml");
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_TRUE(trace.readAll().contains("<NroViaje>V-TRAZA</NroViaje><DepDest>1830</DepDest>"));
}

// Without this instantiation none of the TEST_P bodies above would run.
ZT_BOTH_ENGINES(DuaDownload);
