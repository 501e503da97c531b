// Plain values, the section-and-key values with their INI-file fallback, and
// the program name they are kept under.
#include "registry.h"
#include "settings.h"
#include "temp_settings.h"

#include <QCoreApplication>

using namespace zarpel;

namespace {
// This path and the one below hold the name the fixture sets before each test, "zarpel". Change
// one without the other and the direct registry checks look under a key nothing was written to.
const QString kProgramKey = QStringLiteral("Software\\Velmora\\zarpel");
// The closing backslash lets a test append the section name directly, as in kIniKey + "IMPRESION".
const QString kIniKey = QStringLiteral("Software\\Velmora\\zarpel\\Ini\\");
}  // namespace

// Adds nothing to the fixture; it only gives these tests a suite name of their own. Each test
// starts with the program name "zarpel" and an empty work folder as the current one.
class SettingsTest : public TempSettings {};

TEST_F(SettingsTest, ProgramNameDefaultsToTheExecutable) {
    // Takes back the name the fixture has set, so that the fallback is what gets tested.
    set_program_name(QString());
    EXPECT_EQ(program_name(), "zarpel") << "no application object";
    {
        // argc and argv are declared ahead of the application because QCoreApplication keeps
        // referring to them for as long as it lives. The block destroys the application again, so
        // later tests do not find one.
        int argc = 1;
        char arg0[] = "util_tests";
        char* argv[] = {arg0, nullptr};
        QCoreApplication app(argc, argv);
        EXPECT_EQ(program_name(), "util_tests");
        // The application object still exists here, which shows that a name set by hand wins over
        // the executable's.
        set_program_name("zarpel");
        EXPECT_EQ(program_name(), "zarpel");
    }
}

TEST_F(SettingsTest, PlainValuesOnANewWorkstation) {
    EXPECT_EQ(leo_registro("CERT"), "");
    for (const char* tab : {"INGRESOS", "OPERACIONES", "MOVIMIENTOS", "ADMINISTRACION"})
        EXPECT_EQ(leo_registro_entero(tab), 0) << tab;
    EXPECT_FALSE(es_desarrollo());
    // Must come after the reads above: it is their side effect that is tested. leo_ini behaves
    // differently and does store what it looked up.
    EXPECT_FALSE(registry_key_exists(kProgramKey)) << "readers do not create the key";
}

TEST_F(SettingsTest, PlainValuesRoundTrip) {
    salvo_registro("CERT211234560019", "EMPRESA S.A.");
    salvo_registro_entero("INGRESOS", 1);
    salvo_registro_entero("DESA", 1);
    EXPECT_EQ(leo_registro("CERT211234560019"), "EMPRESA S.A.");
    // Stored as INGRESOS and asked for in small letters: value names are matched without regard to
    // case.
    EXPECT_EQ(leo_registro_entero("ingresos"), 1);
    EXPECT_TRUE(es_desarrollo());
    // Reads below the settings functions, to pin the place and the type: an integer straight under
    // the program's key.
    EXPECT_EQ(registry_read_int(kProgramKey, "DESA"), 1);
    // Only 1 was seen to mean development. A check for "not zero" would pass the line above and
    // fail on this 2.
    salvo_registro_entero("DESA", 2);
    EXPECT_FALSE(es_desarrollo());
}

// The two plain readers treat a wrong type differently. The text reader throws on an integer,
// while the integer reader gives 0 for the text "1" and does not convert it.
TEST_F(SettingsTest, WrongTypedValues) {
    salvo_registro_entero("CERT", 5);
    EXPECT_THROW(leo_registro("CERT"), RegistryError);
    salvo_registro("INGRESOS", "1");
    EXPECT_EQ(leo_registro_entero("INGRESOS"), 0);
    // Written with the registry function because salvo_ini stores text. The lookup then throws; it
    // does not go on to the file as it would for a missing value.
    registry_write_int(kIniKey + "IMPRESION", "VISTA_PREVIA", 1);
    EXPECT_THROW(leo_ini("", "IMPRESION", "VISTA_PREVIA"), RegistryError);
}

