// A remote-kind connection against the sandbox's data service, which runs the
// requests on a real gate database of each engine.
#include "data_service.h"
#include "imp_query.h"
#include "remote_fixture.h"
#include "sandbox_server.h"

#include <QDate>

// Statements go out through conn, a connection opened on a server that runs the data service, and
// local, a direct connection to the same database, prepares the data and checks what was really
// stored. SetUp has a fixed order: database, direct connection, table with rows 7 and 8, server,
// then the web connection that needs both. The tests cover reading, updating, errors raised by the
// database and refused logins, once for each engine.
class SandboxData : public RemoteTest, public ::testing::WithParamInterface<zt::Engine> {
protected:
    void SetUp() override {
        ZT_REQUIRE_ENGINE(GetParam());
        RemoteTest::SetUp();
        dsn = env->addDatabase("remota", GetParam(), zt::Schema::Gate);
        local = std::make_unique<DBConn>();
        TDBParameters p;
        p.Alias = dsn;
        ASSERT_TRUE(local->Connect(p)) << qPrintable(local->LastError());
        runLocal("create table tipos (n integer PRIMARY KEY, t varchar(40), r double precision, d date, ts timestamp)");
        // Row 7 fills every column, with a non-ASCII letter, a $5 that looks like a PostgreSQL
        // parameter and doubled quotes; row 8 leaves all but its key null.
        runLocal("insert into tipos (n, t, r, d, ts) values (7, 'A\u00F1o $5 ''x''', 2.5, '2023-06-13', "
                 "'2023-06-14 10:20:30')");
        runLocal("insert into tipos (n) values (8)");
        sandbox::Options o;
        o.dataDsn = dsn;
        // The lambda keeps its own copy of o, which is a local of SetUp.
        server = std::make_unique<SandboxServer>([o](httplib::Server& s) { sandbox::add_data_service(s, o); });
        conn = connectWeb(server->url(), dsn);
        ASSERT_TRUE(opened) << qPrintable(conn->LastError());
    }

    void runLocal(const QString& sql) {
        TImpQuery q(local.get(), true);
        q.SQL() = {sql};
        q.ExecSQL();
    }
    QString localText(const QString& sql) {
        TImpQuery q(local.get(), true);
        q.SQL() = {sql};
        q.Open();
        return q.Eof() ? "<none>" : q.Fields(0).AsString();
    }

    // Members are destroyed in reverse order, so conn goes before the server it talks to.
    QString dsn;
    std::unique_ptr<DBConn> local;
    std::unique_ptr<SandboxServer> server;
    std::unique_ptr<DBConn> conn;
};

TEST_P(SandboxData, AQueryReadsEveryColumnTypeTheServiceSends) {
    TImpQuery q(conn.get(), true);
    // The filter repeats the awkward text, so it must survive in the request as well as in the
    // answer. The order puts row 7 first.
    q.SQL() = {"select n, t, r, d, ts from tipos", "where t = 'A\u00F1o $5 ''x''' or n = 8", "order by n"};
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("n").AsInteger(), 7);
    EXPECT_EQ(q.FieldByName("t").AsString(), "A\u00F1o $5 'x'");
    EXPECT_DOUBLE_EQ(q.FieldByName("r").AsFloat(), 2.5);
    EXPECT_DOUBLE_EQ(q.FieldByName("d").AsDateTime(), zarpel::to_tdatetime(QDate(2023, 6, 13)));
    // Date-times travel as their day.
    EXPECT_DOUBLE_EQ(q.FieldByName("ts").AsDateTime(), zarpel::to_tdatetime(QDate(2023, 6, 14)));
    q.Next();
    EXPECT_EQ(q.FieldByName("n").AsInteger(), 8);
    for (const char* name : {"t", "r", "d", "ts"}) EXPECT_TRUE(q.FieldByName(name).IsNull()) << name;
}

TEST_P(SandboxData, AnUpdateRunsOnTheDatabaseAndOneWithoutWhereIsRefused) {
    TImpQuery q(conn.get(), true);
    q.SQL() = {"update tipos set t = '\u00D1and\u00FA & $'", "where n = 7"};
    EXPECT_TRUE(q.ExecSQL().contains("<RowsAffected>1</RowsAffected>"));
    EXPECT_EQ(localText("select t from tipos where n = 7"), "\u00D1and\u00FA & $");

    q.SQL() = {"update tipos set t = 'todas'"};
    EXPECT_THROW((void)q.ExecSQL(), SinWhere);
    EXPECT_TRUE(reports.isEmpty());
    // Counting through local shows that the refused update changed no row.
    EXPECT_EQ(localText("select count(*) from tipos where t = 'todas'"), "0");
}

TEST_P(SandboxData, TheDatabasesRefusalReachesTheCaller) {
    TImpQuery q(conn.get(), true);
    q.SQL() = {"insert into tipos (n) values (7)"};
    // Caught by hand because the test needs the exception itself: a duplicate key must still be
    // recognisable after passing through the service.
    try {
        q.ExecSQL();
        FAIL() << "a taken key was accepted";
    } catch (const zarpel::odbc::OdbcError& e) {
        EXPECT_TRUE(e.isDuplicateKey()) << qPrintable(e.sqlState() + " " + e.text());
    }
    q.SQL() = {"select * from no_existe"};
    EXPECT_THROW(q.Open(), zarpel::odbc::OdbcError);
}

TEST_P(SandboxData, OnlyTheServicesDatabaseOpens) {
    connectWeb(server->url(), "otra");
    EXPECT_FALSE(opened);
    // SQLite has no passwords, so a wrong one can only be refused on PostgreSQL. The error must
    // not repeat it.
    if (GetParam() == zt::Engine::PostgreSQL) {
        const auto c = connectWeb(server->url(), dsn, "no-es-la-clave");
        EXPECT_FALSE(opened);
        EXPECT_FALSE(c->LastError().contains("no-es-la-clave"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SandboxData, ::testing::Values(zt::Engine::SQLite, zt::Engine::PostgreSQL),
                         [](const auto& info) { return zt::engine_name(info.param).toStdString(); });
