// zarpelctl voucher --check: the technician's review of a voucher template, the demo
// one and those a word processor left with split tags.
#include "ctl_run.h"
#include "voucher_templates.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using zt::split_carrier;
using zt::split_code;

using zt::CtlRun;

// Runs the command as a child process whose configuration, data and cache all live in one
// temporary directory. A test writes or names a template, passes its path to the command, then
// judges the exit code and the two output streams. The directory belongs to the fixture, so files
// and settings last from one run to the next within a test and are gone for the following test.
class VoucherCheck : public ::testing::Test {
protected:
    CtlRun zarpelctl(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) env.insert(var, home.path());
        p.setProcessEnvironment(env);
        p.start(ZARPEL_CTL_BIN, args);
        p.waitForFinished(-1);
        // A child that crashed has no meaningful exit code, so it is reported as -1, which matches
        // neither the 0 nor the 1 expected below.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(home.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The file closes as it goes out of scope, which flushes the bytes before the caller
        // starts the child that reads them.
        return file.fileName();
    }
    QTemporaryDir home;
};

TEST_F(VoucherCheck, TheDemoTemplatePassesAndItsTagsAreListed) {
    const CtlRun r = zarpelctl({"voucher", "--check", DEMO_VOUCHER});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("linea   21  ancho   8  [CODIGO]")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[NOMBREDESP]"));
}

TEST_F(VoucherCheck, SplitTagsFailTheCheck) {
    for (const auto& [name, rtf, named] : {std::tuple{"code.rtf", split_code(), "[CODIGO]"},
                                           std::tuple{"carrier.rtf", split_carrier(), "[CAMION]"}}) {
        const CtlRun r = zarpelctl({"voucher", "--check", write(name, rtf)});
        EXPECT_EQ(r.exitCode, 1) << name;
        EXPECT_TRUE(r.err.contains(named)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("esta partido por el procesador de texto")) << r.err.toStdString();
    }
}

TEST_F(VoucherCheck, WithoutATemplateChecksTheOneOfTheVoucherFolder) {
    QFile::copy(DEMO_VOUCHER, home.filePath("voucherzarpel.rtf"));
    // This run ends before the check starts, so the folder reaches it only through what was stored
    // under the shared home.
    ASSERT_EQ(zarpelctl({"ini", "set", "DIRECTORIO", "VOUCHER", home.path()}).exitCode, 0);
    const CtlRun r = zarpelctl({"voucher", "--check"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(home.filePath("voucherzarpel.rtf"))) << r.out.toStdString();

    // The configured folder still holds a good template here, so exit code 1 shows that a path
    // given explicitly does not fall back to it.
    const CtlRun missing = zarpelctl({"voucher", "--check", home.filePath("absent.rtf")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("absent.rtf"));
}

}  // namespace
