// zarpelctl ingreso killed at each statement it sends (the child kills itself there,
// as kill -9 or a power cut would stop it), then run again as a technician would:
// after every kill the gate holds the DUA and the registration whole or not at all,
// no row holding only its key, and the relay gets the trip once, unless the operator
// confirmed a resend of a trip that went out without answer; an answer that came
// before the kill is applied from where it was kept.
#include "ctl_gate_test.h"
#include "verificacion_auditoria.h"

namespace {

using zt::CtlRun;

constexpr const char* kCorte = "ZARPEL_TEST_KILL_AT_STATEMENT";

class RegistroCortado : public CtlGateTest {
protected:
    void TearDown() override {
        qunsetenv(kCorte);
        GateTest::TearDown();
    }

    static CtlRun ingreso(const QStringList& mas = {}) {
        return zt::run_program(ZARPEL_CTL_BIN, QStringList{"ingreso", "123", "2026", "1", "--matricula", "SNV9876"} + mas);
    }
    // The registration stopped at the k-th statement; true when the kill came, false
    // when the command ran to its end first.
    static bool ingresoCortado(int k) {
        qputenv(kCorte, QByteArray::number(k));
        const CtlRun r = ingreso();
        qunsetenv(kCorte);
        return r.exitCode == -1;
    }

    void vacio() {
        for (const char* t :
             {"movimientos", "movimientosDua", "documentos", "despachantes", "clientes", "contenedores", "envios_dna"})
            exec(QString("delete from ") + t);
        exec("delete from camiones where matricula = 'SNV9876' or matricula is null");
    }

    // How many rows the DUA and the registration hold, table by table.
    QString cuentas() {
        QStringList n;
        for (const char* q : {"select count(*) from documentos", "select count(*) from movimientosDua",
                              "select count(*) from contenedores", "select count(*) from movimientos",
                              "select count(*) from camiones where matricula = 'SNV9876'",
                              "select count(*) from contenedores where idMovimiento <> 0"})
            n << text(q);
        return n.join(' ');
    }
    // Rows holding their key alone: an insert whose update never came.
    QStringList soloClave() {
        return rows("select 'documento', id from documentos where numero is null") +
               rows("select 'despachante', id from despachantes where nombre is null") +
               rows("select 'cliente', id from clientes where nombre is null") +
               rows("select 'salida', id from movimientosDua where idDocumento is null") +
               rows("select 'contenedor', id from contenedores where numero is null") +
               rows("select 'camion', id from camiones where matricula is null") +
               rows("select 'movimiento', id from movimientos where IdDocumento is null or estado is null");
    }
};

TEST_P(RegistroCortado, AKilledRegistrationLeavesAllOrNothingAndTheNextRunSendsTheTripOnce) {
    // The DUA and the registration whole, as a run without a kill leaves them.
    vacio();
    const QString nada = cuentas();
    ASSERT_EQ(ingreso().exitCode, 0);
    const QString todo = cuentas();
    const QString soloDua = todo.section(' ', 0, 2) + " " + nada.section(' ', 3);

    int cortes = 0;
    int aceptados = 0, preguntados = 0, guardados = 0, repetidos = 0;  // how each cut was taken up
    for (int k = 1;; ++k) {
        SCOPED_TRACE("statement " + std::to_string(k));
        vacio();
        exec("delete from auditoria");  // the rows removed by hand take their trail with them
        const int viajesAntes = receivedTrips().size();
        if (!ingresoCortado(k)) break;  // the command ended before its k-th statement
        ++cortes;
        const QString tras = cuentas();
        EXPECT_TRUE(tras == nada || tras == soloDua || tras == todo) << qPrintable(tras);
        EXPECT_EQ(soloClave(), QStringList());
        EXPECT_EQ(verifico_auditoria(*gate->odbc()), QStringList());  // each change kept with its audit rows
        const int alCorte = receivedTrips().size() - viajesAntes;
        EXPECT_LE(alCorte, 1);

        const QString estado = text("select estado from movimientos");
        CtlRun otra = ingreso();
        if (estado == "ING") {
            // Accepted and applied before the kill: done, and not taken again.
            ++aceptados;
            EXPECT_EQ(otra.exitCode, 1);
            EXPECT_TRUE(otra.err.contains("ya fue registrado (ING) por otro puesto")) << qPrintable(otra.err);
            EXPECT_EQ(alCorte, 1);
        } else if (otra.err.contains("ya fue registrado (PEN) por otro puesto")) {
            // Claimed before the upload: the exit is not registered twice, and its trip is
            // settled by the resend: an answer kept before the kill is applied without an
            // upload; one never read is sent again only on the operator's word.
            EXPECT_EQ(otra.exitCode, 1);
            const QStringList reenvio{"ingreso", "--reenviar", text("select id from movimientos")};
            CtlRun otraVez = zt::run_program(ZARPEL_CTL_BIN, reenvio);
            if (otraVez.err.contains("--confirmo-reenvio")) {
                ++preguntados;
                // Killed between the claim and the answer: nothing says how the upload ended.
                EXPECT_TRUE(otraVez.err.contains("sin respuesta (el puesto que lo envio no registro como termino): "))
                    << qPrintable(otraVez.err);
                EXPECT_EQ(receivedTrips().size() - viajesAntes, alCorte);
                otraVez = zt::run_program(ZARPEL_CTL_BIN, reenvio + QStringList{"--confirmo-reenvio"});
                EXPECT_EQ(otraVez.exitCode, 0) << qPrintable(otraVez.err + otraVez.out);
                EXPECT_EQ(receivedTrips().size() - viajesAntes, alCorte + 1);
            } else {
                ++guardados;
                EXPECT_EQ(otraVez.exitCode, 0) << qPrintable(otraVez.err + otraVez.out);
                EXPECT_EQ(alCorte, 1);
                EXPECT_EQ(receivedTrips().size() - viajesAntes, 1);
            }
        } else {
            ++repetidos;
            EXPECT_EQ(otra.exitCode, 0) << qPrintable(otra.err + otra.out);
            EXPECT_EQ(alCorte, 0) << "a trip that went out was sent again unasked";
            EXPECT_EQ(receivedTrips().size() - viajesAntes, 1);
        }
        EXPECT_EQ(cuentas(), todo);
        EXPECT_EQ(soloClave(), QStringList());
        EXPECT_EQ(text("select estado from movimientos"), "ING");
        EXPECT_EQ(verifico_auditoria(*gate->odbc()), QStringList());
        EXPECT_EQ(text("select count(*) from auditoria where tabla = 'movimientos' and cambios like '{\"estado\":[\"PEN\",\"ING\"]%'"), "1");
    }
    EXPECT_GE(cortes, 20);
    // Kills before the send, between the send and its answer, and after the answer. The
    // answer is applied by the commit that keeps it: no cut leaves one kept and not applied.
    EXPECT_GT(repetidos, 0);
    EXPECT_GT(preguntados, 0);
    EXPECT_GT(aceptados, 0);
    EXPECT_EQ(guardados, 0);
}

// The command's data sources are SQLite files.
INSTANTIATE_TEST_SUITE_P(Engines, RegistroCortado, ::testing::Values(zt::Engine::SQLite),
                         [](const auto& info) { return zt::engine_name(info.param).toStdString(); });

}  // namespace
