// zarpelctl check: what a technician reads about each data source, above all a deposit
// database the workstation has not updated yet.
#include "actualizaciones.h"
#include "ctl_run.h"
#include "two_database_test.h"

#include <QRegularExpression>

namespace {

zt::CtlRun zarpelctl(const QStringList& args) { return zt::run_program(ZARPEL_CTL_BIN, args); }

}  // namespace

class CtlCheck : public zt::TwoDatabaseTest {
protected:
    void SetUp() override {
        TwoDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        listSources(env->path("ze1920.db"));
    }
    void listSources(const QString& depositFile) {
        env->setSystemDataSources("[zarpel]\nDriver=SQLite3\nDatabase=" + env->path("zarpel.db") +
                                  "\n\n[ze1920]\nDriver=SQLite3\nDatabase=" + depositFile +
                                  "\n\n[WS]\nDriver=SQLite3\nDatabase=" + env->path("ws.db") + "\n");
    }
    QString depositLine() {
        last = zarpelctl({"check"});
        for (const QString& line : last.out.split('\n'))
            if (line.startsWith("ze1920")) return line.simplified();
        return {};
    }
    zt::CtlRun last;
};

TEST_P(CtlCheck, SaysPlainlyHowFarTheSchemaUpdatesHaveRun) {
    const QString pending = QString(" de %1: las pendientes corren al iniciar zarpel").arg(Actualizaciones::kUltimoPaso);
    EXPECT_EQ(depositLine(), "ze1920 abierta motor=SQLITE actualizacion=ninguna" + pending);
    EXPECT_EQ(last.exitCode, 0) << qPrintable(last.out + last.err);
    EXPECT_FALSE(last.out.contains("no such column")) << qPrintable(last.out);

    {
        Actualizaciones updates(gate.get(), depo.get());
        updates.set_actualizacion(1);
    }
    EXPECT_EQ(depositLine(), "ze1920 abierta motor=SQLITE actualizacion=1" + pending);

    Actualizaciones(gate.get(), depo.get()).actualizar();
    EXPECT_EQ(depositLine(), "ze1920 abierta motor=SQLITE actualizacion=" + QString::number(Actualizaciones::kUltimoPaso));
    EXPECT_EQ(last.exitCode, 0);
}

TEST_P(CtlCheck, NamesAGateDatabaseGivenAsTheDepositOne) {
    listSources(env->path("zarpel.db"));
    EXPECT_EQ(depositLine(),
              "ze1920 abierta motor=SQLITE actualizacion=? (la base no tiene la tabla CONFIG01: no es la base del deposito)");
}

TEST_P(CtlCheck, ASourceThatDoesNotOpenFailsTheCheck) {
    env->setSystemDataSources("[zarpel]\nDriver=SQLite3\nDatabase=" + env->path("zarpel.db") + "\n\n[ze1920]\nDriver=SQLite3\nDatabase=" +
                              env->path("ze1920.db") + "\n");
    const zt::CtlRun r = zarpelctl({"check"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains(QRegularExpression("\nWS +FALLA "))) << qPrintable(r.out);
}

// The command's data sources are SQLite files; one engine is enough for a tool test.
INSTANTIATE_TEST_SUITE_P(Engines, CtlCheck, ::testing::Values(zt::Engine::SQLite),
                         [](const auto& info) { return zt::engine_name(info.param).toStdString(); });
