// The registry stand-in: its file form, key and value rules, and its safety
// with several writers.
#include "registry.h"
#include "registry_file.h"
#include "temp_settings.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace zarpel;

namespace {

// Exercises a registry kept in a REGEDIT4 text file, from both sides: tests store values through
// the registry functions and inspect the raw bytes, or put raw bytes on disk and read them through
// the functions. A few go straight to the parser and serializer without a file. The shared state
// is the file at registry_file_path(), and several tests count on it being absent when they start.
// The later tests cover concurrent writers and damaged, oversized or misplaced files, where a
// write must fail and leave what is on disk untouched.
const QString kKey = QStringLiteral("Software\\Velmora\\zarpel");

// A file that cannot be opened gives an empty array, the same as an empty file, so callers compare
// against content they expect to be there.
QByteArray registryBytes() {
    QFile f(registry_file_path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Goes around the registry functions, as another program or a text editor would. The bytes are on
// disk on return because QFile closes when it leaves scope. A failed ASSERT here ends only this
// helper; the calling test goes on.
void writeRegistryFile(const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(registry_file_path()).absolutePath());
    QFile f(registry_file_path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The mask drops the file-type bits and keeps the permission, setuid, setgid and sticky bits, so
// the result compares directly with 0600. If stat fails, the zeroed struct gives 0 besides the
// failed expectation.
mode_t fileMode(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mode & 07777;
}

}  // namespace

class RegistryTest : public TempSettings {};

TEST_F(RegistryTest, LivesInTheConfigFolderAndIsPrivate) {
    ASSERT_TRUE(registry_write_text(kKey, "CERT", "x"));
    EXPECT_EQ(registry_file_path(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/Velmora/registry.reg");
    EXPECT_EQ(fileMode(registry_file_path()), 0600u);
}

TEST_F(RegistryTest, ReplacingAnOpenFileMakesItPrivate) {
    writeRegistryFile("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora\\zarpel]\n\"A\"=\"1\"\n");
    ::chmod(QFile::encodeName(registry_file_path()).constData(), 0644);
    // The file starts as 0644, so the write has to tighten the mode of an existing file, not just
    // choose one for a new file, and must carry the old value A over.
    ASSERT_TRUE(registry_write_text(kKey, "B", "2"));
    EXPECT_EQ(fileMode(registry_file_path()), 0600u);
    EXPECT_EQ(registry_read_text(kKey, "A"), QString("1"));
}

TEST_F(RegistryTest, WritesRegedit4WithEscapes) {
    ASSERT_TRUE(registry_write_text(kKey, "Ruta", "C:\\datos\\\"x\""));
    ASSERT_TRUE(registry_write_int(kKey, "INGRESOS", 10));
    ASSERT_TRUE(registry_write_int(kKey, "NEG", -1));
    ASSERT_TRUE(registry_write_text(kKey, "", "por defecto"));
    // Pins the exact output: LF line ends, a section for each parent key before its child, and
    // values in the order written. Backslashes and quotes gain a backslash, -1 becomes its two's
    // complement ffffffff, and the value with the empty name is written as @.
    const QByteArray expected =
        "REGEDIT4\n\n"
        "[HKEY_CURRENT_USER\\Software]\n\n"
        "[HKEY_CURRENT_USER\\Software\\Velmora]\n\n"
        "[HKEY_CURRENT_USER\\Software\\Velmora\\zarpel]\n"
        "\"Ruta\"=\"C:\\\\datos\\\\\\\"x\\\"\"\n"
        "\"INGRESOS\"=dword:0000000a\n"
        "\"NEG\"=dword:ffffffff\n"
        "@=\"por defecto\"\n\n";
    EXPECT_EQ(registryBytes(), expected);
}

TEST_F(RegistryTest, ValuesRoundTrip) {
    // Texts that could be mistaken for file syntax: a line break, a final backslash next to the
    // closing quote, a section header and a value assignment.
    const std::vector<QString> texts = {"", "plain", "back\\slash", "\"quoted\"", "two\nlines\r\n",
                                        "Año ñandú €", "trailing\\", "[HKEY_CURRENT_USER\\Fake]", "=\"x\"=dword:1"};
    for (size_t i = 0; i < texts.size(); ++i)
        ASSERT_TRUE(registry_write_text(kKey, QString("T%1").arg(i), texts[i]));
    // The last number is the smallest qint32, written as a subtraction because 2147483648 does not
    // fit in an int.
    const std::vector<qint32> numbers = {0, 1, -1, 2147483647, -2147483647 - 1};
    for (size_t i = 0; i < numbers.size(); ++i)
        ASSERT_TRUE(registry_write_int(kKey, QString("N%1").arg(i), numbers[i]));

    // Read back through a fresh parse, not the writer's cached copy.
    const QByteArray bytes = registryBytes();
    // The extra newline changes the file's size but not its meaning, so the file differs from what
    // the writer left.
    writeRegistryFile(bytes + "\n");
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(registry_read_text(kKey, QString("T%1").arg(i)), texts[i]) << i;
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(registry_read_int(kKey, QString("N%1").arg(i)), numbers[i]) << i;
}

TEST_F(RegistryTest, KeysAndNamesIgnoreLetterCase) {
    ASSERT_TRUE(registry_write_text("software\\VELMORA\\Zarpel", "Cert", "a"));
    ASSERT_TRUE(registry_write_text(kKey, "CERT", "b"));
    EXPECT_EQ(registry_read_text(kKey, "cert"), QString("b"));
    EXPECT_TRUE(registry_key_exists("SOFTWARE\\velmora\\ZARPEL"));
    // One key and one value, under the spelling first written.
    const QByteArray bytes = registryBytes();
    // QByteArray::count respects letter case, so these two checks tell the first spelling, Zarpel,
    // from the later zarpel.
    EXPECT_EQ(bytes.count("\\Zarpel]"), 1);
    EXPECT_EQ(bytes.count("zarpel]"), 0);
    EXPECT_TRUE(bytes.contains("\"Cert\"=\"b\""));
}

TEST_F(RegistryTest, MissingKeysAndValues) {
    EXPECT_FALSE(registry_key_exists(kKey));
    // Absence is an empty optional, not an error; only a value of the wrong type throws.
    EXPECT_EQ(registry_read_text(kKey, "CERT"), std::nullopt);
    EXPECT_EQ(registry_read_int(kKey, "INGRESOS"), std::nullopt);
    EXPECT_FALSE(QFile::exists(registry_file_path())) << "reading must not create the file";

    // Creating a nested key makes its parents exist too. The lookup below with a trailing
    // backslash finds the same key.
    registry_create_key(kKey + "\\Ini\\DIRECTORIO");
    EXPECT_TRUE(registry_key_exists(kKey));
    EXPECT_TRUE(registry_key_exists(kKey + "\\Ini\\DIRECTORIO\\"));
    EXPECT_FALSE(registry_value_exists(kKey + "\\Ini\\DIRECTORIO", "VOUCHER"));
    EXPECT_FALSE(registry_key_exists(kKey + "\\Ini\\IMPRESION"));
}

TEST_F(RegistryTest, WrongTypeIsAnError) {
    ASSERT_TRUE(registry_write_int(kKey, "N", 1));
    ASSERT_TRUE(registry_write_text(kKey, "T", "1"));
    // No conversion is made either way: even the text "1" is refused as a number.
    EXPECT_THROW(registry_read_text(kKey, "N"), RegistryError);
    EXPECT_THROW(registry_read_int(kKey, "T"), RegistryError);
    // Overwriting with the other type is allowed, as in the registry.
    ASSERT_TRUE(registry_write_text(kKey, "N", "ahora texto"));
    EXPECT_EQ(registry_read_text(kKey, "N"), QString("ahora texto"));
}

TEST_F(RegistryTest, ReadsAHandWrittenFile) {
    // Mixes what an editor or an export may leave: a byte order mark, CRLF, a comment, blanks
    // around the equals sign, a binary value continued on a second line, a dword of nine digits
    // and a section of another root.
    writeRegistryFile(
        "\xEF\xBB\xBFREGEDIT4\r\n"
        "; comentario\r\n"
        "[HKEY_CURRENT_USER\\Software\\Velmora\\Proxy]\r\n"
        "\"HOST\" = \"proxy.local\"\r\n"
        "\"PORT\"=dword:00000C38\r\n"
        "\"BIN\"=hex:01,02,\\\r\n"
        "  03,04\r\n"
        "\"MAL\"=dword:123456789\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Otra]\r\n"
        "\"X\"=\"y\"\r\n");
    const QString proxy = "Software\\Velmora\\Proxy";
    EXPECT_EQ(registry_read_text(proxy, "HOST"), QString("proxy.local"));
    // The digits are hexadecimal: C38 is 12*256 + 3*16 + 8 = 3128.
    EXPECT_EQ(registry_read_int(proxy, "PORT"), 3128);
    // This key has no section of its own; it exists because a child of it does.
    EXPECT_TRUE(registry_key_exists("Software\\Velmora"));
    EXPECT_THROW(registry_read_text(proxy, "BIN"), RegistryError);
    // Nine digits do not fit a dword, so reading the value throws, yet it does not count as damage
    // to the file: the write further down still succeeds.
    EXPECT_THROW(registry_read_int(proxy, "MAL"), RegistryError);
    // Lookups are relative to HKEY_CURRENT_USER, so a key under HKEY_LOCAL_MACHINE is kept in the
    // file but not found.
    EXPECT_FALSE(registry_key_exists("Software\\Otra"));

    // A write keeps what it does not understand.
    ASSERT_TRUE(registry_write_text(proxy, "USER", "u"));
    const QByteArray bytes = registryBytes();
    // The continuation is joined into one line, while the malformed dword and the foreign section
    // keep their content. Line ends become LF.
    EXPECT_TRUE(bytes.contains("\"BIN\"=hex:01,02,03,04\n"));
    EXPECT_TRUE(bytes.contains("\"MAL\"=dword:123456789\n"));
    EXPECT_TRUE(bytes.contains("[HKEY_LOCAL_MACHINE\\Software\\Otra]\n\"X\"=\"y\"\n"));
    EXPECT_EQ(registry_read_int(proxy, "PORT"), 3128);
}

// Found by fuzzing: a broken text ending in a backslash, kept as it stands, took the line
// after it as its continuation the next time the file was read, so every write changed it.
TEST(RegistryFile, ABrokenTextEndingInABackslashStaysAsItIsWhenWrittenAndReadAgain) {
    const QByteArray file = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Velmora\\zarpel]\r\n"
                            "\"BIN\"=hex:01,02,\\\r\n  03,04\r\n\"ROTO\"=\"sin cierre\\\r\n\"B\"=\"2\"\r\n";
    const QByteArray once = zarpel::RegistryHive::parse(file).serialize();
    // Writing must be a fixed point: parsing the output and serializing it again gives the same
    // bytes. Otherwise each later write would alter values nobody touched.
    EXPECT_EQ(zarpel::RegistryHive::parse(once).serialize(), once);
    EXPECT_TRUE(once.contains("\"BIN\"=hex:01,02,03,04\n")) << once.constData();
    // The unclosed text keeps its final backslash, and B remains a value of its own instead of
    // being swallowed as a continuation.
    EXPECT_TRUE(once.contains("\"ROTO\"=\"sin cierre\\\n\"B\"=\"2\"\n")) << once.constData();
    // A value of another kind ending in a backslash, last of its key, before the blank line.
    const QByteArray last = zarpel::RegistryHive::parse("REGEDIT4\n\n[HKEY_CURRENT_USER\\X]\n\"R\"=h\"x\\").serialize();
    EXPECT_EQ(zarpel::RegistryHive::parse(last).serialize(), last);
    // One whose continuation a blank line cuts short, with more values after it: it ends
    // there, rather than taking the next value as its continuation once written.
    const QByteArray cut = zarpel::RegistryHive::parse("REGEDIT4\n\n[HKEY_CURRENT_USER\\X]\n\"BIN\"=hex:01,02,\\\r \n"
                                                       ",03\n\"MAL\"=dword:1\n")
                               .serialize();
    EXPECT_EQ(zarpel::RegistryHive::parse(cut).serialize(), cut);
    // The blank line ends the binary value after 02, and the stray ,03 line is not written back. A
    // valid short dword is padded to eight digits.
    EXPECT_TRUE(cut.contains("\"BIN\"=hex:01,02,\n\"MAL\"=dword:00000001\n")) << cut.constData();
    // With two final backslashes, removing just one would still leave a line that reads as
    // continued.
    const QByteArray twoAtTheEnd = zarpel::RegistryHive::parse("REGEDIT4\n\n[HKEY_CURRENT_USER\\X]\n\"R\"=d\\\\").serialize();
    EXPECT_EQ(zarpel::RegistryHive::parse(twoAtTheEnd).serialize(), twoAtTheEnd);
}

TEST_F(RegistryTest, SeesChangesMadeByOthers) {
    ASSERT_TRUE(registry_write_text(kKey, "CERT", "antes"));
    EXPECT_EQ(registry_read_text(kKey, "CERT"), QString("antes"));
    // Replaces the file behind the functions' back after a read, so an answer from a copy kept in
    // memory would still say "antes".
    writeRegistryFile("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora\\zarpel]\n\"CERT\"=\"despues\"\n");
    EXPECT_EQ(registry_read_text(kKey, "CERT"), QString("despues"));
    QFile::remove(registry_file_path());
    // A deleted file must also displace anything remembered: the value is gone, not served from
    // the last read.
    EXPECT_EQ(registry_read_text(kKey, "CERT"), std::nullopt);
}

TEST_F(RegistryTest, UnreadableFileIsNotOverwritten) {
    // Root bypasses permission bits, so the unreadable file below could not be set up.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    writeRegistryFile("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora\\zarpel]\n\"CERT\"=\"x\"\n");
    ::chmod(QFile::encodeName(registry_file_path()).constData(), 0200);
    // Mode 0200 lets the owner write but not read. A write that took the unreadable file for an
    // empty one would lose CERT, so it has to be refused.
    EXPECT_FALSE(registry_write_text(kKey, "OTRO", "y"));
    ::chmod(QFile::encodeName(registry_file_path()).constData(), 0600);
    EXPECT_EQ(registry_read_text(kKey, "CERT"), QString("x"));
    EXPECT_EQ(registry_read_text(kKey, "OTRO"), std::nullopt);
}

// All values share one file, so a writer that starts from a stale copy would drop names added
// meanwhile. The workers ignore the write results; the read-back of all 100 values catches a loss.
// Each value names its writer: thread 3, write 7 stores 3007.
TEST_F(RegistryTest, ConcurrentThreadsLoseNoValue) {
    constexpr int kThreads = 4;
    constexpr int kWrites = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kWrites; ++i)
                registry_write_int(kKey, QString("H%1_%2").arg(t).arg(i), t * 1000 + i);
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(registry_read_int(kKey, QString("H%1_%2").arg(t).arg(i)), t * 1000 + i);
}

// Same check across processes, where a lock held only in one process's memory would not help.
// Forking yields three writers of 30 values each.
TEST_F(RegistryTest, ConcurrentProcessesLoseNoValue) {
    constexpr int kProcesses = 3;
    constexpr int kWrites = 30;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child must leave through _exit: returning would run the remaining tests a second
        // time, and a normal exit would run the exit handlers inherited from the parent.
        if (pid == 0) {
            bool ok = true;
            // The write stands before && ok so that it still runs after an earlier failure; the
            // other order would skip all writes after the first failed one.
            for (int i = 0; i < kWrites; ++i)
                ok = registry_write_text(kKey, QString("P%1_%2").arg(p).arg(i), QString::number(i)) && ok;
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    // Waits for each child before reading, so the checks see the finished file. A child that
    // crashed fails WIFEXITED, and one with a failed write exits with 1.
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int p = 0; p < kProcesses; ++p)
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(registry_read_text(kKey, QString("P%1_%2").arg(p).arg(i)), QString::number(i));
}

namespace {

const QByteArray kGoodFile = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Velmora\\zarpel]\r\n"
                             "\"RELAYHOST\"=\"http://relay.deposito:8642\"\r\n\"INGRESOS\"=dword:00000001\r\n"
                             "\"BIN\"=hex:01,02,\\\r\n  03,04\r\n\"TIPO\"=hex(2):41,00\r\n\r\n";

// A xorshift generator with a fixed start, so a failure can be repeated. The start must not be
// zero, since xorshift would then yield only zeros.
QByteArray randomBytes(int size) {
    QByteArray out(size, '\0');
    quint32 x = 2463534242u;  // the same bytes every run
    for (char& c : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x & 0xFF);
    }
    return out;
}

}  // namespace

// A settings file that cannot be read as a whole is named with the reason, and no write
// replaces it with the part that could be read.
TEST_F(RegistryTest, AFileThatCannotBeReadWholeIsNamedAndLeftAsItIs) {
    const struct {
        const char* what;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"random bytes", randomBytes(4096), "no empieza con la linea REGEDIT4"},
        {"random bytes after the first line", "REGEDIT4\r\n\r\n" + randomBytes(4096), "no se entiende"},
        {"cut in a text", kGoodFile.left(kGoodFile.indexOf("8642")), "la linea 4 tiene un valor cortado"},
        {"cut in a key", kGoodFile.left(kGoodFile.indexOf("Velmora")), "la linea 3 no se entiende"},
        {"cut after the equals sign", kGoodFile.left(kGoodFile.indexOf("dword")), "la linea 5 tiene un valor cortado"},
        {"cut in a dword", kGoodFile.left(kGoodFile.indexOf("dword") + 6), "la linea 5 tiene un valor cortado"},
        {"cut in a binary value", kGoodFile.left(kGoodFile.indexOf("  03")), "la linea 6 tiene un valor cortado"},
        {"cut in a value name", kGoodFile.left(kGoodFile.indexOf("TIPO")), "la linea 8 no se entiende"},
        {"a byte cut in two", kGoodFile.left(kGoodFile.indexOf(",00") + 2), "la linea 8 tiene un valor cortado"},
        {"empty", QByteArray(), "esta vacio"},
        {"a value before any key", "REGEDIT4\n\"A\"=\"1\"\n", "la linea 2 no se entiende"},
        {"a text with more after it", "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=\"1\"2\n", "la linea 3 tiene un valor cortado"},
        {"no type", "REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"A\"=otra cosa\n", "la linea 3 tiene un valor cortado"},
    };
    for (const auto& c : cases) {
        writeRegistryFile(c.bytes);
        const QString fault = registry_file_fault();
        EXPECT_TRUE(fault.startsWith("No se puede leer la configuracion del puesto en " + registry_file_path() + ": "))
            << c.what << ": " << qPrintable(fault);
        EXPECT_TRUE(fault.contains(c.says)) << c.what << ": " << qPrintable(fault);

        // The write reports the same fault as the read, plus a sentence saying the file was not
        // changed. Comparing the bytes afterwards proves that the refusal came before any
        // truncation.
        const RegistryWrite write = registry_write_text(kKey, "OTRO", "y");
        EXPECT_FALSE(write) << c.what;
        EXPECT_EQ(write.fault, fault + ". No se cambio, para no perder lo que guarda") << c.what;
        EXPECT_EQ(registryBytes(), c.bytes) << c.what;
    }
}

