// The invoice of a document waiting for administration: both writes or none, and
// nothing at all when another workstation moved the movement on first.
#include "puesto_fixture.h"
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

// PostgreSQL refuses an invoice longer than its column; SQLite keeps any length, so a
// trigger refuses it there alike. The movement then waits for its invoice again.
TEST_P(FacturaTest, AnInvoiceTheDatabaseRefusesLeavesTheMovementInAdministration) {
    if (GetParam() == zt::Engine::SQLite)
        exec("create trigger largo_factura before update on documentos when length(new.factura) > 30 "
             "begin select raise(abort, 'value too long for factura'); end");
    EXPECT_THROW(registro_factura(*puesto, 312, QString(31, 'F')), std::exception);
    EXPECT_EQ(estadoDe(502), "ADM");
    EXPECT_EQ(factura(), "<null>");
    EXPECT_TRUE(registro_factura(*puesto, 312, "F-3").registrada());
    EXPECT_EQ(estadoDe(502), "SAL");
}

ZT_DOMAIN_ENGINES(FacturaTest);

}  // namespace
