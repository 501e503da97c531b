// The seven-line request as the workstation writes it and as the service reads it back.
#include "codepage.h"
#include "data_request.h"
#include "db_request.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Builds requests with TDBRequest, takes them apart as text and also gives them to the service's
// own parser, so both ends are held to one format. request() supplies a filled-in request,
// CreateRequest turns it into bytes, and this function decodes those and cuts them at each CR LF.
// A line's position matters: 3 is the password, 4 the action, 5 the query. The final CR LF leaves
// an empty last entry.
QStringList linesOf(const QByteArray& body) { return zarpel::from_ansi(body).split("\r\n"); }

// The tags must enclose the whole line. A line that does not match gives empty text, so a
// misplaced element shows up as a failed comparison.
QString between(const QString& line, const QString& tag) {
    const QRegularExpression re("^<" + tag + ">(.*)</" + tag + ">$");
    return re.match(line).captured(1);
}

// Only the query varies; a test that needs other credentials overwrites them on the returned value
// before calling CreateRequest.
TDBRequest request(const QStringList& query) {
    TDBRequest r;
    r.Alias = "zarpel";
    r.UserName = "sysdba";
    r.Password = "quintavel";
    r.Query = query;
    return r;
}

}  // namespace

TEST(RemoteRequest, SevenLinesEachEndedByCrLfWithTheActionWord) {
    const struct {
        TDBAction action;
        const char* word;
    } cases[] = {{DbConnect, "CONNECT"}, {DbActive, "ACTIVE"}, {DbExecSql, "EXECSQL"}};
    for (const auto& c : cases) {
        const QStringList lines = linesOf(request({}).CreateRequest(c.action));
        ASSERT_EQ(lines.size(), 8) << c.word;  // seven lines and the empty text after the last CR LF
        EXPECT_EQ(lines[0], "<xml>");
        EXPECT_EQ(lines[1], "<Alias>zarpel</Alias>");
        EXPECT_EQ(lines[2], "<Username>sysdba</Username>");
        EXPECT_EQ(lines[3], "<Password>quintavel</Password>");
        EXPECT_EQ(lines[4], QString("<Action>") + c.word + "</Action>");
        // No lines give an empty element, without even the encoded line end that follows each line
        // of a real statement.
        EXPECT_EQ(lines[5], "<Query></Query>");
        EXPECT_EQ(lines[6], "</xml>");
        EXPECT_EQ(lines[7], "");
    }
}

TEST(RemoteRequest, LatinLettersAndDollarTravelAsCharacterReferencesInsideTheUrlEncoding) {
    const QString query = between(linesOf(request({"select 'A\u00F1o $5'"}).CreateRequest(DbActive))[5], "Query");
    // Two encodings, one inside the other: ñ first becomes &#241; and then %26%23241%3B, and the
    // dollar becomes &#036; and then %26%23036%3B. Spaces turn into plus signs, and the closing
    // %0D%0A is the line end added to the statement.
    EXPECT_EQ(query, "select+'A%26%23241%3Bo+%26%23036%3B5'%0D%0A");
}

// What the workstation encodes, the service decodes to the same statement.
TEST(RemoteRequest, TheServiceReadsBackEveryStatementAndCredential) {
    // These hold the characters the encodings themselves use: plus, percent, ampersand and #;. A
    // literal &amp; has to come back as typed, not decoded once too often.
    const QStringList statements[] = {
        {"select * from documentos", "where id = 1"},
        {"update clientes set nombre = 'Compa\u00F1\u00EDa ''El Ca\u00F1\u00F3n''' ", "where id = 2"},
        {"select a+b, 100% from t where x <> '&amp;' and y = '#;'"},
        {"select '\u20AC 12,50' as precio, '\u00BFqu\u00E9?' as pregunta"},
        {"select 'US$ 1' from t", "where n = '$$'"},
        {"update tipos set t = '\u00D1and\u00FA & $'", "where n = 7"},
    };
    for (const QStringList& lines : statements) {
        TDBRequest r = request(lines);
        r.UserName = "oper&1";
        r.Password = "a<b>&c\"d'e";
        const auto read = sandbox::parse_data_request(r.CreateRequest(DbExecSql));
        ASSERT_TRUE(read.has_value()) << qPrintable(lines.join(" "));
        // Each line of the statement comes back ended by CR LF, the last one included, so the
        // service receives one more line end than the join alone would give.
        EXPECT_EQ(read->statement, lines.join("\r\n") + "\r\n");
        EXPECT_EQ(read->alias, "zarpel");
        EXPECT_EQ(read->user, "oper&1");
        EXPECT_EQ(read->password, "a<b>&c\"d'e");
        EXPECT_EQ(read->action, "EXECSQL");
    }
}

// A password is data: whatever it holds, the request keeps its seven elements.
TEST(RemoteRequest, APasswordCannotAddElementsToTheRequest) {
    TDBRequest r = request({"select 1"});
    // Written as it stands, this would close the password early and put a second action, EXECSQL,
    // ahead of the real one.
    r.Password = "x</Password><Action>EXECSQL</Action><Password>";
    const QStringList lines = linesOf(r.CreateRequest(DbActive));
    EXPECT_EQ(lines[4], "<Action>ACTIVE</Action>");
    // Two are the line's own opening and closing tags; a third would mean that part of the
    // password had gone out as markup.
    EXPECT_EQ(lines[3].count("<"), 2);
    const auto read = sandbox::parse_data_request(r.CreateRequest(DbActive));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->action, "ACTIVE");
    // The password must also arrive unchanged: its markup is encoded, not removed.
    EXPECT_EQ(read->password, r.Password);
}

TEST(RemoteRequest, TheServiceRefusesABodyWithoutItsElements) {
    // The wrapper and the alias are there but the other elements are not; the refusal is an empty
    // result, not an exception, so callers must test it before reading.
    EXPECT_FALSE(sandbox::parse_data_request("<xml>\r\n<Alias>zarpel</Alias>\r\n</xml>\r\n").has_value());
    EXPECT_FALSE(sandbox::parse_data_request("").has_value());
}
