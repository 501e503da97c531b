#pragma once
// What the database benchmarks share: connecting to a benchmark's data source, one
// fixture per engine made on first use, PostgreSQL runs skipped when no server is
// named, and bulk rows inserted a thousand per statement.
#include "imp_query.h"
#include "test_env.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <stdexcept>

namespace zb {

inline void connect(DBConn& db, const QString& dsn) {
    TDBParameters p;
    p.Alias = dsn;
    if (!db.Connect(p)) throw std::runtime_error(db.LastError().toStdString());
}

// Filling a fixture takes seconds; every benchmark of a run shares it.
template <class Fixture>
Fixture& fixture_for(zt::Engine engine) {
    static std::unique_ptr<Fixture> sqlite, pg;
    auto& f = engine == zt::Engine::SQLite ? sqlite : pg;
    if (!f) f = std::make_unique<Fixture>(engine);
    return *f;
}

inline bool skip_without_server(benchmark::State& state, zt::Engine engine) {
    if (engine == zt::Engine::PostgreSQL && !zt::postgres_configured()) {
        state.SkipWithError("ZARPEL_PG_PORT not set");
        return true;
    }
    return false;
}

// Inserts rows 1..count, a thousand per statement, which keeps the set-up short on both engines.
inline void insert_rows(TImpQuery& q, const QString& head, int count, const std::function<QString(int)>& row) {
    for (int base = 1; base <= count; base += 1000) {
        QStringList values;
        for (int i = base; i < base + 1000 && i <= count; ++i) values << row(i);
        q.SQL() = QStringList{head + " values " + values.join(",")};
        q.ExecSQL();
    }
}

}  // namespace zb
