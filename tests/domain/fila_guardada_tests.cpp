// One document per number, year and type and one container per document and number
// (schema update 3): a new record that the database already holds under those
// columns takes the stored row instead of failing or storing a second copy; a
// stored record changed onto another's columns is refused. And one posting of a
// document into the deposit, whichever station ends its last verification.
#include "actualizaciones.h"
#include "domain_fixture.h"
#include "pt_contenedores.h"
#include "pt_documentos.h"

class FilaGuardadaTest : public DomainTest {
protected:
    void SetUp() override {
        DomainTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Actualizaciones act(gate.get(), depo.get());
        act.actualizar();
        ASSERT_EQ(act.ult_act(), Actualizaciones::kUltimoPaso);
    }

    QStringList rows(const QString& sql) {
        QStringList out;
        for (const QStringList& row : table(gate.get(), sql)) out << row.join("|");
        return out;
    }

    // A document as a download or the gate fills it, not yet looked up (key 0).
    static void fill(DocumentoDua& d, int tipo, const QStringList& contenedores, const QString& estado) {
        d = DocumentoDua{};
        d.numero = "000517";
        d.ano = 2026;
        d.tipo = tipo;
        d.viaje = "MSC2447S";
        for (const QString& numero : contenedores) {
            TContenedor& c = d.Contenedores.add();
            c.Numero = numero;
            c.Precinto1 = "P-" + numero;
            c.Tamano = 20;
            c.OrdinalSalida = 1;
        }
        TMovimientoDua& m = d.MovimientosDua.add();
        m.ordinal = 1;
        m.tipo = "S";
        m.estado = estado;
        m.matriculaCamion = "SBA1234";
    }
};

TEST_P(FilaGuardadaTest, ASecondStationSavingTheSameNewDocumentGoesOnWithTheStoredRow) {
    // A DUA and a document numbered by the gate behave alike, and so does a save that
    // runs as one unit of work (the refusal of the second copy spoils nothing of it).
    for (const auto& [tipo, enUnidad] : {std::pair{19, false}, {1, false}, {19, true}}) {
        SCOPED_TRACE(QString("tipo %1%2").arg(tipo).arg(enUnidad ? " en una unidad" : "").toStdString());
        exec("delete from documentos");
        exec("delete from contenedores");
        exec("delete from movimientosDua");
        Documentos almacenA(gate.get()), almacenB(gate.get());
        DocumentoDua a, b;
        fill(a, tipo, {"MSCU1234566", "TGHU5551235"}, "");
        fill(b, tipo, {"TGHU5551235", "CSQU3054383"}, "SAL");
        EXPECT_TRUE(almacenA.salvo(a));
        // What the gate records on the row after the first save stays.
        almacenA.set_factura("F-9", a.id);
        a.MovimientoDepo = 4711;
        almacenA.salvo_movimiento_depo(a.id, a.MovimientoDepo);

        if (enUnidad) {
            Transaccion unidad(*gate);
            EXPECT_TRUE(almacenB.salvo(b));
            unidad.confirmo();
        } else {
            EXPECT_TRUE(almacenB.salvo(b));
        }
        EXPECT_EQ(b.id, a.id);
        EXPECT_EQ(b.factura, "F-9");
        EXPECT_EQ(rows("select id, numero, ano, tipo, factura, cast(MovimientoDepo as integer) from documentos"),
                  QStringList{QString("%1|000517|2026|%2|F-9|4711").arg(a.id).arg(tipo)});
        EXPECT_EQ(rows("select dua, numero from contenedores order by numero"),
                  QStringList({QString("%1|CSQU3054383").arg(a.id), QString("%1|MSCU1234566").arg(a.id),
                               QString("%1|TGHU5551235").arg(a.id)}));
        EXPECT_EQ(rows("select idDocumento, ordinal, estado from movimientosDua"),
                  QStringList{QString("%1|1|SAL").arg(a.id)});
    }
}

