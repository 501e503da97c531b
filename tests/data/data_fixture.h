#pragma once
#include "imp_query.h"
#include "two_database_test.h"

// The data-layer tests' fixture: two databases and short ways to run a statement.
class EngineTest : public zt::TwoDatabaseTest {
protected:
    int scalar(DBConn* db, const QString& sql) {
        TImpQuery q(db, true);
        q.SQL() = {sql};
        q.Open();
        return q.Eof() ? -1 : q.Fields(0).AsInteger();
    }
};
