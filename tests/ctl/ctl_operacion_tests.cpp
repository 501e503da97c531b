// zarpelctl operacion: the show and the record step of the tab "Operacion" from the
// command line, run as a child process on the test's databases.
#include "ctl_run.h"
#include "puesto_fixture.h"

namespace {

using zt::zarpelctl;


// The command opens the data sources "zarpel" and "ze1920" by name, so the test's
// databases are also listed under those names for the child process.
class CtlOperacion : public PuestoTest {
protected:
    void SetUp() override {
        PuestoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        zt::list_gate_databases_for_zarpelctl(*env);
    }
};

TEST_P(CtlOperacion, ShowsTheOperationDueAndRecordsItWithTheDateAndTimeGiven) {
    addDua(2);
    addContainer(1, 312, "MSCU1234567", 45);
    addGateMovement(45, 1, "ING");
    exec("update movimientos set ordinalentrada=4545 where id=45");  // customs accepted its trip
    zt::CtlRun r = zarpelctl({"operacion", "45", "--fecha", "13/12/2026", "--hora", "09:40"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // The line the tab shows after the same Enter.
    EXPECT_EQ(r.out.toStdString(), "Movimiento 000045: Inicio Verificacion\nContenedores: MSCU1234567\n"
                                   "Inicio Verificacion registrado: movimiento 000045, SBA 1234, 13/12/2026 09:40\n"
                                   "Estado: VER\n");
    EXPECT_EQ(text("select fechainiverif || ' ' || horainiverif from movimientos where id=45"), "20261213 09:40:00");

    // Without a date and time the ones proposed are recorded: today, now.
    r = zarpelctl({"operacion", "45"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.out.startsWith("Movimiento 000045: Fin de Verificacion\n")) << qPrintable(r.out);
    EXPECT_TRUE(r.out.endsWith("Estado: SAL\n")) << qPrintable(r.out);
    EXPECT_EQ(text("select fechafinverif from movimientos where id=45"), QDate::currentDate().toString("yyyyMMdd"));

    // The movement's history names each step, who recorded it and the state it left, and
    // the trail agrees with what is stored.
    r = zarpelctl({"historial", "45"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const int inicio = r.out.indexOf("  inicio verificacion  movimientos 45: estado ING -> VER\n");
    const int fin = r.out.indexOf("  fin verificacion  movimientos 45: estado VER -> SAL\n");
    EXPECT_TRUE(inicio > 0 && fin > inicio) << qPrintable(r.out);
    EXPECT_TRUE(r.out.contains("inicio verificacion  movimientos 45: fechainiverif (nada) -> 20261213, horainiverif (nada) -> 09:40:00"))
        << qPrintable(r.out);
    for (const QString& linea : r.out.split('\n', Qt::SkipEmptyParts)) EXPECT_TRUE(linea.contains("  zarpelctl  ")) << qPrintable(linea);
    r = zarpelctl({"auditoria", "verificar"});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.out + r.err);
    exec("update movimientos set estado='FIN' where id=45");  // by hand, around the program
    r = zarpelctl({"auditoria", "verificar"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("movimientos 45: estado es 'FIN' y la auditoria dice 'SAL'")) << qPrintable(r.out);
}

TEST_P(CtlOperacion, SaysWhyNothingWasRecorded) {
    addDua(1);
    addGateMovement(45, 1, "ADM", "20261212", "20261212");
    addGateMovement(46, 2, "ING");
    exec("update movimientos set ordinalentrada = 4500 + id where id > 0");
    const struct {
        QStringList args;
        int exitCode;
        const char* out;
        const char* err;
    } cases[] = {
        {{"operacion", "45"}, 0, "Movimiento 000045: Debe intervenir Administracion\n"
                                    "Nada que registrar: movimiento 000045 en estado ADM\nEstado: ADM\n", ""},
        {{"operacion", "999"}, 1, "", "Movimiento Inexistente\n"},
        {{"operacion", "46", "--hora", "00:00"}, 1, "Movimiento 000046: Inicio Verificacion\n", "Hora Invalida\n"},
        {{"operacion", "46", "--fecha", "32/12/2026"}, 1, "Movimiento 000046: Inicio Verificacion\n", "Fecha Invalida\n"},
        {{"operacion", "46", "--fecha", "01/01/0001"}, 1, "Movimiento 000046: Inicio Verificacion\n",
         "Fecha Invalida: debe ser posterior al 09/04/1900\n"},
        {{"operacion", "46", "--hora"}, 2, "", "uso: zarpelctl operacion ID [--fecha DD/MM/AAAA] [--hora HH:MM]\n"},
        {{"operacion", "x"}, 2, "", "uso: zarpelctl operacion ID [--fecha DD/MM/AAAA] [--hora HH:MM]\n"},
    };
    for (const auto& c : cases) {
        const zt::CtlRun r = zarpelctl(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << qPrintable(c.args.join(" "));
        EXPECT_EQ(r.out.toStdString(), c.out) << qPrintable(c.args.join(" "));
        // Standard error may also carry the platform's own warnings.
        EXPECT_TRUE(r.err.contains(c.err)) << qPrintable(r.err);
    }
    EXPECT_EQ(estadoDe(45), "ADM");
    EXPECT_EQ(text("select estado || ' ' || coalesce(fechainiverif, '-') from movimientos where id=46"), "ING -");
}

// A stock posting an earlier run left claimed and never finished (the document at -1,
// its last truck waiting for administration): the command finishes it.
TEST_P(CtlOperacion, FinishesAPostingLeftClaimed) {
    addDua(1);
    addContainer(1, 312, "MSCU1234567", 45);
    addGateMovement(45, 1, "ADM", "20261212", "20261212");
    exec("update documentos set MovimientoDepo=-1 where id=312");
    exec("update movimientos set ordinalentrada=4545 where id=45");
    const zt::CtlRun r = zarpelctl({"operacion", "45", "--fecha", "13/12/2026", "--hora", "09:40"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(depoCount("carga001"), 1);
    EXPECT_EQ(depoCount("carga010"), 1);
    const QString movimiento = table(depo.get(), "select Movimiento from carga001").value(0).value(0);
    EXPECT_EQ(r.out.toStdString(), ("Movimiento 000045: Ingreso en deposito pendiente\nContenedores: MSCU1234567\n"
                                    "Registrado el ingreso en deposito del documento 000123/2026 con el movimiento de stock " +
                                    QString::number(movimiento.toDouble(), 'f', 0) + ", pasa a Administracion\nEstado: ADM\n")
                                       .toStdString());
    EXPECT_EQ(text("select MovimientoDepo from documentos where id=312").toDouble(), movimiento.toDouble());
    EXPECT_TRUE(zarpelctl({"operacion", "45"}).out.endsWith("Nada que registrar: movimiento 000045 en estado ADM\nEstado: ADM\n"));
    EXPECT_EQ(depoCount("carga001"), 1);
}

// The command's data source is an SQLite file; one engine is enough for a tool test.
INSTANTIATE_TEST_SUITE_P(Engines, CtlOperacion, ::testing::Values(zt::Engine::SQLite),
                         [](const auto& info) { return zt::engine_name(info.param).toStdString(); });

}  // namespace
