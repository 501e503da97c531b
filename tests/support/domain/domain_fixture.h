#pragma once
// The domain tests' fixture: two fresh databases, statement helpers and the trace folder.
#include "imp_query.h"
#include "two_database_test.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

class DomainTest : public zt::TwoDatabaseTest {
protected:
    using TwoDatabaseTest::exec;
    void exec(const QString& sql) { exec(gate.get(), {sql}); }

    // The first column of the first row, as text; "<none>" when there is no row, "<null>" for NULL.
    QString text(const QString& sql) { return table(gate.get(), sql).value(0, {"<none>"}).value(0); }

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

};

#define ZT_DOMAIN_ENGINES(suite) ZT_BOTH_ENGINES(suite)

// The texts of a pick list, in order.
template <class List>
QStringList textsOf(const List& list) {
    QStringList out;
    for (const auto& item : list.items) out << item.text;
    return out;
}
