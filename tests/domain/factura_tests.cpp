// The invoice of a document waiting for administration: both writes or none, and
// nothing at all when another workstation moved the movement on first.
#include "puesto_fixture.h"
#include "odbc.h"
#include "registro_factura.h"

namespace {

class FacturaTest : public PuestoTest {
protected:
    void SetUp() override {
        PuestoTest::SetUp();
        if (IsSkipped()) return;
        addDua(2);
        addGateMovement(501, 1, "SAL", "20261201", "20261201");
        addGateMovement(502, 2, "ADM", "20261201", "20261201");
    }
    QString factura() { return text("select factura from documentos where id = 312"); }
};

TEST_P(FacturaTest, RecordsTheInvoiceAsTypedAndClearsTheMovementToLeave) {
    const ResultadoFactura r = registro_factura(*puesto, 312, " F-0012 ");
    EXPECT_TRUE(r.registrada());
    EXPECT_TRUE(r.mensaje.isEmpty());
    EXPECT_EQ(r.idMovimiento, 502);
    EXPECT_EQ(factura(), " F-0012 ");
    EXPECT_EQ(estadoDe(502), "SAL");
    EXPECT_EQ(estadoDe(501), "SAL");
}

TEST_P(FacturaTest, NothingIsRecordedWithoutInvoiceDocumentOrMovementInAdministration) {
    exec("update movimientos set estado = 'FIN' where id = 501");
    auto otro = openPuesto();
    ASSERT_TRUE(otro);
    ASSERT_TRUE(registro_factura(*otro, 312, "F-1").registrada());  // another workstation was first
    const struct {
        int documento;
        const char* factura;
        ResultadoFactura::Estado estado;
        const char* mensaje;
    } cases[] = {
        {312, "   ", ResultadoFactura::FaltaFactura, "Falta ingresar el numero de factura"},
        {312, "F-00000000000000000000000000031", ResultadoFactura::FaltaFactura,
         "Factura: admite hasta 30 caracteres y tiene 31; no se guardo nada"},
        {312, "F-2\t", ResultadoFactura::FaltaFactura,
         "Factura: tiene un caracter de control en la posicion 4; no se guardo nada"},
        {0, "F-2", ResultadoFactura::FaltaDocumento, "Falta elegir el documento"},
        {312, "F-2", ResultadoFactura::SinMovimiento,
         "El documento no tiene un movimiento en Administracion: no se registro nada"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mensaje);
        const ResultadoFactura r = registro_factura(*puesto, c.documento, c.factura);
        EXPECT_FALSE(r.registrada());
        EXPECT_EQ(r.estado, c.estado);
        EXPECT_EQ(r.mensaje, c.mensaje);
    }
    EXPECT_EQ(factura(), "F-1");
    EXPECT_EQ(estadoDe(502), "SAL");
}

// An invoice the database refuses (a trigger stands for a full disk or a constraint):
// the movement waits for its invoice again.
TEST_P(FacturaTest, AnInvoiceTheDatabaseRefusesLeavesTheMovementInAdministration) {
    if (GetParam() == zt::Engine::SQLite) {
        exec("create trigger sin_factura before update on documentos when new.factura = 'F-NO' "
             "begin select raise(abort, 'disco lleno'); end");
    } else {
        exec("create function sin_factura() returns trigger as $$ begin if new.factura = 'F-NO' then "
             "raise exception 'disco lleno'; end if; return new; end $$ language plpgsql");
        exec("create trigger sin_factura before update on documentos for each row execute procedure sin_factura()");
    }
    EXPECT_THROW(registro_factura(*puesto, 312, "F-NO"), std::exception);
    EXPECT_EQ(estadoDe(502), "ADM");
    EXPECT_EQ(factura(), "<null>");
    EXPECT_TRUE(registro_factura(*puesto, 312, "F-3").registrada());
    EXPECT_EQ(estadoDe(502), "SAL");
}

// Cut at each of its statements, the invoice leaves both writes or neither; run
// again, it is recorded once.
TEST_P(FacturaTest, AnInvoiceCutAtAnyStatementLeavesBothWritesOrNeither) {
    int cortes = 0;
    for (quint64 k = 1;; ++k) {
        SCOPED_TRACE("statement " + std::to_string(k));
        exec("update documentos set factura = null where id = 312");
        exec("update movimientos set estado = 'ADM' where id = 502");
        zarpel::odbc::fail_statement_for_test(k);
        try {
            (void)registro_factura(*puesto, 312, "F-4");
        } catch (const std::exception&) {
        }
        const bool cortado = zarpel::odbc::statement_failed_for_test();
        zarpel::odbc::fail_statement_for_test(0);
        if (!cortado) break;
        ++cortes;
        const QString tras = factura() + "|" + estadoDe(502);
        EXPECT_TRUE(tras == "<null>|ADM" || tras == "F-4|SAL") << qPrintable(tras);
        // Run again: recorded now when nothing was, and not a second time when it was.
        EXPECT_EQ(registro_factura(*puesto, 312, "F-4").registrada(), tras == "<null>|ADM");
        EXPECT_EQ(factura() + "|" + estadoDe(502), "F-4|SAL");
    }
    EXPECT_GE(cortes, 2);
}

ZT_DOMAIN_ENGINES(FacturaTest);

}  // namespace
