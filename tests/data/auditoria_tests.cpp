// The audit trail under the query object: what each write leaves, that the rows stand
// or fall with the write, and that the auditor's check names every tampering.
#include "actualizaciones.h"
#include "auditoria.h"
#include "data_fixture.h"
#include "transaccion.h"
#include "verificacion_auditoria.h"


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
         "movimientos 12: estado es 'FIN' y la auditoria dice 'ING' (fila 4)"},
        {"a truck's carrier", {"update camiones set empresa = 5 where id = 7"},
         "camiones 7: empresa es '5' y la auditoria dice '2' (fila 2)"},
        {"a movement removed", {"delete from movimientos where id = 12"},
         "movimientos 12 ya no existe y la auditoria lo tiene (fila 4)"},
        {"an audit row changed", {"update auditoria set accion = 'otra' where numero = 2"},
         "Auditoria: la fila 2 fue modificada (su hash no corresponde a su contenido)"},
        {"an audit row removed", {"delete from auditoria where numero = 3"}, "Auditoria: falta la fila 3"},
        {"two audit rows swapped",
         {"update auditoria set numero = 100 where numero = 2", "update auditoria set numero = 2 where numero = 3",
          "update auditoria set numero = 3 where numero = 100"},
         "Auditoria: la fila 2 no sigue a la fila 1"},
        {"the last audit row removed", {"delete from auditoria where numero = 4"},
         "movimientos 12: estado es 'ING' y la auditoria dice 'PEN' (fila 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(gate.get(), {"delete from auditoria where 1=1"});  // not audited: the trail's own table
        byHand("delete from camiones where 1=1");
        byHand("delete from movimientos where 1=1");
        registerTruck();
        exec(gate.get(), {"update movimientos set estado = 'ING'", "where id = 12"});
        ASSERT_TRUE(findings().isEmpty()) << qPrintable(findings().join("\n"));
        for (const QString& sql : c.sql) byHand(sql);
        EXPECT_TRUE(findings().contains(c.finding)) << qPrintable(findings().join("\n"));
    }
}
ZT_BOTH_ENGINES(AuditoriaTest);
