#pragma once
// A gate ("zarpel") and a deposit ("ze1920") database on the engine under test,
// opened the way the workstation opens them, with private settings folders and a
// recorder of the error-report window.
#include "db_conn.h"
#include "imp_query.h"
#include "test_env.h"
#include "message_seam.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace zt {

class TwoDatabaseTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        ZT_REQUIRE_ENGINE(GetParam());
        env = std::make_unique<TestEnv>();
        env->addDatabase("zarpel", GetParam(), Schema::Gate);
        env->addDatabase("ze1920", GetParam(), Schema::Deposit);
        gate = open("zarpel");
        depo = open("ze1920");
        zarpel::set_error_report_handler([this](const QString& f, const QString& d, const QString&, const QString& o) {
            reports.push_back(f + "|" + d + "|" + o);
        });
    }
    void TearDown() override { zarpel::set_error_report_handler({}); }

    std::unique_ptr<DBConn> open(const QString& alias, TDBAccess kind = BDAdo) {
        auto c = std::make_unique<DBConn>();
        TDBParameters p;
        p.Alias = env->dsn(alias);
        p.Tipo = kind;
        EXPECT_TRUE(c->Connect(p)) << qPrintable(c->LastError());
        return c;
    }

    static void exec(DBConn* db, const QStringList& lines) {
        TImpQuery q(db, true);
        q.SQL() = lines;
        q.ExecSQL();
    }
    // Every row of a query as its columns' texts; NULL reads as "<null>".
    static QList<QStringList> table(DBConn* db, const QString& sql) {
        TImpQuery q(db, true);
        q.SQL() = QStringList{sql};
        q.Open();
        QList<QStringList> out;
        for (; !q.Eof(); q.Next()) {
            QStringList row;
            for (int i = 0; i < q.FieldCount(); ++i) row << (q.Fields(i).IsNull() ? "<null>" : q.Fields(i).AsString());
            out << row;
        }
        return out;
    }

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<DBConn> gate;
    std::unique_ptr<DBConn> depo;
    std::vector<QString> reports;
};

}  // namespace zt

// Runs a parameterised suite on SQLite and on PostgreSQL.
#define ZT_BOTH_ENGINES(suite)                                                                          \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::Values(zt::Engine::SQLite, zt::Engine::PostgreSQL), \
                             [](const auto& info) { return zt::engine_name(info.param).toStdString(); })
