#pragma once
// A fresh gate ("zarpel") and deposit ("ze1920") database on the engine under
// test, opened the way the workstation opens them, with private settings folders.
#include "imp_query.h"
#include "test_env.h"
#include "ui_seam.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

class DomainTest : public ::testing::TestWithParam<zt::Engine> {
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

    std::unique_ptr<DBConn> open(const QString& alias) {
        auto c = std::make_unique<DBConn>();
        TDBParameters p;
        p.Alias = env->dsn(alias);
        EXPECT_TRUE(c->Connect(p)) << qPrintable(c->LastError());
        return c;
    }

    void exec(const QString& sql) {
        TImpQuery q(gate.get(), true);
        q.SQL() = QStringList{sql};
        q.ExecSQL();
    }

    // The first column of the first row, as text; "<none>" when there is no row, "<null>" for NULL.
    QString text(const QString& sql) {
        TImpQuery q(gate.get(), true);
        q.SQL() = QStringList{sql};
        q.Open();
        if (q.Eof()) return "<none>";
        return q.Fields(0).IsNull() ? "<null>" : q.Fields(0).AsString();
    }

    int number(const QString& sql) { return text(sql).toInt(); }

    // The trace switch and trace files live in the per-user trace folder.
    QString traceFile(const QString& name) const { return env->path("cache/Velmora/temp/" + name); }
    void switchTraceOn() {
        QDir().mkpath(env->path("cache/Velmora/temp"));
        QFile f(traceFile("ws.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString readTrace(const QString& name) const {
        QFile f(traceFile(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    std::unique_ptr<zt::TestEnv> env;
    std::unique_ptr<DBConn> gate;
    std::unique_ptr<DBConn> depo;
    std::vector<QString> reports;
};

#define ZT_DOMAIN_ENGINES(suite)                                                                         \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::Values(zt::Engine::SQLite, zt::Engine::PostgreSQL), \
                             [](const auto& info) { return zt::engine_name(info.param).toStdString(); })

// The texts of a pick list, in order.
template <class List>
QStringList textsOf(const List& list) {
    QStringList out;
    for (const auto& item : list.items) out << item.text;
    return out;
}
