// The technician's log: one line per exchange, per command's outcome and per error with its
// SQLSTATE, owner-only, shown by zarpelctl log; a password, a key or a camera's credentials
// never reach it, whatever the command was given.
#include "bitacora.h"
#include "closed_port.h"
#include "ctl_gate_test.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

using zt::zarpelctl;

unsigned modo_de_archivo(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// The test's environment gives the log a folder of its own (XDG_STATE_HOME).
class CtlLog : public CtlGateTest {
protected:
    static QString log() {
        QFile f(zarpel::bitacora::ruta());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_P(CtlLog, EachExchangeCommandAndErrorIsALineAndNoSecretIsOne) {
    const QString camara = QString("http://operador:c4m-clave@127.0.0.1:%1/foto.jpg?pwd=c4m-clave").arg(zt::closed_port());
    const zt::CtlRun primero = zarpelctl({"setting", "set", "DBPASS", "s3cr3t-db"});
    ASSERT_EQ(primero.exitCode, 0);
    ASSERT_EQ(zarpelctl({"setting", "set", "CAMARA", camara}).exitCode, 0);
    zt::CtlRun r = zarpelctl({"--verbose", "dua", "123", "2026"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.out + r.err);
    EXPECT_TRUE(r.err.contains(" zarpelctl intercambio DUA ")) << "--verbose writes the lines to stderr: " << qPrintable(r.err);
    r = zarpelctl({"leo", "--camara"});
    EXPECT_NE(r.exitCode, 0);

    const QString text = log();
    const QString stamp = "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d zarpelctl ";
    const QString servicio = QRegularExpression::escape(sandbox->url());
    const QRegularExpression lines[] = {
        QRegularExpression(stamp + "accion zarpelctl setting: ok$"),
        QRegularExpression(stamp + "intercambio DUA " + servicio + "/ws/wszarpeldua.exe/datosdua http=200 bytes=\\d+ ms=\\d+ ok$"),
        QRegularExpression(stamp + "accion zarpelctl dua: ok$"),
        QRegularExpression(stamp + "intercambio http http://127.0.0.1:\\d+/foto.jpg http=0 bytes=0 ms=\\d+ no salio: conexion rechazada"),
        QRegularExpression(stamp + "accion zarpelctl leo: salida 1$"),
    };
    for (const QRegularExpression& line : lines) {
        QRegularExpression multi(line.pattern(), QRegularExpression::MultilineOption);
        EXPECT_TRUE(multi.match(text).hasMatch()) << qPrintable(line.pattern() + "\n---\n" + text);
    }
    for (const char* secret : {"s3cr3t-db", "c4m-clave", "operador", "quintavel"})
        EXPECT_FALSE(text.contains(secret)) << secret << "\n" << qPrintable(text);
    EXPECT_EQ(modo_de_archivo(zarpel::bitacora::ruta()), 0600u);
    EXPECT_EQ(modo_de_archivo(zarpel::bitacora::carpeta()), 0700u);

    // A setting the command saves is a row of the gate's audit trail, its value masked, once
    // the gate keeps one (the first command that opened the workstation made it); before
    // that the command says so and saves it all the same.
    EXPECT_TRUE(primero.err.contains("aviso: el ajuste no queda en la auditoria: la base de datos \"zarpel\" no "
                                     "tiene auditoria todavia (la crea el primer arranque del programa)\n"))
        << qPrintable(primero.err);
    r = zarpelctl({"setting", "set", "DBPASS", "otra-s3cr3t"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(r.err.contains("aviso")) << qPrintable(r.err);
    EXPECT_EQ(rows("select programa, accion, registro, cambios from auditoria where tabla = 'ajustes'"),
              QStringList{R"(zarpelctl|ajuste modificado|DBPASS|{"valor":["********","********"]})"});
    EXPECT_EQ(rows("select count(*) from auditoria where cambios like '%s3cr3t%' or cambios like '%c4m-clave%'"),
              QStringList{"0"});

    // A database error is logged with its SQLSTATE: the gate's name on the deposit's file
    // stops the start at the schema updates, and the log says so.
    env->setSystemDataSources("[zarpel]\nDriver=SQLite3\nDatabase=" + env->path("ze1920.db") +
                              "\n\n[ze1920]\nDriver=SQLite3\nDatabase=" + env->path("ze1920.db") + "\n");
    r = zarpelctl({"dua", "123", "2026"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(QRegularExpression(stamp + "error SQLSTATE [0-9A-Z]{5} No se pudieron aplicar las actualizaciones de las bases \"zarpel\" y \"ze1920\": ", QRegularExpression::MultilineOption)
                    .match(log())
                    .hasMatch())
        << qPrintable(log());

    // zarpelctl log shows it, from a day on.
    r = zarpelctl({"log", "--desde", QDate::currentDate().toString("dd/MM/yyyy")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains("accion zarpelctl dua: ok")) << qPrintable(r.out);
    r = zarpelctl({"log", "--desde", QDate::currentDate().addDays(1).toString("dd/MM/yyyy")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.isEmpty()) << qPrintable(r.out);
    EXPECT_EQ(zarpelctl({"log", "--desde", "31/02/2027"}).exitCode, 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, CtlLog, ::testing::Values(zt::Engine::SQLite),
                         [](const auto& info) { return zt::engine_name(info.param).toStdString(); });

}  // namespace
