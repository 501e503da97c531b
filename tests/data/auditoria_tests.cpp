// The audit trail under the query object: what each write leaves, that the rows stand
// or fall with the write, and that the auditor's check names every tampering.
#include "actualizaciones.h"
#include "auditoria.h"
#include "historial.h"
#include "registry.h"
#include "settings.h"
#include "data_fixture.h"
#include "transaccion.h"
#include "verificacion_auditoria.h"

#include <QDir>
#include <QFile>
#include <functional>


class AuditoriaTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Actualizaciones act(gate.get(), depo.get());
        act.actualizar();
        ASSERT_EQ(act.ult_act(), Actualizaciones::kUltimoPaso);
        gate->audito(std::make_unique<Auditoria>(*gate, Autor{"puesto1", "operador", "zarpel", "1.0"}));
    }

    std::vector<FilaAuditoria> trail() { return leo_auditoria(*gate->odbc()); }
    QStringList findings() { return verifico_auditoria(*gate->odbc()); }
    // Tampering goes around the program: a connection of its own, without the trail.
    void byHand(const QString& sql) {
        auto other = open("zarpel");
        exec(other.get(), {sql});
    }

    // A truck registered the way the program does it: the key first, then its values.
    void registerTruck() {
        AccionAuditada accion(*gate, "ingreso");
        Transaccion t(*gate);
        exec(gate.get(), {"insert into camiones (id) values (7)"});
        exec(gate.get(), {"update camiones set matricula = 'SBA1234', empresa = 2, activo = 1", "where id = 7"});
        exec(gate.get(), {"insert into movimientos (id, IdDocumento, matriculaCamion, estado) values (12, 3, 7, 'PEN')"});
        t.confirmo();
    }
};

TEST_P(AuditoriaTest, EachWriteLeavesWhoWhatAndTheRowBeforeAndAfterChainedByHash) {
    registerTruck();
    exec(gate.get(), {"update movimientos set estado = 'ING'", "where id = 12 and estado = 'PEN'"});
    exec(gate.get(), {"update movimientos set estado = 'ING'", "where id = 12"});  // changes nothing: no row
    exec(gate.get(), {"delete from movimientos", "where id = 12"});

    const auto rows = trail();
    ASSERT_EQ(rows.size(), 5u);
    const struct {
        const char* accion;
        const char* tabla;
        const char* registro;
        const char* cambios;
    } expected[] = {
        {"ingreso", "camiones", "7", R"({"id":[null,"7"]})"},
        {"ingreso", "camiones", "7", R"({"activo":[null,"1"],"empresa":[null,"2"],"matricula":[null,"SBA1234"]})"},
        {"ingreso", "movimientos", "12", R"({"estado":[null,"PEN"],"id":[null,"12"],"iddocumento":[null,"3"],"matriculacamion":[null,"7"]})"},
        {"movimiento modificado", "movimientos", "12", R"({"estado":["PEN","ING"]})"},
        {"movimiento baja", "movimientos", "12", R"({"estado":["ING",null],"id":["12",null],"iddocumento":["3",null],"matriculacamion":["7",null]})"},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const FilaAuditoria& r = rows[i];
        EXPECT_EQ(r.numero, static_cast<long long>(i + 1));
        EXPECT_EQ(r.accion, expected[i].accion) << i;
        EXPECT_EQ(r.tabla, expected[i].tabla) << i;
        EXPECT_EQ(r.registro, expected[i].registro) << i;
        // Only what changed shows; a column that stays NULL does not.
        EXPECT_EQ(r.cambios.toStdString(), expected[i].cambios) << i;
        EXPECT_EQ(r.host, "puesto1");
        EXPECT_EQ(r.usuario, "operador");
        EXPECT_EQ(r.programa, "zarpel");
        EXPECT_TRUE(r.fecha.endsWith('Z') && r.fecha.size() == 24) << qPrintable(r.fecha);
        EXPECT_EQ(r.hash, r.hash_calculado());
        EXPECT_EQ(r.anterior, i == 0 ? QString() : rows[i - 1].hash);
    }
    EXPECT_TRUE(findings().isEmpty()) << qPrintable(findings().join("\n"));
}

