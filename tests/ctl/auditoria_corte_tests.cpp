// zarpelctl killed in the middle of an audited action, as kill -9 or a power cut would stop
// it: at each statement it sends, and at each commit once the action's writes and its audit
// rows are in the transaction. The gate keeps the change and its audit rows together or
// neither, the trail's chain still verifies, and the action run again is recorded once.
#include "ctl_run.h"
#include "puesto_fixture.h"
#include "verificacion_auditoria.h"

namespace {

using zt::CtlRun;

constexpr const char* kEnSentencia = "ZARPEL_TEST_KILL_AT_STATEMENT";
constexpr const char* kEnConfirmacion = "ZARPEL_TEST_KILL_AT_COMMIT";

class AuditoriaCortada : public PuestoTest {
protected:
    void SetUp() override {
        PuestoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (GetParam() == zt::Engine::SQLite) {
            zt::list_gate_databases_for_zarpelctl(*env);
            return;
        }
        // The command opens "zarpel" and "ze1920" by name: here the test's own databases.
        QString lista;
        for (const auto& [nombre, db] : {std::pair{"zarpel", gate.get()}, std::pair{"ze1920", depo.get()}}) {
            lista += QString("[%1]\nDriver=PostgreSQL Unicode\nServername=%2\nPort=%3\nDatabase=%4\n\n")
                         .arg(nombre, qEnvironmentVariable("ZARPEL_PG_HOST"), qEnvironmentVariable("ZARPEL_PG_PORT"),
                              table(db, "select current_database()").value(0).value(0));
        }
        env->setSystemDataSources(lista);
    }
    void TearDown() override {
        qunsetenv(kEnSentencia);
        qunsetenv(kEnConfirmacion);
        PuestoTest::TearDown();
    }

    // The start of the movement's verification, killed where `corte` says (nothing: run whole).
    static CtlRun inicio(int id, const char* corte = nullptr, int k = 0) {
        if (corte) qputenv(corte, QByteArray::number(k));
        CtlRun r = zt::zarpelctl({"operacion", QString::number(id), "--fecha", "13/12/2026", "--hora", "09:40"});
        if (corte) qunsetenv(corte);
        return r;
    }
    // The movement's state and how many audit rows tell its start of verification.
    QString estadoYFilas(int id) {
        return estadoDe(id) + " " +
               text(QString("select count(*) from auditoria where tabla = 'movimientos' and registro = '%1' "
                            "and accion = 'inicio verificacion'")
                        .arg(id));
    }
    QStringList hallazgos() { return verifico_auditoria(*gate->odbc()); }
};

TEST_P(AuditoriaCortada, AStepKilledHalfwayLeavesItWithItsAuditRowsOrNeitherAndIsRecordedOnceWhenRunAgain) {
    addDua(1);
    // The step run whole: its state and audit rows.
    int id = 100;
    addGateMovement(id, 1, "ING");
    exec(QString("update movimientos set ordinalentrada = %1 where id = %1").arg(id));
    ASSERT_EQ(inicio(id).exitCode, 0);
    const QString hecho = estadoYFilas(id);
    ASSERT_TRUE(hecho.startsWith("VER ") && hecho != "VER 0") << qPrintable(hecho);
    int cortes = 0, sinNada = 0, antesDeConfirmar = 0;
    for (const char* corte : {kEnSentencia, kEnConfirmacion}) {
        for (int k = 1;; ++k) {
            SCOPED_TRACE(std::string(corte) + " " + std::to_string(k));
            ++id;
            addGateMovement(id, 1, "ING");
            exec(QString("update movimientos set ordinalentrada = %1 where id = %1").arg(id));
            const CtlRun cortado = inicio(id, corte, k);
            if (cortado.exitCode != -1) {
                // The command ended before that point: the step is whole, told once.
                EXPECT_EQ(cortado.exitCode, 0) << qPrintable(cortado.err);
                EXPECT_EQ(estadoYFilas(id), hecho);
                break;
            }
            ++cortes;
            const QString tras = estadoYFilas(id);
            EXPECT_TRUE(tras == "ING 0" || tras == hecho) << qPrintable(tras);
            EXPECT_TRUE(hallazgos().isEmpty()) << qPrintable(hallazgos().join("\n"));
            if (tras == "ING 0") {
                ++sinNada;
                if (corte == kEnConfirmacion) ++antesDeConfirmar;
                const CtlRun otra = inicio(id);
                EXPECT_EQ(otra.exitCode, 0) << qPrintable(otra.err + otra.out);
            }
            EXPECT_EQ(estadoYFilas(id), hecho);
            EXPECT_TRUE(hallazgos().isEmpty()) << qPrintable(hallazgos().join("\n"));
        }
    }
    EXPECT_GT(cortes, 0);
    EXPECT_GT(sinNada, 0);
    // A kill with the step and its audit rows written and not yet committed: both gone.
    EXPECT_GT(antesDeConfirmar, 0);
}

ZT_BOTH_ENGINES(AuditoriaCortada);

}  // namespace