// Plain values of quenda go under TORVAL's key, so the two programs see the same ones, while
// section-and-key values stay apart. The test writes as one program and reads as the other.
TEST_F(SettingsTest, QuendaSharesTorvalsPlainValues) {
    set_program_name("quenda");
    salvo_registro_entero("INGRESOS", 1);
    salvo_registro("CERT", "c");
    salvo_ini("", "DIRECTORIO", "VOUCHER", "/v");

    EXPECT_EQ(program_key(), "Software\\Velmora\\TORVAL");
    EXPECT_EQ(registry_read_int("Software\\Velmora\\TORVAL", "INGRESOS"), 1);
    EXPECT_FALSE(registry_value_exists("Software\\Velmora\\quenda", "INGRESOS"));
    // Section-and-key values keep the program's own name.
    EXPECT_EQ(registry_read_text("Software\\Velmora\\quenda\\Ini\\DIRECTORIO", "VOUCHER"), QString("/v"));

    // Changing the name is enough to act as the other program, since the key is worked out from
    // the current name at the time of the call.
    set_program_name("TORVAL");
    EXPECT_EQ(leo_registro_entero("INGRESOS"), 1);
    EXPECT_EQ(leo_registro("CERT"), "c");
    EXPECT_EQ(leo_ini("", "DIRECTORIO", "VOUCHER"), "") << "TORVAL's own section";
    // The capital letter shows that the name is compared without regard to case before it is led
    // to TORVAL's key.
    set_program_name("Quenda");
    EXPECT_EQ(leo_registro_entero("INGRESOS"), 1);
}

// With no INI file in the work folder the lookup still writes its empty result to the registry,
// one value for each key asked for.
TEST_F(SettingsTest, IniLookupOnANewWorkstationLeavesEmptyValues) {
    EXPECT_EQ(leo_ini("", "DIRECTORIO", "VOUCHER"), "");
    EXPECT_EQ(leo_ini("", "IMPRESION", "VISTA_PREVIA"), "");
    EXPECT_EQ(registry_read_text(kIniKey + "DIRECTORIO", "VOUCHER"), QString(""));
    EXPECT_EQ(registry_read_text(kIniKey + "IMPRESION", "VISTA_PREVIA"), QString(""));
}

TEST_F(SettingsTest, SalvoIniWritesTheRegistryOnly) {
    salvo_ini("", "DIRECTORIO", "VOUCHER", "/srv/vouchers");
    EXPECT_EQ(leo_ini("", "DIRECTORIO", "VOUCHER"), "/srv/vouchers");
    // The key takes the file's name without its extension: RARUVO.INI is kept under RARUVO, not
    // under zarpel.
    salvo_ini("RARUVO.INI", "CONFIG", "USER", "u1");
    EXPECT_EQ(registry_read_text("Software\\Velmora\\RARUVO\\Ini\\CONFIG", "USER"), QString("u1"));
    // The work folder is where leo_ini looks for these files, so a file written by salvo_ini would
    // turn up here.
    EXPECT_FALSE(QFile::exists(workDir_ + "/RARUVO.INI"));
    EXPECT_FALSE(QFile::exists(workDir_ + "/zarpel.ini"));
}

TEST_F(SettingsTest, IniFileValueIsCopiedIntoTheRegistryOnce) {
    // The lines end in CR and LF; the value must come back as "SI" without the CR.
    writeWorkFile("zarpel.ini", "[IMPRESION]\r\nVISTA_PREVIA=SI\r\n");
    EXPECT_EQ(leo_ini("", "IMPRESION", "VISTA_PREVIA"), "SI");
    EXPECT_EQ(registry_read_text(kIniKey + "IMPRESION", "VISTA_PREVIA"), QString("SI"));

    // The file is truncated and now says NO, so the SI below can only come from the copy the first
    // lookup made.
    writeWorkFile("zarpel.ini", "[IMPRESION]\nVISTA_PREVIA=NO\n");
    EXPECT_EQ(leo_ini("", "IMPRESION", "VISTA_PREVIA"), "SI") << "the registry value wins";

    // A stored empty value counts as no value. The next lookup reads the file again and finds the
    // NO written above.
    salvo_ini("", "IMPRESION", "VISTA_PREVIA", "");
    EXPECT_EQ(leo_ini("", "IMPRESION", "VISTA_PREVIA"), "NO") << "an empty value sends back to the file";
}

// One file and one lookup in it. The name also becomes the end of the test's name, so it must be
// unique and made of letters and digits.
struct IniCase {
    const char* name;
    QByteArray file;
    QString seccion;
    QString clave;
    QString expected;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of IniCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const IniCase& c, std::ostream* os) { *os << c.name; }