TEST_P(AuditoriaTest, TheRowsStandOrFallWithTheWrite) {
    {
        Transaccion t(*gate);
        exec(gate.get(), {"insert into camiones (id) values (8)"});
        // not confirmed: the truck and its audit row go together
    }
    EXPECT_EQ(scalar(gate.get(), "select count(*) from auditoria"), 0);
    EXPECT_EQ(scalar(gate.get(), "select count(*) from camiones where id = 8"), 0);

    // A refused write tolerated under a savepoint leaves no row, and the unit goes on.
    exec(gate.get(), {"insert into camiones (id) values (9)"});
    {
        Transaccion t(*gate);
        {
            PuntoDeRetorno punto(*gate);
            EXPECT_ANY_THROW(exec(gate.get(), {"insert into camiones (id) values (9)"}));
        }
        {
            PuntoDeRetorno deshecho(*gate);
            exec(gate.get(), {"insert into camiones (id) values (11)"});  // undone, row and audit alike
        }
        exec(gate.get(), {"insert into camiones (id) values (10)"});
        t.confirmo();
    }
    EXPECT_EQ(scalar(gate.get(), "select count(*) from camiones where id = 11"), 0);
    QStringList registros;
    for (const auto& r : trail()) registros << r.registro;
    EXPECT_EQ(registros, QStringList({"9", "10"}));
    EXPECT_TRUE(findings().isEmpty()) << qPrintable(findings().join("\n"));
}

