// zarpelctl factura: "Aceptar" of the tab "Administracion" from the command line,
// run as a child process on the test's databases.
#include "ctl_run.h"
#include "puesto_fixture.h"

namespace {

using zt::zarpelctl;


// The command opens the data sources "zarpel" and "ze1920" by name.
class CtlFactura : public PuestoTest {
protected:
    void SetUp() override {
        PuestoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        zt::list_gate_databases_for_zarpelctl(*env);
        addDua(1);
        addGateMovement(45, 1, "ADM", "20261212", "20261212");
    }
};

TEST_P(CtlFactura, RecordsTheInvoiceAndClearsTheMovementToLeave) {
    const zt::CtlRun r = zarpelctl({"factura", "312", "A-0012"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out.toStdString(), "Factura A-0012 del documento 312 registrada\nMovimiento: 000045\nEstado: SAL\n");
    EXPECT_EQ(text("select factura from documentos where id = 312"), "A-0012");
    EXPECT_EQ(estadoDe(45), "SAL");
}

// Another workstation recorded the invoice first: the command records nothing.
TEST_P(CtlFactura, RecordsNothingAfterAnotherWorkstationMovedTheMovementOnOrWithoutAnInvoice) {
    ASSERT_EQ(zarpelctl({"factura", "312", "A-0012"}).exitCode, 0);
    const struct {
        QStringList args;
        int exitCode;
        const char* err;
    } cases[] = {
        {{"factura", "312", "B-0099"}, 1,
         "El documento no tiene un movimiento en Administracion: no se registro nada"},
        {{"factura", "312", " "}, 2, "Falta ingresar el numero de factura"},
        {{"factura", "x", "B-0099"}, 2, "uso: zarpelctl factura DOCUMENTO NUMERO"},
        {{"factura", "312"}, 2, "uso: zarpelctl factura DOCUMENTO NUMERO"},
    };
    for (const auto& c : cases) {
        const zt::CtlRun r = zarpelctl(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << qPrintable(c.args.join(" "));
        EXPECT_TRUE(r.err.contains(c.err)) << qPrintable(r.err);
    }
    EXPECT_EQ(text("select factura from documentos where id = 312"), "A-0012");
    EXPECT_EQ(estadoDe(45), "SAL");
}

// The command's data source is an SQLite file; one engine is enough for a tool test.
INSTANTIATE_TEST_SUITE_P(Engines, CtlFactura, ::testing::Values(zt::Engine::SQLite),
                         [](const auto& info) { return zt::engine_name(info.param).toStdString(); });

}  // namespace
