// A data source that does not open is told as the technician looks for it: the data source,
// the file that defines it, the user and the settings that give it, the server, what to do,
// then the driver's own text. Each case is a fault of its own on the engine under test.
#include "closed_port.h"
#include "db_conn.h"
#include "registry.h"
#include "settings.h"
#include "two_database_test.h"

#include <QRegularExpression>

#include <functional>

namespace {

// Opens data sources that cannot be opened and matches the text left in LastError against a
// pattern. A case prepares its fault just before use and answers an alias; the loop passes that
// alias to failure() and compares what comes back. Two cases run on both engines, the rest depend
// on the engine under test. The cases share the stored DBPASS setting, so the loop resets it after
// each one.
class MensajeConexion : public zt::TwoDatabaseTest {
protected:
    // Sets nothing but the alias, so the user and password have to come from the settings, which
    // is why the patterns name DBUSER / DBPASS. The check is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value.
    QString failure(const QString& alias) {
        DBConn c;
        TDBParameters p;
        p.Alias = alias;
        EXPECT_FALSE(c.Connect(p)) << qPrintable(alias);
        return c.LastError();
    }
};

// The fault is prepared by a function and not in the table itself: a setting changed while the
// table is being built would already be in force for the cases before it.
struct Caso {
    const char* nombre;
    std::function<QString()> preparo;  // answers the alias to open
    QString dice;                                        // a regular expression, from the start
};

TEST_P(MensajeConexion, EachFaultNamesTheSourceItsFileTheUserTheServerAndWhatToDo) {
    const bool pgEngine = GetParam() == zt::Engine::PostgreSQL;
    // The path goes into regular expressions, where its dots and other special characters would
    // otherwise act as operators.
    const QString userIni = QRegularExpression::escape(qEnvironmentVariable("ODBCINI"));
    const QString host = qEnvironmentVariable("ZARPEL_PG_HOST");
    const QString port = qEnvironmentVariable("ZARPEL_PG_PORT");
    std::vector<Caso> casos = {
        {"missing data source", [] { return QString("no_definido"); },
         "el origen de datos \"no_definido\" como usuario \"sysdba\" \\(ajustes DBUSER / DBPASS\\): no esta definido ni "
         "en " + userIni + " ni en .*odbc.ini: agreguelo"},
        {"driver not installed",
         [this] { return env->addDataSource("sin_driver", "Driver Que No Esta", {"Database=x"}); },
         "el origen de datos \"sin_driver_\\d+\" \\(driver Driver Que No Esta, definido en " + userIni +
             "\\) como usuario \"sysdba\" \\(ajustes DBUSER / DBPASS\\): el driver \"Driver Que No Esta\" no esta instalado "
             "en este puesto: instale libsqliteodbc\\. Texto del driver: .+"},
    };
    if (pgEngine) {
        casos.push_back({"wrong password",
                         [] {
                             // This fault lies in a setting and not in a data source, so the case
                             // adds none and answers an empty alias, which the loop replaces by
                             // the regular one.
                             salvo_registro("DBPASS", "no-es-la-clave");
                             return QString();
                         },
                         "el origen de datos \"zarpel_\\d+\" \\(driver PostgreSQL Unicode, definido en " + userIni +
                             "\\) como usuario \"sysdba\" \\(ajustes DBUSER / DBPASS\\) en el servidor " + host + ":" + port +
                             ": el servidor no acepto al usuario \"sysdba\" con esa clave: corrija DBUSER / DBPASS "
                             "\\(zarpelctl setting set DBPASS \\.\\.\\.\\)\\. Texto del driver: .*password authentication failed"});
        // This number lives only inside this block while the case runs later in the loop, so the
        // lambda must capture it by value; a reference would dangle.
        const int closed = zt::closed_port();
        casos.push_back({"closed port",
                         [this, closed] {
                             // The alias to open is the one answered here, not the name passed in:
                             // the patterns expect a number after it, as in cerrado_12.
                             return env->addDataSource("cerrado", "PostgreSQL Unicode",
                                                         {"Servername=127.0.0.1", "Port=" + QString::number(closed), "Database=zarpel"});
                         },
                         QString("el origen de datos \"cerrado_\\d+\" .* en el servidor 127.0.0.1:%1: el servidor 127.0.0.1:%1 no "
                                 "atiende: compruebe que PostgreSQL corre, su listen_addresses y el puerto en ")
                                 .arg(closed) + userIni + ". Texto del driver: .+"});
        casos.push_back({"unknown database",
                         [this, host, port] {
                             // The server and port are the working ones, so the database name is
                             // the one thing left to fail.
                             return env->addDataSource("sin_base", "PostgreSQL Unicode",
                                                         {"Servername=" + host, "Port=" + port, "Database=no_hay_tal_base"});
                         },
                         "el origen de datos \"sin_base_\\d+\" .*: la base \"no_hay_tal_base\" no existe en el servidor " + host +
                             ":" + port + ": creela \\(deposito_pg.sh\\) o corrija Database= en .+"});
    } else {
        casos.push_back({"database file in a folder that is not there",
                         [this] {
                             // The folder is missing and not just the file, since SQLite creates a
                             // missing file when its folder exists and the open would then
                             // succeed.
                             return env->addDataSource("sin_archivo", "SQLite3", {"Database=/no/hay/carpeta/zarpel.db"});
                         },
                         "el origen de datos \"sin_archivo_\\d+\" \\(driver SQLite3, definido en " + userIni +
                             "\\) como usuario \"sysdba\" \\(ajustes DBUSER / DBPASS\\): no se puede abrir el archivo de la base "
                             "/no/hay/carpeta/zarpel.db: compruebe la ruta \\(Database= en .+\\) y sus permisos\\. Texto del driver: .+"});
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QString alias = c.preparo();
        // An empty alias stands for the environment's own zarpel source, whose definition is good.
        if (alias.isEmpty()) alias = env->dsn("zarpel");
        const QString text = failure(alias);
        // The pattern is tied to the start of the text but not to its end, so whatever the driver
        // adds after the matched part is accepted.
        EXPECT_TRUE(QRegularExpression("^" + c.dice).match(text).hasMatch()) << qPrintable(text);
        // Checked for every case, though it matters where the wrong password was stored: the
        // message may name the setting but must not show its value.
        EXPECT_FALSE(text.contains("no-es-la-clave")) << qPrintable(text);
        // Without this the wrong password would stay stored for the cases that follow, and they
        // could fail for that reason instead of their own.
        salvo_registro("DBPASS", "");
    }
}

ZT_BOTH_ENGINES(MensajeConexion);

}  // namespace