TEST_P(AuditoriaTest, EveryTamperingIsNamed) {
    const struct {
        const char* what;
        QStringList sql;
        const char* finding;
    } cases[] = {
        {"a movement's state", {"update movimientos set estado = 'FIN' where id = 12"},
         "movimientos 12: estado es 'FIN' y la auditoria dice 'ING' (fila 5)"},
        {"a truck's carrier", {"update camiones set empresa = 5 where id = 7"},
         "camiones 7: empresa es '5' y la auditoria dice '2' (fila 2)"},
        {"a movement removed", {"delete from movimientos where id = 12"},
         "movimientos 12 ya no existe y la auditoria lo tiene (fila 5)"},
        {"a document's stock movement number", {"update documentos set MovimientoDepo = 4711.5 where id = 3"},
         "documentos 3: movimientodepo es '4711.5' y la auditoria dice '0' (fila 4)"},
        {"an audit row changed", {"update auditoria set accion = 'otra' where numero = 2"},
         "Auditoria: la fila 2 fue modificada (su hash no corresponde a su contenido)"},
        {"an audit row removed", {"delete from auditoria where numero = 3"}, "Auditoria: falta la fila 3"},
        {"two audit rows swapped",
         {"update auditoria set numero = 100 where numero = 2", "update auditoria set numero = 2 where numero = 3",
          "update auditoria set numero = 3 where numero = 100"},
         "Auditoria: la fila 2 no sigue a la fila 1"},
        {"the last audit row removed", {"delete from auditoria where numero = 5"},
         "movimientos 12: estado es 'ING' y la auditoria dice 'PEN' (fila 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(gate.get(), {"delete from auditoria where 1=1"});  // not audited: the trail's own table
        byHand("delete from camiones where 1=1");
        byHand("delete from movimientos where 1=1");
        byHand("delete from documentos where 1=1");
        registerTruck();
        exec(gate.get(), {"insert into documentos (id, numero, MovimientoDepo) values (3, '000123', 0)"});
        exec(gate.get(), {"update movimientos set estado = 'ING'", "where id = 12"});
        ASSERT_TRUE(findings().isEmpty()) << qPrintable(findings().join("\n"));
        for (const QString& sql : c.sql) byHand(sql);
        EXPECT_TRUE(findings().contains(c.finding)) << qPrintable(findings().join("\n"));
    }
}

// Within a unit the trail knows the rows it wrote and reads them no more; what it says of
// each write must still be what the database held before and after it, through savepoints
// undone, rows removed and written again, and columns the table fills by default.
TEST_P(AuditoriaTest, LaterWritesOfAUnitSeeWhatItsEarlierOnesLeft) {
    const struct {
        const char* sql;
        const char* cambios;  // of the write's one audit row; empty: none
    } unit[] = {
        {"insert into despachantes (id) values (5)", R"({"id":[null,"5"]})"},
        // activo comes from the column's default, not NULL
        {"update despachantes set nombre = 'Ana', activo = 0 where id = 5", R"({"activo":["1","0"],"nombre":[null,"Ana"]})"},
        {"insert into movimientos (id) values (12)", R"({"id":[null,"12"]})"},
        {"update movimientos set estado = 'PEN', matriculaCamion = 7 where id = 12",
         R"({"estado":[null,"PEN"],"matriculacamion":[null,"7"]})"},
        {"update movimientos set estado = 'ING' where id = 12 and estado = 'PEN'", R"({"estado":["PEN","ING"]})"},
        {"update movimientos set estado = 'SAL' where id = 12 and estado = 'PEN'", ""},  // no row any more
        {"update movimientos set observacion = 'x' where matriculaCamion = 7", R"({"observacion":[null,"x"]})"},
        {"update movimientos set estado = 'FIN' where id in (12, 13)", R"({"estado":["ING","FIN"]})"},
        {"update movimientos set estado = estado where id = 12", ""},  // takes the row's lock only
        {"savepoint", ""},  // a write undone under a savepoint
        {"update movimientos set estado = 'SAL', observacion = 'y' where id = 12", R"({"estado":["FIN","SAL"],"observacion":["x","y"]})"},
        {"delete from movimientos where id = 12",
         R"({"estado":["SAL",null],"id":["12",null],"matriculacamion":["7",null],"observacion":["y",null]})"},
        {"insert into movimientos (id, estado) values (12, 'NEW')", R"({"estado":[null,"NEW"],"id":[null,"12"]})"},
        {"update movimientos set estado = 'ING' where id = 12", R"({"estado":["NEW","ING"]})"},
        // a row the unit read whole, then wrote by its key
        {"read", ""},
        {"update camiones set empresa = 5 where id = 30", R"({"empresa":["2","5"]})"},
    };
    byHand("insert into camiones (id, matricula, empresa) values (30, 'SBA1', 2)");
    {
        Transaccion t(*gate);
        for (const auto& step : unit) {
            SCOPED_TRACE(step.sql);
            const size_t antes = gate->auditoria()->pendientes();
            if (QString(step.sql) == "read") {
                TImpQuery q(gate.get(), true);
                q.SQL() = QStringList{"select * from camiones where matricula = 'SBA1'"};
                q.Open();
                ASSERT_FALSE(q.Eof());
                continue;
            }
            if (QString(step.sql) == "savepoint") {
                PuntoDeRetorno punto(*gate);
                exec(gate.get(), {"update movimientos set estado = 'XXX', observacion = 'z' where id = 12"});
                continue;  // not confirmed: undone with its audit row
            }
            exec(gate.get(), {step.sql});
            ASSERT_EQ(gate->auditoria()->pendientes(), antes + (*step.cambios ? 1 : 0));
        }
        t.confirmo();
    }
    // The next units start from what the database holds: a row another workstation changed
    // in between, a default seen once (no reason to take that table's columns for NULL).
    byHand("update movimientos set estado = 'OTR' where id = 12");
    {
        Transaccion t(*gate);
        exec(gate.get(), {"update movimientos set estado = 'PEN' where id = 12"});
        exec(gate.get(), {"insert into despachantes (id) values (6)"});
        exec(gate.get(), {"update despachantes set activo = 0 where id = 6"});
        exec(gate.get(), {"insert into movimientos (id) values (14)"});
        exec(gate.get(), {"update movimientos set estado = 'PEN' where id = 14"});
        t.confirmo();
    }
    QStringList seen, expected;
    for (const auto& step : unit) {
        if (*step.cambios) expected << step.cambios;
    }
    expected << R"({"estado":["OTR","PEN"]})" << R"({"id":[null,"6"]})" << R"({"activo":["1","0"]})" << R"({"id":[null,"14"]})" << R"({"estado":[null,"PEN"]})";
    for (const auto& r : trail()) seen << r.cambios;
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(findings().isEmpty()) << qPrintable(findings().join("\n"));
}

// Two workstations append to one chain: each hangs its rows on the last row stored, even
// when the row it wrote last is no longer the last, or its number was taken again.
TEST_P(AuditoriaTest, TwoWorkstationsTakingTurnsKeepOneChain) {
    auto otro = open("zarpel");
    otro->audito(std::make_unique<Auditoria>(*otro, Autor{"puesto2", "operador", "zarpel", "1.0"}));
    exec(gate.get(), {"insert into camiones (id) values (1)"});
    exec(otro.get(), {"insert into camiones (id) values (2)"});
    exec(gate.get(), {"insert into camiones (id) values (3)"});
    exec(gate.get(), {"insert into camiones (id) values (4)"});
    // The last row removed by hand and its number taken by the other workstation: the
    // first one's next row follows the row stored, not the one it remembers.
    byHand("delete from auditoria where numero = 4");
    exec(otro.get(), {"insert into camiones (id) values (5)"});
    exec(gate.get(), {"insert into camiones (id) values (6)"});
    QStringList hosts;
    for (const auto& r : trail()) hosts << QString::number(r.numero) + r.host + r.registro;
    EXPECT_EQ(hosts, QStringList({"1puesto11", "2puesto22", "3puesto13", "4puesto25", "5puesto16"}));
    EXPECT_TRUE(findings().isEmpty()) << qPrintable(findings().join("\n"));
}

// The settings live in the workstation's file; each one saved with a new value is a row of
// the trail, a secret never shown, and the save and its row stand or fall together.
TEST_P(AuditoriaTest, EachSettingSavedIsARowAndNoSecretIsShown) {
    const QString camara = "http://operador:c4m-clave@10.0.0.5/foto.jpg?pwd=c4m-clave";
    const struct {
        std::function<zarpel::RegistryWrite()> guardo;
        const char* registro;  // null: no row
        const char* cambios;
    } cases[] = {
        {[] { return salvo_registro_entero("INGRESOS", 1); }, "INGRESOS", R"({"valor":[null,"1"]})"},
        {[] { return salvo_registro_entero("INGRESOS", 1); }, nullptr, nullptr},  // saved as it was
        {[] { return salvo_registro_entero("INGRESOS", 0); }, "INGRESOS", R"({"valor":["1","0"]})"},
        {[] { return salvo_ini(QString(), "DIRECTORIO", "VOUCHER", "/srv/voucher"); }, "DIRECTORIO\\VOUCHER",
         R"({"valor":[null,"/srv/voucher"]})"},
        {[] { return salvo_registro("DBPASS", "s3cr3t-db"); }, "DBPASS", R"({"valor":[null,"********"]})"},
        {[] { return salvo_registro("DBPASS", "otra-s3cr3t"); }, "DBPASS", R"({"valor":["********","********"]})"},
        {[] { return salvo_registro("DBPASS", ""); }, "DBPASS", R"({"valor":["********",""]})"},
        {[&] { return salvo_registro("CAMARA", camara); }, "CAMARA", R"({"valor":[null,"http://10.0.0.5/foto.jpg?pwd=***"]})"},
    };
    QStringList expected;
    for (const auto& c : cases) {
        ASSERT_TRUE(c.guardo());
        if (c.registro) expected << QString(c.registro) + " " + c.cambios;
    }
    QStringList seen;
    for (const auto& r : trail()) {
        EXPECT_EQ(r.accion, "ajuste modificado");
        EXPECT_EQ(r.tabla, "ajustes");
        EXPECT_EQ(r.host, "puesto1");
        seen << r.registro + " " + r.cambios;
        for (const char* secreto : {"s3cr3t", "c4m-clave", "operador"}) EXPECT_FALSE(r.cambios.contains(secreto)) << secreto;
    }
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(findings().isEmpty()) << qPrintable(findings().join("\n"));
    EXPECT_EQ(leo_registro("CAMARA"), camara);  // the file keeps what was saved

    // The settings file refuses the save: nothing is told of it.
    const QString archivo = zarpel::registry_file_path();
    ASSERT_TRUE(QFile::rename(archivo, archivo + ".aparte"));
    ASSERT_TRUE(QDir().mkpath(archivo));
    EXPECT_FALSE(salvo_registro("RELAYHOST", "http://relay"));
    ASSERT_TRUE(QDir(archivo).removeRecursively());
    ASSERT_TRUE(QFile::rename(archivo + ".aparte", archivo));
    EXPECT_EQ(trail().size(), size_t(expected.size()));

    // The trail refuses the row: the setting stays as it was, and the save says why.
    zarpel::odbc::fail_statement_for_test(1);
    const zarpel::RegistryWrite rehusado = salvo_registro("CAMARA", "http://otra");
    EXPECT_TRUE(zarpel::odbc::statement_failed_for_test());
    EXPECT_TRUE(rehusado.fault.startsWith("El ajuste CAMARA no se guardo: la auditoria de la base")) << qPrintable(rehusado.fault);
    EXPECT_EQ(leo_registro("CAMARA"), camara);
    EXPECT_EQ(trail().size(), size_t(expected.size()));
    // Saved again, it is saved and told once.
    ASSERT_TRUE(salvo_registro("CAMARA", "http://otra"));
    EXPECT_EQ(leo_registro("CAMARA"), "http://otra");
    ASSERT_EQ(trail().size(), size_t(expected.size() + 1));
    EXPECT_EQ(trail().back().cambios, R"({"valor":["http://10.0.0.5/foto.jpg?pwd=***","http://otra"]})");
    EXPECT_TRUE(findings().isEmpty()) << qPrintable(findings().join("\n"));
}

// The history says in words what the trail keeps: the camera's still as a still kept,
// replaced or taken off (never its whole hash), the customs answer as its code and text.
TEST_P(AuditoriaTest, TheHistoryTellsTheStillAndTheAnswerInWords) {
    exec(gate.get(), {"insert into transportistas (id, nombre) values (2, 'Sur')"});  // before the entry: not its history
    registerTruck();
    const QString h1 = QString(64, 'a'), h2 = "0123456789ab" + QString(52, 'c');
    const QString respuesta = "<?xml version=\"1.0\"?>\n<DAERespuesta><Respuestas><Respuesta><Tipo>N</Tipo><Codigo>7700</Codigo>"
                              "<Descripcion>Viaje registrado</Descripcion></Respuesta></Respuestas></DAERespuesta>";
    const struct {
        QString sql;
        QString linea;  // how the history line ends
        bool conFoto;
    } steps[] = {
        {"update movimientos set FotoSha256 = '" + h1 + "' where id = 12",
         "movimiento modificado  movimientos 12: foto de la camara: guardada (sha256 aaaaaaaaaaaa...)", true},
        {"update movimientos set FotoSha256 = '" + h2 + "', estado = 'ING' where id = 12",
         "movimiento modificado  movimientos 12: estado PEN -> ING, foto de la camara: reemplazada (sha256 0123456789ab...)",
         true},
        {"insert into envios_dna (idMovimiento, estado, respuesta) values (12, 'ACE', '" + respuesta + "')",
         "envios_dna alta  envios_dna 12: estado (nada) -> ACE, idmovimiento (nada) -> 12, respuesta (nada) -> [7700 Viaje registrado]",
         true},
        // the truck's carrier edited after the entry
        {"update transportistas set nombre = 'Sur Cargas' where id = 2",
         "transportista modificado  transportistas 2: nombre Sur -> Sur Cargas", true},
        {"update movimientos set FotoSha256 = NULL where id = 12",
         "movimiento modificado  movimientos 12: foto de la camara: quitada", false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(qPrintable(step.sql));
        exec(gate.get(), {step.sql});
        const HistorialMovimiento h = leo_historial(*gate->odbc(), 12);
        ASSERT_FALSE(h.lineas.isEmpty());
        EXPECT_TRUE(h.lineas.last().endsWith("  zarpel  operador@puesto1  " + step.linea)) << qPrintable(h.lineas.last());
        EXPECT_EQ(h.conFoto, step.conFoto);
        for (const QString& linea : h.lineas) EXPECT_FALSE(linea.contains(h1) || linea.contains(h2)) << qPrintable(linea);
    }
    EXPECT_EQ(leo_historial(*gate->odbc(), 12).lineas.first().section("  ", 3), "ingreso  movimientos 12: estado (nada) -> PEN, "
                                                                              "id (nada) -> 12, iddocumento (nada) -> 3, matriculacamion (nada) -> 7");
}

ZT_BOTH_ENGINES(AuditoriaTest);
