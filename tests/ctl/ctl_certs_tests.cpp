// zarpelctl certs importar: the company's PKCS#12 goes into the store only once it opened
// with its password; the store folder and the copy are owner-only, and the password is in
// neither the store, the settings nor the log.
#include "ctl_run.h"
#include "test_certificates.h"
#include "test_env.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Runs zarpelctl certs as a child process with the password on its standard input, then judges the
// exit code, the printed text and the files left on disk. The fixture issues certificates with a
// chosen end date and password into a folder apart from the workstation's home, and the tests
// import them from there. A successful import is checked for file modes and for traces of the
// password, a refused one for its message and an empty store.
zt::CtlRun zarpelctl_with_input(const QStringList& args, const QByteArray& input) {
    QProcess p;
    p.start(ZARPEL_CTL_BIN, args);
    p.write(input);
    // The child sees end of input after these bytes, so a further read ends at once instead of
    // hanging a wait that has no time limit.
    p.closeWriteChannel();
    p.waitForFinished(-1);
    // A crashed child has no useful exit code; -1 keeps it apart from the 0 and 1 that the tests
    // expect.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

unsigned mode(const QString& path) {
    struct stat st {};
    // A missing file gives 0, which fails the comparison with 0600 or 0700 just as a wrong mode
    // does. The mask drops the file type bits.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

QString store() { return qEnvironmentVariable("XDG_DATA_HOME") + "/Velmora/certs/MY"; }

// Every file the workstation wrote under the test's home, read whole.
QByteArray everything_written(const QString& root) {
    QByteArray all;
    // Without Hidden the search would pass over dot files and dot folders, where settings are
    // often kept.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly)) all += f.readAll();
    }
    return all;
}

class CtlCerts : public ::testing::Test {
protected:
    QString make(const QString& name, const QDateTime& notAfter, const QString& password) {
        zt::CertRequest request = zt::company("Empresa Importada SA", "219999990011");
        // The start lies before both end dates used here, so the certificate that ended two days
        // ago had a proper period of validity.
        request.notBefore = QDateTime::currentDateTimeUtc().addDays(-400);
        request.notAfter = notAfter;
        const auto cert = zt::authority().issue(request, zt::company_key());
        const QString path = outside.filePath(name);
        zt::write_p12(path, cert.get(), zt::company_key(), {}, password);
        // The source is readable by group and others (0644), so a stored copy with 0600 cannot
        // have taken its mode from it.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ReadOther);
        return path;
    }
    zt::TestEnv env;
    QTemporaryDir outside;  // where the technician's USB stick is mounted
    const QDateTime inAYear = QDateTime::currentDateTimeUtc().addDays(365);
};

TEST_F(CtlCerts, AGoodCertificateIsStoredOwnerOnlyAndShown) {
    const QString p12 = make("empresa.pfx", inAYear, "s3creta;de}la{empresa");
    // The newline ends the typed password and is not part of it. The semicolon and braces must
    // come through unchanged for the file to open.
    const zt::CtlRun r = zarpelctl_with_input({"certs", "importar", p12}, "s3creta;de}la{empresa\n");
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.out + r.err);
    const QString stored = store() + "/empresa.pfx";
    EXPECT_TRUE(r.out.startsWith("Importado en " + stored + "\n")) << qPrintable(r.out);
    EXPECT_TRUE(r.out.contains("RUT:       219999990011")) << qPrintable(r.out);
    EXPECT_TRUE(r.out.contains("CN=Empresa Importada SA")) << qPrintable(r.out);
    // A little less than 365 times 24 hours is left when the command runs, so a count that dropped
    // the unfinished day would print 364 and fail.
    EXPECT_TRUE(r.out.contains("Vence:     " + inAYear.toLocalTime().toString("dd/MM/yyyy") + " (365 dias)")) << qPrintable(r.out);
    EXPECT_EQ(mode(stored), 0600);
    EXPECT_EQ(mode(store()), 0700);

    // The listing shows its end; a protected certificate is asked for (here: no terminal,
    // so it is left out with a warning rather than opened without its password).
    const zt::CtlRun list = zarpelctl_with_input({"certs"}, {});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_TRUE(list.err.contains("requiere contrasena")) << qPrintable(list.err);
    // Searching for the first part of the password also finds a copy whose semicolon or braces
    // were escaped.
    EXPECT_FALSE(everything_written(env.root()).contains("s3creta")) << "the password was written somewhere";
}

TEST_F(CtlCerts, EachFileThatCannotServeIsRefusedAndNothingIsStored) {
    const QString notP12 = outside.filePath("notas.p12");
    QFile f(notP12);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto no es un certificado\n");
    f.close();
    const QDateTime expiry = QDateTime::currentDateTimeUtc().addDays(-2);
    struct Case {
        const char* name;
        QString file;
        QByteArray input;
        QString says;
    } cases[] = {
        {"wrong password", make("clave.p12", inAYear, "la-buena"), "la-mala\n", "La contrasena no abre " + outside.filePath("clave.p12")},
        {"expired", make("viejo.p12", expiry, ""), "\n",
         "El certificado de " + outside.filePath("viejo.p12") + " vencio el " + expiry.toLocalTime().toString("dd/MM/yyyy") +
             ": pida uno nuevo a la entidad certificadora"},
        {"not a PKCS#12", notP12, "\n", notP12 + " no es un certificado PKCS#12 (.p12 o .pfx)"},
        {"missing file", outside.filePath("no-esta.p12"), "\n", "No se puede leer " + outside.filePath("no-esta.p12")},
    };
    // The cases share one store, so a file wrongly kept by one case fails the later ones too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const zt::CtlRun r = zarpelctl_with_input({"certs", "importar", c.file}, c.input);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains("zarpelctl certs importar: " + c.says)) << qPrintable(r.err);
        // A folder that does not exist also lists as empty, so a refusal before the store is
        // created passes.
        EXPECT_TRUE(QDir(store()).entryList(QDir::Files).isEmpty());
    }
}

}  // namespace
