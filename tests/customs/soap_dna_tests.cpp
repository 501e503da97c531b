// The relay client: address of each exchange, the ZIP archive with its one
// entry, the multipart upload, the exchange copies and the credential header.
#include "child_process.h"
#include "folders.h"
#include "registry.h"
#include "relay_recorder.h"
#include "settings.h"
#include "soap_dna.h"
#include "test_env.h"
#include "message_seam.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// A file that cannot be opened reads as empty, so a copy that was never written fails the
// comparison with its expected text instead of stopping the test.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SoapDnaTest : public ::testing::Test {
protected:
    // Points the relay setting at the recorder's own address. Each test calls it before its first
    // request, so the upload lands in that recorder.
    void useRelay(const ct::RelayRecorder& relay) { salvo_registro("RELAYHOST", relay.base()); }
    // Saves the uploaded archive and lets unzip read it.
    ct::RunResult unzip(const QByteArray& archive, const QStringList& args) {
        const QString path = env.path("subido.zip");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(archive);
        // Closing flushes the bytes to disk; unzip runs as a separate process and would otherwise
        // read a short archive.
        f.close();
        return ct::run_program("unzip", args + QStringList{path});
    }
    // The handlers are global and the tests' lambdas capture locals by reference. Clearing them
    // here keeps a later test from calling into variables that are gone.
    void TearDown() override {
        zarpel::set_busy_handler({});
        zarpel::set_error_handler({});
    }

    // GoogleTest builds a new fixture for each test, so each one gets its own environment, which
    // lives until after TearDown.
    zt::TestEnv env;
};

TEST_F(SoapDnaTest, UploadsAZipWithTheOneEntryToTheExchangePath) {
    ct::RelayRecorder relay("<DAERespuesta>a\xF1o</DAERespuesta>", 500);
    useRelay(relay);
    std::vector<bool> busy;
    zarpel::set_busy_handler([&](bool on) { busy.push_back(on); });
    TSoapDNA dna;
    // One list item that already holds line breaks and a letter outside ASCII, to show below what
    // the upload does to both.
    QStringList dae{QString::fromUtf8("<DAE>\nSEÑAL\n</DAE>")};

    // The code goes in as lower case: the address keeps it lower, while the uploaded file and the
    // archive entry take it in upper case.
    const QString answer = dna.RequestSoapDna("viajes", dae, "", "", false);

    EXPECT_EQ(answer, QString::fromUtf8("<DAERespuesta>año</DAERespuesta>"));
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    const auto uploads = relay.uploads();
    // ASSERT rather than EXPECT, because the lines below index the first upload.
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].path, "/soap/asviajes.exe");
    EXPECT_EQ(uploads[0].fileName, "VIAJES.xml");
    // rfind from position 0 can match only at the very start, so npos means that the header does
    // not begin with BASIC.
    EXPECT_EQ(uploads[0].userAgent.rfind("BASIC", 0), std::string::npos);
    // With -Z1 unzip prints bare entry names, one to a line, so this exact output also proves that
    // there is no second entry.
    const ct::RunResult listing = unzip(uploads[0].file, {"-Z1"});
    EXPECT_EQ(listing.exitCode, 0);
    EXPECT_EQ(listing.output, "VIAJES.xml\n");
    const ct::RunResult content = unzip(uploads[0].file, {"-p"});
    // Ñ leaves as the single byte D1. The breaks inside the item stay LF and one CR LF closes it.
    // The literal is split because the A after \xD1 would be read as another hex digit.
    EXPECT_EQ(content.output, QByteArray("<DAE>\nSE\xD1" "AL\n</DAE>\r\n"));
    // With -t unzip checks the entry against its stored CRC; exit code 0 means that the archive is
    // intact.
    EXPECT_EQ(unzip(uploads[0].file, {"-tq"}).exitCode, 0);
}

