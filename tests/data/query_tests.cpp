// The query object: reading, the WHERE refusal, literals on each engine.
#include "data_fixture.h"

// Runs TImpQuery against real databases on both engines and, in the last test, against driver
// names alone. The engine tests put rows in through exec or a query, then read them back with a
// query or scalar, so a literal is judged by what the engine makes of it. A query goes through the
// same steps each time: its text is set, it is opened or executed, and its fields are read at the
// current row.
class QueryTest : public EngineTest {};

TEST_P(QueryTest, ReadsTypedFieldsWhateverTheDriverReports) {
    exec(gate.get(), {"insert into documentos (id, numero, ano, totBultos, fechaNum)",
                      "values (7, '000123', 2023, 12.5, '20230613')"});
    TImpQuery q(gate.get(), true);
    // The names are spelled here in a different case from the lookups below, so FieldByName has to
    // find a column whatever its case.
    q.SQL() = {"select ID, Numero, ano, totbultos, fechanum, factura, MovimientoDepo from documentos"};
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("id").AsInteger(), 7);
    EXPECT_EQ(q.FieldByName("NUMERO").AsString(), "000123");
    EXPECT_DOUBLE_EQ(q.FieldByName("TotBultos").AsFloat(), 12.5);
    // A fraction is rounded, not cut: 12.5 reads as 13. Rounding halves to the even number would
    // give 12.
    EXPECT_EQ(q.FieldByName("TotBultos").AsInteger(), 13);
    EXPECT_EQ(zarpel::to_qdatetime(q.strYYYYMMDDtodate(q.FieldByName("fechaNum").AsString())).date(),
              QDate(2023, 6, 13));
    EXPECT_TRUE(q.FieldByName("factura").IsNull());
    // A null reads as empty text or as zero, so callers that must tell it from a real value have
    // to ask IsNull first.
    EXPECT_EQ(q.FieldByName("factura").AsString(), "");
    EXPECT_EQ(q.FieldByName("MovimientoDepo").AsFloat(), 0.0);
    EXPECT_THROW(q.FieldByName("no_such"), FieldNotFound);
    q.Next();
    EXPECT_TRUE(q.Eof());

    // Counts (BIGINT on PostgreSQL) and MAX of an empty table read as integers.
    EXPECT_EQ(scalar(gate.get(), "select count(*) from documentos"), 1);
    TImpQuery m(gate.get(), true);
    // MAX over no rows still yields one row, holding null, so the field can be read without
    // checking Eof and gives 0.
    m.SQL() = {"SELECT MAX(id) AS MaxCodigo From clientes"};
    m.Open();
    EXPECT_EQ(m.FieldByName("maxcodigo").AsInteger(), 0);
}

TEST_P(QueryTest, RefusesUpdateWithoutWhere) {
    exec(gate.get(), {"insert into clientes (id, nombre, activo) values (1, 'A', 1)"});
    struct Case { QStringList lines; bool runs; };
    const Case cases[] = {
        {{"update clientes set activo = 0"}, false},
        {{"update clientes set activo = 0", "where"}, false},  // "where" then a line break only
        {{"UPDATE clientes set activo = 2", "WHERE id = 1"}, true},
        {{"update clientes set activo = 3", "where id = 1"}, true},
        {{"delete from movimientos"}, true},                    // only UPDATE is checked
    };
    for (const Case& c : cases) {
        TImpQuery q(gate.get(), true);
        q.SQL() = c.lines;
        if (c.runs) {
            // An empty answer from ExecSQL means that the statement ran.
            EXPECT_EQ(q.ExecSQL(), "") << qPrintable(c.lines.join(" "));
            continue;
        }
        try {
            (void)q.ExecSQL();
            // Reached only when ExecSQL did not throw, so a refusal that stops working fails here.
            ADD_FAILURE() << "not refused: " << qPrintable(c.lines.join(" "));
        } catch (const SinWhere& e) {
            // The exception carries the statement itself, apart from the message, so a caller can
            // show or log either.
            EXPECT_TRUE(e.sentencia().startsWith("update clientes")) << qPrintable(e.sentencia());
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Falta el where en la consulta: update clientes"));
        }
    }
    EXPECT_TRUE(reports.empty()) << "the refusal is raised to the caller, never shown from below the window";
    // The column goes from 1 to 2 to 3 through the two permitted updates, which also shows that
    // WHERE is recognised in capitals and in small letters.
    EXPECT_EQ(scalar(gate.get(), "select activo from clientes where id = 1"), 3);
}