class IniFallbackTest : public TempSettings, public ::testing::WithParamInterface<IniCase> {};

TEST_P(IniFallbackTest, ReadsTheFileLikeTheWorkstationDoes) {
    const IniCase& c = GetParam();
    writeWorkFile("zarpel.ini", c.file);
    EXPECT_EQ(leo_ini("", c.seccion, c.clave), c.expected);
    // What the lookup returned must also be what it stored, the empty results of failed lookups
    // included.
    EXPECT_EQ(registry_read_text(kIniKey + c.seccion, c.clave), c.expected);
}

// A match takes the key and one more character off the line: "vista_previa = SI" loses 12 letters
// and the blank, which leaves "= SI". The search starts at the section's header and runs on to the
// end of the file, past other headers. A header with a blank before it is not one, so in that case
// the section begins at [impresion], where only X=1 follows. The byte F1 is ñ in the Windows-1252
// code page.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFallbackTest,
    ::testing::Values(
        IniCase{"BlanksAroundTheEqualsSignStayInTheValue", "[IMPRESION]\nvista_previa = SI\n", "IMPRESION",
                "VISTA_PREVIA", "= SI"},
        IniCase{"KeyInALaterSectionIsStillFound", "[IMPRESION]\nOTRA=1\n[DIRECTORIO]\nVISTA_PREVIA=SI\n",
                "IMPRESION", "VISTA_PREVIA", "SI"},
        IniCase{"KeyBeforeTheSectionIsNotSeen", "VISTA_PREVIA=NO\n[IMPRESION]\n", "IMPRESION", "VISTA_PREVIA", ""},
        IniCase{"SectionHeaderIgnoresCaseButNotBlanks", " [IMPRESION]\nVISTA_PREVIA=SI\n[impresion]\nX=1\n",
                "IMPRESION", "VISTA_PREVIA", ""},
        IniCase{"FirstMatchingLineWins", "[IMPRESION]\nVISTA_PREVIA=SI\nVISTA_PREVIA=NO\n", "IMPRESION",
                "VISTA_PREVIA", "SI"},
        IniCase{"ValueIsNotTrimmed", "[DIRECTORIO]\nVOUCHER=/srv/v \n", "DIRECTORIO", "VOUCHER", "/srv/v "},
        IniCase{"AnsiFileIsRead", "[DIRECTORIO]\nVOUCHER=/a\xF1o\n", "DIRECTORIO", "VOUCHER", "/año"},
        IniCase{"MissingSection", "[OTRA]\nVOUCHER=/v\n", "DIRECTORIO", "VOUCHER", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, NamedIniFileComesFromTheCurrentFolderUnderItsBaseName) {
    // The file's name is in small letters and is asked for in capitals, so it has to be found
    // without regard to case even on a file system that tells them apart.
    writeWorkFile("raruvo.ini", "[CONFIG]\nUSER=operador\nPASS=clave\n");
    EXPECT_EQ(leo_ini("RARUVO.INI", "CONFIG", "USER"), "operador");
    EXPECT_EQ(registry_read_text("Software\\Velmora\\RARUVO\\Ini\\CONFIG", "USER"), QString("operador"));
    EXPECT_FALSE(registry_key_exists(kIniKey + "CONFIG"));
    // Neither the folder nor the file exists. The lookup still leaves its value, under "otro": the
    // key drops both the folder and the extension.
    EXPECT_EQ(leo_ini("sub/otro.cfg", "CONFIG", "USER"), "");
    EXPECT_TRUE(registry_value_exists("Software\\Velmora\\otro\\Ini\\CONFIG", "USER"));
}

TEST_F(SettingsTest, NamedIniFileMayCarryAFolder) {
    // writeWorkFile opens the file but does not create folders, so the folder has to exist first.
    QDir().mkpath(workDir_ + "/conf");
    writeWorkFile("conf/Raruvo.ini", "[CONFIG]\nPASS=x\n");
    EXPECT_EQ(leo_ini("conf/RARUVO.INI", "CONFIG", "PASS"), "x");
    EXPECT_EQ(registry_read_text("Software\\Velmora\\RARUVO\\Ini\\CONFIG", "PASS"), QString("x"));
}
