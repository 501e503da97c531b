#pragma once
// Test support: private settings folders, private ODBC data-source files, and
// fresh gate and deposit databases on SQLite or on the PostgreSQL server that
// scripts/test.sh starts (ZARPEL_PG_PORT and friends).
#include <QString>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace zt {

enum class Engine { SQLite, PostgreSQL };
QString engine_name(Engine e);

enum class Schema { Gate, Deposit, Empty };

// Points XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME at a temporary folder for the
// life of the object, and empties the process's private ODBC data-source lists.
class TestEnv {
public:
    TestEnv();
    ~TestEnv();
    const QString& root() const { return root_; }
    QString path(const QString& relative) const { return root_ + "/" + relative; }

    // Data-source names are made unique in the process (the driver manager caches
    // lookups by name for a while): `base` becomes base_N, which these answer.

    // Creates a fresh database with the schema and reference rows and registers it.
    QString addDatabase(const QString& base, Engine engine, Schema schema);
    // Registers a data source without creating anything.
    QString addDataSource(const QString& base, const QString& driver, const QStringList& attributes);
    // The registered name of `base`.
    QString dsn(const QString& base) const;
    // Replaces the machine-wide data-source list (odbc.ini of ODBCSYSINI).
    void setSystemDataSources(const QString& text);
    QString systemOdbcIni() const;

private:
    void writeOdbcIni();
    std::unique_ptr<QTemporaryDir> dir_;
    QString root_;
    QStringList dsnSections_;
    QMap<QString, QString> names_;
    QStringList pgDatabases_;  // dropped with the environment
};

// Whether the PostgreSQL test server is reachable; tests of that engine fail when
// ZARPEL_REQUIRE_PG is set and it is not, and are skipped otherwise.
bool postgres_configured();
bool postgres_required();
// Creates an empty PostgreSQL database and answers its name.
QString create_pg_database();

// Runs a schema or rows file of sql/ against an open data source, with the engine's types.
void load_sql(const QString& dsn, Engine engine, const QString& fileName);
QString sql_dir();

// Statements split at ';' with the placeholder types replaced for the engine.
QStringList sql_statements(const QString& text, Engine engine);

}  // namespace zt

// Skips (or fails, under scripts/test.sh) a test that needs the PostgreSQL server.
#define ZT_REQUIRE_ENGINE(engine)                                                        \
    do {                                                                                 \
        if ((engine) == zt::Engine::PostgreSQL && !zt::postgres_configured()) {          \
            if (zt::postgres_required()) FAIL() << "PostgreSQL test server not reachable"; \
            GTEST_SKIP() << "PostgreSQL test server not configured";                     \
        }                                                                                \
    } while (0)