TEST_P(QueryTest, TextLiteralsRoundTripOnTheEngine) {
    // Quotes, a doubled quote, a backslash, empty text, letters outside ASCII, and a backslash
    // right before a quote, which would end the literal early if either were written wrongly.
    const QString texts[] = {"O'Neil", "''", "back\\slash", "", "Año ñandú €", "a\\'; drop table clientes; --"};
    int id = 1;
    for (const QString& t : texts) {
        TImpQuery q(gate.get(), true);
        q.SQL() = {"insert into clientes (id, nombre) values (" + QString::number(id) + ", " + q.StrQuoted(t) + ")"};
        q.ExecSQL();
        // The literal is used again as a search value, so it must compare equal to what was stored
        // as well as store correctly. One row found also shows that no two of the texts were
        // stored alike.
        q.SQL() = {"select nombre from clientes where nombre = " + q.StrQuoted(t)};
        q.Open();
        ASSERT_FALSE(q.Eof()) << qPrintable(t);
        EXPECT_EQ(q.FieldByName("nombre").AsString(), t);
        EXPECT_EQ(q.RecordCount(), 1);
        ++id;
    }
    // After six texts id stands at 7, so six rows are expected; had the text with the drop
    // statement been executed, this count would fail.
    EXPECT_EQ(scalar(gate.get(), "select count(*) from clientes"), id - 1);
}