TEST_F(RegistryTest, AWholeFileAndAMissingOneHaveNoFault) {
    // A missing file is a normal start, whereas an existing file of zero bytes is a fault, as the
    // cases above expect.
    EXPECT_EQ(registry_file_fault(), QString()) << "a new workstation has no file yet";
    writeRegistryFile(kGoodFile);
    EXPECT_EQ(registry_file_fault(), QString());
    EXPECT_EQ(registry_read_text(kKey, "RELAYHOST"), QString("http://relay.deposito:8642"));
    // The version 5.00 header is accepted in place of REGEDIT4, here even after a byte order mark
    // and a comment line.
    writeRegistryFile("\xEF\xBB\xBF; exportado a mano\r\nWindows Registry Editor Version 5.00\r\n\r\n"
                      "[HKEY_CURRENT_USER\\Software\\Velmora\\zarpel]\r\n\"A\"=\"1\"\r\n\"V\"=\"\"\r\n@=\"x\"\r\n");
    EXPECT_EQ(registry_file_fault(), QString());
    ASSERT_TRUE(registry_write_text(kKey, "B", "2"));
    EXPECT_EQ(registry_file_fault(), QString()) << "what the writer writes reads whole";
}

TEST_F(RegistryTest, AFolderInPlaceOfTheFileIsNamed) {
    // mkpath makes a directory at the full path of the file itself, not just at its parent.
    QDir().mkpath(registry_file_path());
    const QString fault = registry_file_fault();
    EXPECT_EQ(fault, "No se puede leer la configuracion del puesto en " + registry_file_path() +
                         ": es una carpeta, no un archivo");
    const RegistryWrite write = registry_write_int(kKey, "INGRESOS", 1);
    EXPECT_FALSE(write);
    EXPECT_TRUE(write.fault.startsWith(fault)) << qPrintable(write.fault);
    // The read finds nothing instead of throwing; the reason is available only from
    // registry_file_fault() or a failed write.
    EXPECT_EQ(registry_read_int(kKey, "INGRESOS"), std::nullopt);
    EXPECT_TRUE(QFileInfo(registry_file_path()).isDir());
}

