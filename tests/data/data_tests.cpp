// Connections: engine detection, defaults, kinds.
#include "data_fixture.h"
#include "registry.h"
#include "settings.h"

#include <QFile>

// The table covers partial matches, such as ib7 for INTERBASE, and descriptions that fit no
// engine, which give an empty name.
TEST(EngineDetection, DescriptionTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"Microsoft Access Driver (*.mdb)", "ACCESS"},
        {"SQL Server Native Client", "SQLSERVER"},
        {"Adaptive Server Enterprise", "SYBASE"},
        {"ib7 odbc", "INTERBASE"},
        {"InterBase ODBC driver", "INTERBASE"},
        {"Oracle in OraClient11g", "ORACLE"},
        {"MySQL ODBC 8.0 Unicode Driver", "MYSQL"},
        {"Microsoft Access dBASE Driver", "DBF"},  // the later row wins
        {"SQLite3", "SQLITE"},
        {"PostgreSQL Unicode", "POSTGRESQL"},
        {"Some Other Driver", ""},
        {"", ""},
    };
    for (const auto& [desc, engine] : cases)
        EXPECT_EQ(DBConn::engine_for_description(desc), QString(engine)) << desc;
}

TEST(EngineDetection, UserListWinsOverSystemListAndCaseIsIgnored) {
    zt::TestEnv env;
    // The same name stands in both lists with different drivers, so the engine returned tells
    // which list was read. The _sys name exists only in the system list and shows that this one is
    // still consulted.
    const QString both = env.addDataSource("Both", "SQLite3", {"Database=" + env.path("x.db")});
    const QString onlySystem = both + "_sys";
    env.setSystemDataSources("[" + both + "]\nDriver=PostgreSQL Unicode\n\n[" + onlySystem +
                             "]\nDriver=PostgreSQL Unicode\n");
    // Asking in lower case must still find the user's entry; falling through to the system list
    // would give POSTGRESQL.
    EXPECT_EQ(DBConn::engine_for_alias(both.toLower()), "SQLITE");
    EXPECT_EQ(DBConn::engine_for_alias(onlySystem), "POSTGRESQL");
    EXPECT_EQ(DBConn::engine_for_alias("Nowhere"), "");
}

TEST(Connection, FileKindParadoxAndFailures) {
    zt::TestEnv env;
    DBConn file;
    TDBParameters p;
    p.Alias = "ignored";
    // A path selects the file kind: the engine is SQLITE without any data source, and the alias
    // serves only for the connection name, with an underscore in front.
    p.Path = env.path("file.db");
    ASSERT_TRUE(file.Connect(p)) << qPrintable(file.LastError());
    EXPECT_EQ(file.TipoMotor, "SQLITE");
    EXPECT_EQ(file.ConnectionName(), "_ignored");
    EXPECT_EQ(file.Usuario, "sysdba");
    EXPECT_EQ(file.Password, "quintavel");

    DBConn paradox;
    // Resetting the parameters drops the path of the previous case, which would otherwise carry
    // over into this one.
    p = {};
    p.Alias = "x";
    p.Tipo = BDParadox;
    EXPECT_FALSE(paradox.Connect(p));
    // The engine name is set even though the connection is refused.
    EXPECT_EQ(paradox.TipoMotor, "PARADOX");

    DBConn missing;
    p = {};
    p.Alias = "no_such_source";
    EXPECT_FALSE(missing.Connect(p));
    EXPECT_FALSE(missing.LastError().isEmpty());
}

// An own suite name lets the macro at the end of the file run these tests once per engine.
class ConnectionTest : public EngineTest {};

TEST_P(ConnectionTest, ConnectsWithConfiguredCredentialsAndReconnects) {
    EXPECT_EQ(gate->TipoMotor, GetParam() == zt::Engine::SQLite ? "SQLITE" : "POSTGRESQL");
    // Connecting again reuses the same connection object.
    auto* before = gate->odbc();
    TDBParameters p;
    p.Alias = env->dsn("zarpel");
    ASSERT_TRUE(gate->Connect(p));
    // Callers may hold this pointer, so a second Connect must keep the object; the query after it
    // shows that the connection still works.
    EXPECT_EQ(gate->odbc(), before);
    EXPECT_EQ(scalar(gate.get(), "select count(*) from documentosIngreso"), 2);

    // Limited to PostgreSQL, where a server checks the password; an SQLite file has none to
    // refuse.
    if (GetParam() == zt::Engine::PostgreSQL) {
        // The password is a setting: a wrong one fails, and the error never shows it.
        zarpel::registry_write_text(zarpel::program_key(), "DBPASS", "wrong-secret");
        DBConn c;
        EXPECT_FALSE(c.Connect(p));
        EXPECT_FALSE(c.LastError().contains("wrong-secret"));
    }
}
ZT_BOTH_ENGINES(ConnectionTest);