TEST_P(QueryTest, DateLiteralsCompareOnTheEngine) {
    TImpQuery q(depo.get(), true);
    const TDateTime day = zarpel::to_tdatetime(QDate(2023, 6, 13));
    q.SQL() = {"insert into carga004 (codigo, Fecha) values (1, " + q.fecha_sql(day) + ")"};
    q.ExecSQL();
    // The same literal writes and searches, so the engine must read it as one value both times for
    // the row to be found.
    q.SQL() = {"select codigo from carga004 where Fecha = " + q.fecha_sql(day)};
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_P(QueryTest, SameStatementKeepsQueryOpenAndCountKindsCount) {
    for (int i = 1; i <= 3; ++i)
        exec(gate.get(), {"insert into clientes (id, nombre, activo) values (" + QString::number(i) + ", 'c', 1)"});
    TImpQuery q(gate.get(), true);
    q.SetSQL({"select id from clientes", "order by id"});
    q.Open();
    q.Next();
    // Setting the same lines again leaves the query open on its row: after one Next the id is
    // still 2. Different text closes it, as the next step shows.
    q.SetSQL({"select id from clientes", "order by id"});
    ASSERT_TRUE(q.Active());
    EXPECT_EQ(q.FieldByName("id").AsInteger(), 2);
    q.SetSQL({"select id from clientes where id > 2"});
    EXPECT_FALSE(q.Active());

    // The cursor-less kinds count with a derived statement.
    auto fire = open("zarpel", BDFireDac);
    TImpQuery c(fire.get(), true);
    // The order by is part of the text, so the derived count has to cope with it.
    c.SQL() = {"select id, nombre from clientes", "where activo = 1", "order by nombre"};
    c.Open();
    EXPECT_EQ(c.RecordCount(), 3);
    // All three rows have the name 'c', so the distinct count is 1; counting the table's rows
    // instead would give 3.
    c.SQL() = {"select distinct nombre from clientes"};
    c.Open();
    EXPECT_EQ(c.RecordCount(), 1);
}
ZT_BOTH_ENGINES(QueryTest);

TEST(Literals, PerEngineForms) {
    zt::TestEnv env;
    // This connection is never opened: SetDriver alone chooses the form of the literals, so
    // engines that are not installed can be covered.
    DBConn db;
    TImpQuery q(&db, true);
    const TDateTime withTime = zarpel::to_tdatetime(QDateTime(QDate(2023, 6, 13), QTime(14, 5, 9)));
    const TDateTime midnight = zarpel::to_tdatetime(QDate(2023, 6, 13));
    // One second past midnight is enough for the time to be written, while midnight itself gives a
    // bare date on some engines.
    const TDateTime oneSecond = zarpel::to_tdatetime(QDateTime(QDate(2023, 6, 13), QTime(0, 0, 1)));
    struct Case { const char* engine; TDateTime value; const char* expected; };
    const Case cases[] = {
        {"INTERBASE", withTime, "'06/13/2023 14:05:09'"}, {"INTERBASE", midnight, "'06/13/2023'"},
        {"SQLSERVER", oneSecond, "'06/13/2023 00:00:01'"}, {"MYSQL", withTime, "'2023-06-13 14:05:09'"},
        {"SYBASE", midnight, "'2023-06-13 00:00:00'"},      {"ORACLE", withTime, "'13/06/23 14:05:09'"},
        {"ACCESS", withTime, "45090.5869097222"},           {"SQLITE", midnight, "'2023-06-13'"},
        {"POSTGRESQL", withTime, "'2023-06-13 14:05:09'"},
    };
    for (const Case& c : cases) {
        q.SetDriver(c.engine);
        EXPECT_EQ(q.fecha_sql(c.value), c.expected) << c.engine;
    }
    q.SetDriver("ACCESS");
    // Empty text becomes a single space on ACCESS, so it does not read back as empty there.
    EXPECT_EQ(q.StrQuoted(""), "' '");
    EXPECT_EQ(q.bool_sql(true), "-1");
    EXPECT_EQ(q.DoubleDef(), "DOUBLE");
    q.SetDriver("MYSQL");
    // On MYSQL the backslash is doubled as well as the quote, as it is an escape character there.
    EXPECT_EQ(q.StrQuoted("a\\'b"), "'a\\\\''b'");
    EXPECT_EQ(q.bool_sql(false), "'F'");
    q.SetDriver("DBF");
    // A DBF field name is cut to ten characters, so names that agree in their first ten cannot be
    // told apart.
    EXPECT_EQ(q.FieldName("movimientoDepo"), "movimiento");
    q.SetDriver("");
    // Text that already holds doubled quotes is doubled again: two become four, since the input is
    // taken as raw text and never as an escaped literal.
    EXPECT_EQ(q.StrQuoted("it''s"), "'it''''s'");
    EXPECT_EQ(q.StrQuoted(""), "''");
    EXPECT_EQ(q.bool_sql(true), "");
    // Six decimals are always written, with a point: the seventh digit of 1234567.1234564 is
    // rounded away.
    const std::pair<double, const char*> floats[] = {{2.5, "2.500000"}, {-0.125, "-0.125000"}, {0, "0.000000"},
                                                     {1234567.1234564, "1234567.123456"}};
    for (const auto& [v, s] : floats) EXPECT_EQ(TImpQuery::FloatToStr(v), s);
    // Month 13 does not exist; the answer is 0.0 and no exception, so callers must test for zero.
    EXPECT_EQ(TImpQuery::strYYYYMMDDtodate("20231313"), 0.0);
    EXPECT_EQ(zarpel::to_qdatetime(TImpQuery::strYYYYMMDDtodate("20230613")).date(), QDate(2023, 6, 13));
}