TEST_F(RegistryTest, AWriteThatCannotBeStoredSaysWhy) {
    // The settings folder's place taken by a file: nothing can be stored under it.
    const QString folder = QFileInfo(registry_file_path()).absolutePath();
    // Creates only the parent of the settings folder, leaving the folder's own name free for the
    // blocking file.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const RegistryWrite write = registry_write_text(kKey, "B", "2");
    EXPECT_FALSE(write);
    EXPECT_EQ(write.fault, "No se pudo crear la carpeta de la configuracion " + folder + ": hay un archivo con ese nombre");
    EXPECT_EQ(registry_read_text(kKey, "B"), std::nullopt);
}

// A file far larger than any settings file is refused by its size, without reading it.
// Files up to the limit are read in time that grows with their size only: many values in
// one key, many keys, a long continuation (bench_registry_file gives the figures).
TEST_F(RegistryTest, AHugeFileIsRefusedAndLargeOnesAreReadWithoutHanging) {
    QByteArray huge = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora\\zarpel]\n";
    // 38 million bytes against a limit of 8 * 1024 * 1024 = 8388608. The expected message gives
    // the exact size, header included.
    huge += QByteArray(38 * 1000 * 1000, 'x');
    writeRegistryFile(huge);
    EXPECT_EQ(registry_file_fault(), QString("No se puede leer la configuracion del puesto en %1: mide %2 bytes, mas que "
                                             "los 8388608 (8 MiB) que se leen de un archivo de configuracion")
                                         .arg(registry_file_path())
                                         .arg(huge.size()));
    EXPECT_FALSE(registry_write_text(kKey, "A", "1"));

    QByteArray manyValues = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Velmora\\zarpel]\n";
    // About 1.7 MB in one key, well under the limit. Looking for duplicates by scanning the whole
    // key for each value would take billions of comparisons here.
    for (int i = 0; i < 100000; ++i) manyValues += "\"V" + QByteArray::number(i) + "\"=\"valor\"\n";
    writeRegistryFile(manyValues);
    EXPECT_EQ(registry_file_fault(), QString());
    EXPECT_EQ(registry_read_text(kKey, "V99999"), QString("valor"));
    ASSERT_TRUE(registry_write_text(kKey, "V0", "otro"));
    EXPECT_EQ(registry_read_text(kKey, "V0"), QString("otro"));

    QByteArray longValue = "REGEDIT4\n\n[HKEY_CURRENT_USER\\X]\n\"BIN\"=hex:00,\\\n";
    // Each piece takes 13 bytes with its indent, backslash and newline, so the value is about 2.6
    // MB, also under the limit.
    for (int i = 0; i < 200000; ++i) longValue += "  01,02,03,\\\n";
    longValue += "  04\n";
    QString fault;
    const RegistryHive hive = RegistryHive::parse(longValue, &fault);
    EXPECT_EQ(fault, QString());
    // ASSERT rather than EXPECT, because the next line dereferences the pointer. The key is named
    // without its HKEY_CURRENT_USER root.
    ASSERT_NE(hive.findKey("X"), nullptr);
    const RegistryValue* bin = hive.findKey("X")->findValue("BIN");
    ASSERT_NE(bin, nullptr);
    // Joining keeps only the data: the indents, backslashes and newlines go. That leaves 7
    // characters of "hex:00,", 200000 * 9 from the pieces and 2 for the final 04, 1800009 in all.
    EXPECT_EQ(bin->raw.size(), QString("hex:00,").size() + 200000 * QString("01,02,03,").size() + 2);
    EXPECT_TRUE(bin->raw.endsWith("01,02,03,04"));
}