struct DevCase {
    int desaSetting;
    bool desaArgument;
    const char* path;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of DevCase; it makes
// a failing case readable.
void PrintTo(const DevCase& c, std::ostream* os) { *os << "DESA=" << c.desaSetting << " Desa=" << c.desaArgument; }

// SoapDnaTest derives from plain Test, so the parameter interface is added here and TEST_F and
// TEST_P can share one fixture.
class DevelopmentPath : public SoapDnaTest, public ::testing::WithParamInterface<DevCase> {};

TEST_P(DevelopmentPath, DevelopmentFlagOrArgumentAddsDesa) {
    ct::RelayRecorder relay("<r/>");
    useRelay(relay);
    salvo_registro_entero("DESA", GetParam().desaSetting);
    TSoapDNA dna;
    QStringList dae{"<DAE/>"};

    dna.RequestSoapDna("VIAJES", dae, "", "", GetParam().desaArgument);

    ASSERT_EQ(relay.uploads().size(), 1u);
    EXPECT_EQ(relay.uploads()[0].path, GetParam().path);
}

// Either the setting at 1 or the argument is enough for the suffix. The last row, 2 with false,
// gives the plain path: the setting is compared with 1, not taken as nonzero.
INSTANTIATE_TEST_SUITE_P(Flags, DevelopmentPath,
                         ::testing::Values(DevCase{0, false, "/soap/asviajes.exe"},
                                           DevCase{1, false, "/soap/asviajes.exe/desa"},
                                           DevCase{0, true, "/soap/asviajes.exe/desa"},
                                           DevCase{2, false, "/soap/asviajes.exe"}));

TEST_F(SoapDnaTest, UnknownExchangeCodeSendsNothingAndAnswersEmpty) {
    ct::RelayRecorder relay("<r/>");
    useRelay(relay);
    TSoapDNA dna;
    QStringList dae{"<DAE/>"};

    // The recorder would have answered <r/>, so the empty text cannot have come from an exchange.
    EXPECT_EQ(dna.RequestSoapDna("NOEXISTE", dae, "", "", false), "");
    EXPECT_TRUE(relay.uploads().empty());
}

TEST_F(SoapDnaTest, ExchangeCopiesEndInCrLfWhenSavingIsOn) {
    ct::RelayRecorder relay("<DAERespuesta>\n<Respuestas/>\n</DAERespuesta>");
    useRelay(relay);
    zarpel::registry_write_int("Software\\Velmora\\zarpel", "SAVEREQUESTWS", 1);
    TSoapDNA dna;
    QStringList dae{"<DAE>\n<IdDocumento>1</IdDocumento>\n</DAE>"};

    dna.RequestSoapDna("Viajes", dae, "", "", false);

    const QString folder = zarpel::program_dir() + "/Intercambio";
    // OU holds the request and IN the answer. LF inside the text is kept and only the end gains CR
    // LF; the code Viajes becomes upper case in the names.
    EXPECT_EQ(readFile(folder + "/VIAJES_OU.xml"), "<DAE>\n<IdDocumento>1</IdDocumento>\n</DAE>\r\n");
    EXPECT_EQ(readFile(folder + "/VIAJES_IN.xml"), "<DAERespuesta>\n<Respuestas/>\n</DAERespuesta>\r\n");
}

TEST_F(SoapDnaTest, MissingSavingSettingIsMadeWithZeroAndNothingIsWritten) {
    ct::RelayRecorder relay("<r/>");
    useRelay(relay);
    TSoapDNA dna;
    QStringList dae{"<DAE/>"};

    dna.RequestSoapDna("VIAJES", dae, "", "", false);

    EXPECT_EQ(zarpel::registry_read_int("Software\\Velmora\\zarpel", "SAVEREQUESTWS"), 0);
    EXPECT_FALSE(QDir(zarpel::program_dir() + "/Intercambio").exists());
    EXPECT_EQ(relay.uploads().size(), 1u);
}

TEST_F(SoapDnaTest, FolderThatCannotBeMadeIsReportedAndTheExchangeGoesOn) {
    ct::RelayRecorder relay("<r/>");
    useRelay(relay);
    zarpel::registry_write_int("Software\\Velmora\\zarpel", "SAVEREQUESTWS", 1);
    QDir().mkpath(zarpel::data_dir());
    QFile blocker(zarpel::program_dir());  // a file where the program folder should be
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    TSoapDNA dna;
    QStringList dae{"<DAE/>"};

    EXPECT_EQ(dna.RequestSoapDna("VIAJES", dae, "", "", false), "<r/>");
    const QStringList& errors = dna.avisos;
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0], "Se establecio guardar archivos de Intercambio y no se pudo crear " + zarpel::program_dir() +
                             "/Intercambio");
}

TEST_F(SoapDnaTest, CopyThatCannotBeWrittenIsReportedAndTheAnswerStillComesBack) {
    ct::RelayRecorder relay("<r/>");
    useRelay(relay);
    zarpel::registry_write_int("Software\\Velmora\\zarpel", "SAVEREQUESTWS", 1);
    const QString folder = zarpel::program_dir() + "/Intercambio";
    QDir().mkpath(folder + "/VIAJES_OU.xml");  // a folder where the copy should go
    TSoapDNA dna;
    QStringList dae{"<DAE/>"};

    EXPECT_EQ(dna.RequestSoapDna("VIAJES", dae, "", "", false), "<r/>");
    EXPECT_EQ(relay.uploads().size(), 1u);
    EXPECT_EQ(dna.avisos, QStringList{"No se pudo grabar el archivo de Intercambio " + folder + "/VIAJES_OU.xml"});
    EXPECT_EQ(readFile(folder + "/VIAJES_IN.xml"), "<r/>\r\n");
}

// One TSoapDNA serves all three calls because the credential stays in the object. A user of blanks
// sets none, " usuario " is trimmed before user, colon and password are encoded in base64, and the
// empty third call sends the same header again.
TEST_F(SoapDnaTest, CredentialsTravelInTheUserAgentFromThenOn) {
    ct::RelayRecorder relay("<r/>");
    useRelay(relay);
    TSoapDNA dna;
    QStringList dae{"<DAE/>"};

    dna.RequestSoapDna("VIAJES", dae, "   ", "clave", false);
    dna.RequestSoapDna("VIAJES", dae, " usuario ", "clave", false);
    dna.RequestSoapDna("VIAJES", dae, "", "", false);

    const auto uploads = relay.uploads();
    ASSERT_EQ(uploads.size(), 3u);
    EXPECT_EQ(uploads[0].userAgent.rfind("BASIC", 0), std::string::npos);
    EXPECT_EQ(uploads[1].userAgent, "BASIC dXN1YXJpbzpjbGF2ZQ==");
    EXPECT_EQ(uploads[2].userAgent, "BASIC dXN1YXJpbzpjbGF2ZQ==");
}

}  // namespace