TEST_P(FilaGuardadaTest, AStoredDocumentChangedOntoAnothersNumberIsRefusedAndNothingMoves) {
    Documentos almacenA(gate.get()), almacenB(gate.get());
    DocumentoDua a, b;
    fill(a, 19, {"MSCU1234566"}, "SAL");
    EXPECT_TRUE(almacenA.salvo(a));
    fill(b, 19, {"CSQU3054383"}, "SAL");
    b.numero = "000518";
    EXPECT_TRUE(almacenB.salvo(b));
    b.numero = "000517";
    try {
        EXPECT_TRUE(almacenB.salvo(b));
        ADD_FAILURE() << "the second copy was stored";
    } catch (const zarpel::odbc::OdbcError& e) {
        EXPECT_TRUE(e.isDuplicateKey()) << e.what();
    }
    EXPECT_EQ(rows("select id, numero from documentos order by id"),
              QStringList({QString("%1|000517").arg(a.id), QString("%1|000518").arg(b.id)}));
    EXPECT_EQ(rows("select dua, numero from contenedores order by dua"),
              QStringList({QString("%1|MSCU1234566").arg(a.id), QString("%1|CSQU3054383").arg(b.id)}));
}

TEST_P(FilaGuardadaTest, AContainerTypedAtTheGateAgainIsTheSameRowAndKeepsItsMovement) {
    Contenedores c(gate.get());
    // After each save the registration attaches the row to movement 7.
    const struct {
        const char* pre1;
        int tamano;
        int idMovimiento;  // the row's movement after the save
    } typed[] = {{"P1", 20, 0}, {"P2", 40, 7}, {"P3", 20, 7}};
    int id = 0;
    for (const auto& t : typed) {
        Contenedor tecleado;
        tecleado.numero = "ABCU-123456-5";
        tecleado.pre1 = t.pre1;
        tecleado.tamano = t.tamano;
        const auto guardado = c.salvo(tecleado);
        ASSERT_TRUE(guardado.hecho()) << t.pre1 << " " << qPrintable(guardado.mensaje);
        if (id == 0) id = guardado.valor.id;
        EXPECT_EQ(guardado.valor.id, id) << t.pre1;
        EXPECT_EQ(guardado.valor.idMovimiento, t.idMovimiento) << t.pre1;
        EXPECT_EQ(rows("select id, dua, numero, pre1, tamano, idMovimiento from contenedores"),
                  QStringList{QString("%1|0|ABCU-123456-5|%2|%3|%4").arg(id).arg(t.pre1).arg(t.tamano).arg(t.idMovimiento)});
        exec(QString("update contenedores set idMovimiento = 7 where id = %1").arg(id));
    }

    // Another container changed onto that number is refused; its row stays as it was.
    Contenedor otro;
    otro.numero = "MSCU-123456-6";
    otro = c.salvo(otro).valor;
    ASSERT_GT(otro.id, 0);
    otro.numero = "ABCU-123456-5";
    const auto rehusado = c.salvo(otro);
    EXPECT_FALSE(rehusado.hecho());
    EXPECT_FALSE(rehusado.mensaje.isEmpty());
    EXPECT_EQ(rows("select numero from contenedores order by id"), QStringList({"ABCU-123456-5", "MSCU-123456-6"}));
}
TEST_P(FilaGuardadaTest, OfTwoStationsAboutToPostTheSameDocumentOnlyTheFirstClaimsIt) {
    // A document never posted (NULL or 0) and one posted before, loaded by both stations.
    for (const char* antes : {"null", "0", "7001"}) {
        SCOPED_TRACE(antes);
        exec("delete from documentos");
        exec(QString("insert into documentos (id, numero, ano, tipo, MovimientoDepo) values (5, '000517', 2026, 19, %1)")
                 .arg(antes));
        Documentos almacenA(gate.get()), almacenB(gate.get());
        DocumentoDua a, b;
        const auto cargadoA = almacenA.cargo_por_id(5), cargadoB = almacenB.cargo_por_id(5);
        ASSERT_TRUE(cargadoA && cargadoB);
        a = *cargadoA;
        b = *cargadoB;
        EXPECT_TRUE(almacenA.reservo_ingreso_en_deposito(a));
        EXPECT_FALSE(almacenB.reservo_ingreso_en_deposito(b));
        EXPECT_EQ(text("select cast(MovimientoDepo as integer) from documentos"), "-1");
        a.MovimientoDepo = 7002;
        almacenA.salvo_movimiento_depo(a.id, a.MovimientoDepo);
        EXPECT_FALSE(almacenB.reservo_ingreso_en_deposito(b));
        EXPECT_EQ(text("select cast(MovimientoDepo as integer) from documentos"), "7002");
    }
}
ZT_DOMAIN_ENGINES(FilaGuardadaTest);
