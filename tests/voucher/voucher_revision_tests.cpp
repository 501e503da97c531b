// A template as a word processor leaves it after an edit inside a tag: the review names
// what will not be filled, the filling leaves split spans alone, and zarpelctl's check
// fails on them while the demo template passes.
#include "voucher_plantilla.h"
#include "voucher_revision.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the template review and the filling on the demo template and on copies with one tag broken
// over lines, first by direct calls and then through the zarpelctl program. Each copy is built
// from the DEMO_VOUCHER file, split at newlines and handed to reviso_plantilla, whose problems are
// searched for Spanish phrases. The fixture further down starts the program with a temporary
// folder as its home and judges it by exit code and output. The line numbers expected here depend
// on where the tags stand in the demo file, so moving its first tag means changing them.
QByteArray demo() {
    QFile file(DEMO_VOUCHER);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The demo with one tag retyped inside, as LibreOffice writes it back: the tag split over
// three lines and runs ("[CAMIO}{\loch" / "N}{\loch" / "  ]}").
QByteArray with_split(const QByteArray& whole, const QByteArray& first, const QByteArray& rest) {
    QByteArray rtf = demo();
    const qsizetype at = rtf.indexOf(whole);
    EXPECT_GE(at, 0) << whole.constData();
    return rtf.replace(at, whole.size(), first + "}{\\loch\n" + rest + "}{\\loch\n  ]");
}

QByteArray split_code() { return with_split("[CODIGO]", "[CODI", "GO"); }
// The two blanks inside the tag belong to the bytes searched for; "[CAMION]" would not match.
QByteArray split_carrier() { return with_split("[CAMION  ]", "[CAMIO", "N"); }

// Matches a part of any problem, so a test can give just the words it depends on.
bool names(const QStringList& problems, const QString& what) {
    return std::any_of(problems.begin(), problems.end(), [&](const QString& p) { return p.contains(what); });
}

TEST(TemplateReview, TheDemoTemplateHasEveryTagWholeWithItsLineAndWidth) {
    const RevisionPlantilla r = reviso_plantilla(demo().split('\n'));
    EXPECT_TRUE(r.problemas.isEmpty()) << r.problemas.join('\n').toStdString();
    ASSERT_FALSE(r.tags.isEmpty());
    EXPECT_EQ(r.tags.constFirst().nombre, "CODIGO");
    EXPECT_EQ(r.tags.constFirst().linea, 21);
    // The width counts the brackets: "[CODIGO]" is 8 characters.
    EXPECT_EQ(r.tags.constFirst().ancho, 8);
    QSet<QString> found;
    for (const TagDePlantilla& t : r.tags) found << t.nombre;
    // Comparing sets fails both for a known tag the demo lacks and for a found one that is not
    // known; repeated tags count once.
    EXPECT_EQ(found, QSet<QString>(nombres_de_tags().begin(), nombres_de_tags().end()));
    EXPECT_EQ(aviso_de_plantilla("voucherzarpel.rtf", r), "");
}

TEST(TemplateReview, ASplitCodeTagIsTheFirstProblemAndNamesItsLines) {
    const RevisionPlantilla r = reviso_plantilla(split_code().split('\n'));
    // An assertion that stops the test, because first() below needs a problem to read.
    ASSERT_GE(r.problemas.size(), 3);
    EXPECT_TRUE(r.problemas.first().contains("[CODIGO]")) << r.problemas.first().toStdString();
    EXPECT_TRUE(names(r.problemas, "linea 21: \"[CODI}{\\loch\" abre un tag")) << r.problemas.join('\n').toStdString();
    EXPECT_TRUE(names(r.problemas, "linea 23: \"]\" cierra un tag")) << r.problemas.join('\n').toStdString();
}

TEST(TemplateReview, ASplitCarrierTagIsNamedButTheCodeTagIsWhole) {
    const RevisionPlantilla r = reviso_plantilla(split_carrier().split('\n'));
    EXPECT_FALSE(names(r.problemas, "[CODIGO]"));
    EXPECT_TRUE(names(r.problemas, "\"[CAMIO}{\\loch\" abre un tag")) << r.problemas.join('\n').toStdString();
    const QString warning = aviso_de_plantilla("/deposito/voucherzarpel.rtf", r);
    EXPECT_TRUE(warning.contains("/deposito/voucherzarpel.rtf"));
    EXPECT_TRUE(warning.contains("[CAMIO")) << warning.toStdString();
    EXPECT_TRUE(warning.contains("--check"));
}

TEST(TemplateReview, NamesEachKindOfLeftover) {
    struct Case {
        const char* line;
        const char* named;
    };
    // The first five lines hold a whole [CODIGO], so their leftover is the other span. In the last
    // two the code tag itself is broken, by a missing bracket or by group braces.
    const Case cases[] = {
        {"[CODIGO] [CAMIO", "\"[CAMIO\" abre un tag que no se cierra"},
        {"[CODIGO] [CAM}{\\b ION]", "tiene llaves de grupo RTF"},
        {"[CODIGO] [CAMION\\b0 ]", "tiene palabras de control RTF"},
        {"[CODIGO] [CAMIONES]", "\"[CAMIONES]\" no es un tag del voucher"},
        {"  ]} [CODIGO]", "\"]\" cierra un tag que empieza en otra linea"},
        {"[CODIGO ", "no hay un tag [CODIGO] entero"},
        {"[CO}{DIGO]", "no hay un tag [CODIGO] entero"},
    };
    for (const Case& c : cases) {
        const RevisionPlantilla r = reviso_plantilla({c.line});
        EXPECT_TRUE(names(r.problemas, c.named)) << c.line << "\n" << r.problemas.join('\n').toStdString();
    }
}

TEST(TemplateReview, ASpanHoldingGroupBracesIsLeftAsItStands) {
    VoucherDatos d;
    d.idMovimiento = 45;
    d.camion = "SBA 1234";
    // The braced span stays byte for byte while the whole tag on the same line is still filled.
    EXPECT_EQ(lleno_linea("{[CAM}{\\b ION]} [CAMION  ]", d), "{[CAM}{\\b ION]} SBA 1234");
    // Without braces the span is an unknown name: blanked, and the groups stay balanced.
    EXPECT_EQ(lleno_linea("{[CAMION\\b0 ]}", d), "{" + QByteArray(12, ' ') + "}");
}

struct CtlRun {
    // Stays apart from the program's own codes: a crash gives -1 and cannot pass for the 1 of a
    // failed check.
    int exitCode = -1;
    QString out;
    QString err;
};

class VoucherCheck : public ::testing::Test {
protected:
    CtlRun zarpelctl(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // All three folders point into the temporary one, so a setting stored by one run is found
        // by the next run of the same test and the user's own are left alone.
        for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) env.insert(var, home.path());
        p.setProcessEnvironment(env);
        p.start(ZARPEL_CTL_BIN, args);
        // Waits without a time limit; the exit code and both outputs are complete only once the
        // process has ended.
        p.waitForFinished(-1);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(home.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The file closes when it goes out of scope here, so its bytes are written before
        // zarpelctl opens it.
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
                                           std::tuple{"carrier.rtf", split_carrier(), "[CAMIO"}}) {
        const CtlRun r = zarpelctl({"voucher", "--check", write(name, rtf)});
        EXPECT_EQ(r.exitCode, 1) << name;
        EXPECT_TRUE(r.err.contains(named)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("tag partido")) << r.err.toStdString();
    }
}

TEST_F(VoucherCheck, WithoutATemplateChecksTheOneOfTheVoucherFolder) {
    QFile::copy(DEMO_VOUCHER, home.filePath("voucherzarpel.rtf"));
    // The setting names the folder, not the file. It must be stored before the check below, which
    // gets no path and has to find the template by itself.
    ASSERT_EQ(zarpelctl({"ini", "set", "DIRECTORIO", "VOUCHER", home.path()}).exitCode, 0);
    const CtlRun r = zarpelctl({"voucher", "--check"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(home.filePath("voucherzarpel.rtf"))) << r.out.toStdString();

    const CtlRun missing = zarpelctl({"voucher", "--check", home.filePath("absent.rtf")});
    // The same code as for a split tag, so the file name in the error text tells the two apart.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("absent.rtf"));
}

}  // namespace
