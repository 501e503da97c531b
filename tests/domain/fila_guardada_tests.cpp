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
    static void fill(Documentos& d, int tipo, const QStringList& contenedores, const QString& estado) {
        d.inicializar();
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
        Contenedores guardadosA(gate.get()), guardadosB(gate.get());
        Documentos a(gate.get(), depo.get(), DocumentosEnlaces{&guardadosA});
        Documentos b(gate.get(), depo.get(), DocumentosEnlaces{&guardadosB});
        fill(a, tipo, {"MSCU1234566", "TGHU5551235"}, "");
        fill(b, tipo, {"TGHU5551235", "CSQU3054383"}, "SAL");
        EXPECT_TRUE(a.salvo());
        // What the gate records on the row after the first save stays.
        a.set_factura("F-9", a.Id());
        a.MovimientoDepo = 4711;
        a.salvo_movimiento_depo();

        if (enUnidad) {
            Transaccion unidad(*gate);
            EXPECT_TRUE(b.salvo());
            unidad.confirmo();
        } else {
            EXPECT_TRUE(b.salvo());
        }
        EXPECT_EQ(b.Id(), a.Id());
        EXPECT_EQ(b.factura, "F-9");
        EXPECT_EQ(rows("select id, numero, ano, tipo, factura, cast(MovimientoDepo as integer) from documentos"),
                  QStringList{QString("%1|000517|2026|%2|F-9|4711").arg(a.Id()).arg(tipo)});
        EXPECT_EQ(rows("select dua, numero from contenedores order by numero"),
                  QStringList({QString("%1|CSQU3054383").arg(a.Id()), QString("%1|MSCU1234566").arg(a.Id()),
                               QString("%1|TGHU5551235").arg(a.Id())}));
        EXPECT_EQ(rows("select idDocumento, ordinal, estado from movimientosDua"),
                  QStringList{QString("%1|1|SAL").arg(a.Id())});
    }
}

TEST_P(FilaGuardadaTest, AStoredDocumentChangedOntoAnothersNumberIsRefusedAndNothingMoves) {
    Contenedores guardados(gate.get());
    Documentos a(gate.get(), depo.get(), DocumentosEnlaces{&guardados});
    Documentos b(gate.get(), depo.get(), DocumentosEnlaces{&guardados});
    fill(a, 19, {"MSCU1234566"}, "SAL");
    EXPECT_TRUE(a.salvo());
    fill(b, 19, {"CSQU3054383"}, "SAL");
    b.numero = "000518";
    EXPECT_TRUE(b.salvo());
    b.numero = "000517";
    try {
        EXPECT_TRUE(b.salvo());
        ADD_FAILURE() << "the second copy was stored";
    } catch (const zarpel::odbc::OdbcError& e) {
        EXPECT_TRUE(e.isDuplicateKey()) << e.what();
    }
    EXPECT_EQ(rows("select id, numero from documentos order by id"),
              QStringList({QString("%1|000517").arg(a.Id()), QString("%1|000518").arg(b.Id())}));
    EXPECT_EQ(rows("select dua, numero from contenedores order by dua"),
              QStringList({QString("%1|MSCU1234566").arg(a.Id()), QString("%1|CSQU3054383").arg(b.Id())}));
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
        c.inicializar();
        c.numero = "ABCU-123456-5";
        c.pre1 = t.pre1;
        c.tamano = t.tamano;
        ASSERT_TRUE(c.salvo()) << t.pre1;
        if (id == 0) id = c.Id();
        EXPECT_EQ(c.Id(), id) << t.pre1;
        EXPECT_EQ(rows("select id, dua, numero, pre1, tamano, idMovimiento from contenedores"),
                  QStringList{QString("%1|0|ABCU-123456-5|%2|%3|%4").arg(id).arg(t.pre1).arg(t.tamano).arg(t.idMovimiento)});
        exec(QString("update contenedores set idMovimiento = 7 where id = %1").arg(id));
    }

    // Another container changed onto that number is refused; its row stays as it was.
    c.inicializar();
    c.numero = "MSCU-123456-6";
    ASSERT_TRUE(c.salvo());
    c.numero = "ABCU-123456-5";
    EXPECT_FALSE(c.salvo());
    EXPECT_EQ(rows("select numero from contenedores order by id"), QStringList({"ABCU-123456-5", "MSCU-123456-6"}));
}
TEST_P(FilaGuardadaTest, OfTwoStationsAboutToPostTheSameDocumentOnlyTheFirstClaimsIt) {
    // A document never posted (NULL or 0) and one posted before, loaded by both stations.
    for (const char* antes : {"null", "0", "7001"}) {
        SCOPED_TRACE(antes);
        exec("delete from documentos");
        exec(QString("insert into documentos (id, numero, ano, tipo, MovimientoDepo) values (5, '000517', 2026, 19, %1)")
                 .arg(antes));
        Contenedores guardados(gate.get());
        Documentos a(gate.get(), depo.get(), DocumentosEnlaces{&guardados});
        Documentos b(gate.get(), depo.get(), DocumentosEnlaces{&guardados});
        ASSERT_TRUE(a.cargo_por_id(5));
        ASSERT_TRUE(b.cargo_por_id(5));
        EXPECT_TRUE(a.reservo_ingreso_en_deposito());
        EXPECT_FALSE(b.reservo_ingreso_en_deposito());
        EXPECT_EQ(text("select cast(MovimientoDepo as integer) from documentos"), "-1");
        a.MovimientoDepo = 7002;
        a.salvo_movimiento_depo();
        EXPECT_FALSE(b.reservo_ingreso_en_deposito());
        EXPECT_EQ(text("select cast(MovimientoDepo as integer) from documentos"), "7002");
    }
}
ZT_DOMAIN_ENGINES(FilaGuardadaTest);
