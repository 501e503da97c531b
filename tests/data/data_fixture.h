#pragma once
#include "imp_query.h"
#include "test_env.h"
#include "ui_seam.h"

#include <gtest/gtest.h>

// A gate ("zarpel") and a deposit ("ze1920") database on the engine under test,
// opened the way the workstation opens them.
class EngineTest : public ::testing::TestWithParam<zt::Engine> {
protected:
    void SetUp() override {
        ZT_REQUIRE_ENGINE(GetParam());
        env = std::make_unique<zt::TestEnv>();
        env->addDatabase("zarpel", GetParam(), zt::Schema::Gate);
        env->addDatabase("ze1920", GetParam(), zt::Schema::Deposit);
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

    void exec(DBConn* db, const QStringList& lines) {
        TImpQuery q(db, true);
        q.SQL() = lines;
        q.ExecSQL();
    }

    int scalar(DBConn* db, const QString& sql) {
        TImpQuery q(db, true);
        q.SQL() = {sql};
        q.Open();
        return q.Eof() ? -1 : q.Fields(0).AsInteger();
    }

    std::unique_ptr<zt::TestEnv> env;
    std::unique_ptr<DBConn> gate;
    std::unique_ptr<DBConn> depo;
    std::vector<QString> reports;
};

#define ZT_BOTH_ENGINES(suite)                                                                          \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::Values(zt::Engine::SQLite, zt::Engine::PostgreSQL), \
                             [](const auto& info) { return zt::engine_name(info.param).toStdString(); })
