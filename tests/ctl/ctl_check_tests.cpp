// zarpelctl check: what a technician reads about each data source, above all a deposit
// database the workstation has not updated yet.
#include "actualizaciones.h"
#include "ctl_run.h"
#include "registry.h"
#include "two_database_test.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

using zt::zarpelctl;


}  // namespace

// Runs zarpelctl as a child process against SQLite files and compares its output and exit code
// with what a technician should see. SetUp lists three data sources, and a test that needs another
// set writes the list again before running the command. The deposit tests go through
// depositLine(), which runs the check and keeps the whole result in last, so later assertions on
// last concern the latest run. The remaining tests damage the settings file or block its lock,
// then look at how the commands refuse.
class CtlCheck : public zt::TwoDatabaseTest {
protected:
    void SetUp() override {
        TwoDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before env is used.
        if (IsSkipped() || HasFatalFailure()) return;
        listSources(env->path("ze1920.db"));
    }
    void listSources(const QString& depositFile) {
        env->setSystemDataSources("[zarpel]\nDriver=SQLite3\nDatabase=" + env->path("zarpel.db") +
                                  "\n\n[ze1920]\nDriver=SQLite3\nDatabase=" + depositFile +
                                  "\n\n[WS]\nDriver=SQLite3\nDatabase=" + env->path("ws.db") + "\n");
    }
    // Each call starts a new check, so it sees the databases as they are at that moment.
    // simplified() turns the column padding into single spaces, and an empty result means that no
    // line began with ze1920.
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
    // Pending updates are reported but are not a failure: the exit code stays 0.
    EXPECT_EQ(depositLine(), "ze1920 abierta motor=SQLITE actualizacion=ninguna" + pending);
    EXPECT_EQ(last.exitCode, 0) << qPrintable(last.out + last.err);
    EXPECT_FALSE(last.out.contains("no such column")) << qPrintable(last.out);

    {
        Actualizaciones updates(gate.get(), depo.get());
        updates.set_actualizacion(1);
    }
    EXPECT_EQ(depositLine(), "ze1920 abierta motor=SQLITE actualizacion=1" + pending);

    Actualizaciones(gate.get(), depo.get()).actualizar();
    // The comparison is exact, so the text about pending updates must be gone once the last step
    // has run.
    EXPECT_EQ(depositLine(), "ze1920 abierta motor=SQLITE actualizacion=" + QString::number(Actualizaciones::kUltimoPaso));
    EXPECT_EQ(last.exitCode, 0);
}

TEST_P(CtlCheck, NamesAGateDatabaseGivenAsTheDepositOne) {
    // The gate database opens without error, so the line still says abierta, and only the missing
    // CONFIG01 table gives the mix-up away.
    listSources(env->path("zarpel.db"));
    EXPECT_EQ(depositLine(),
              "ze1920 abierta motor=SQLITE actualizacion=? (la base no tiene la tabla CONFIG01: no es la base del deposito)");
}

TEST_P(CtlCheck, ASourceThatDoesNotOpenFailsTheCheck) {
    // WS is left out of the list, so that name cannot be opened while the other two still can.
    env->setSystemDataSources("[zarpel]\nDriver=SQLite3\nDatabase=" + env->path("zarpel.db") + "\n\n[ze1920]\nDriver=SQLite3\nDatabase=" +
                              env->path("ze1920.db") + "\n");
    const zt::CtlRun r = zarpelctl({"check"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains(QRegularExpression("\nWS +FALLA "))) << qPrintable(r.out);
}

// The settings file is the check's first line. One that cannot be read whole fails the
// check, names the file and why, and stops every other command before it works on
// defaults or writes over the file.
TEST_P(CtlCheck, ASettingsFileThatCannotBeReadWholeIsNamedAndStopsTheOtherCommands) {
    const QString file = zarpel::registry_file_path();
    ASSERT_EQ(zarpelctl({"setting", "set", "RELAYHOST", "http://relay.deposito:8642"}).exitCode, 0);
    zt::CtlRun r = zarpelctl({"check"});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.out + r.err);
    EXPECT_TRUE(r.out.startsWith("ajustes  leidos    " + file + "\n")) << qPrintable(r.out);

    QFile settings(file);
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray whole = settings.readAll();
    settings.close();
    // The cut falls inside the stored address, just before its port, so the value has no proper
    // end.
    const QByteArray broken = whole.left(whole.indexOf("8642"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write(broken);
    settings.close();
    const int line = broken.count('\n') + 1;
    const QString cut = QString("No se puede leer la configuracion del puesto en %1: la linea %2 tiene un valor cortado o "
                                "mal escrito")
                            .arg(file)
                            .arg(line);

    r = zarpelctl({"check"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.startsWith("ajustes  FALLA     " + cut + "\n")) << qPrintable(r.out);
    // Unreadable settings fail the check but do not end it: the data sources are still reported.
    EXPECT_TRUE(r.out.contains(QRegularExpression("\nze1920 +abierta "))) << qPrintable(r.out);
    for (const QStringList& args : {QStringList{"setting", "get", "RELAYHOST"},
                                    QStringList{"setting", "set", "RELAYHOST", "http://otro"},
                                    QStringList{"dua", "123", "2026"}}) {
        r = zarpelctl(args);
        EXPECT_EQ(r.exitCode, 1) << qPrintable(args.join(" "));
        EXPECT_TRUE(r.err.contains("zarpelctl " + args.first() + ": " + cut + "\n")) << qPrintable(r.err);
    }
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    // The refused set must leave the damaged file byte for byte as it was.
    EXPECT_EQ(settings.readAll(), broken);
    settings.close();

    // The file has to go first, because mkpath cannot create a folder where a file of that name
    // exists.
    QFile::remove(file);
    QDir().mkpath(file);
    r = zarpelctl({"check"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.startsWith("ajustes  FALLA     No se puede leer la configuracion del puesto en " + file +
                                 ": es una carpeta, no un archivo\n"))
        << qPrintable(r.out);
}

// A value that cannot be stored is not a silent exit 1: the command says why.
TEST_P(CtlCheck, ASettingThatCannotBeStoredSaysWhy) {
    QDir().mkpath(zarpel::registry_file_path() + ".lock");  // the writers' lock cannot be taken
    // Text setting, integer setting and ini entry are each tried, as all three must report the
    // same blocked lock.
    for (const QStringList& args : {QStringList{"setting", "set", "RELAYHOST", "http://relay"},
                                    QStringList{"setting", "set", "INGRESOS", "1", "--entero"},
                                    QStringList{"ini", "set", "DIRECTORIO", "VOUCHER", "/tmp"}}) {
        const zt::CtlRun r = zarpelctl(args);
        EXPECT_EQ(r.exitCode, 1) << qPrintable(args.join(" "));
        EXPECT_TRUE(r.err.contains("No se pudo bloquear " + zarpel::registry_file_path() + ".lock"))
            << qPrintable(args.join(" ") + ": " + r.err);
    }
}

// The command's data sources are SQLite files; one engine is enough for a tool test.
INSTANTIATE_TEST_SUITE_P(Engines, CtlCheck, ::testing::Values(zt::Engine::SQLite),
                         [](const auto& info) { return zt::engine_name(info.param).toStdString(); });
