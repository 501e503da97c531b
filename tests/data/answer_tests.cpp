// How a remote-kind connection and its queries read the service's answers.
// The service here answers fixed texts, as the maker's service might.
#include "codepage.h"
#include "data_request.h"
#include "imp_query.h"
#include "remote_fixture.h"
#include "closed_port.h"
#include "sandbox_server.h"

#include <QDate>
#include <httplib.h>
#include <mutex>

namespace {

// A data service that answers every request with one text and keeps the bodies it got.
struct CannedService {
    std::mutex lock;
    QString answer;
    int status = 200;
    QList<QByteArray> bodies;

    void wire(httplib::Server& s) {
        s.Post(R"(/ws/wsdata\.exe)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard g(lock);
            bodies << QByteArray::fromStdString(req.body);
            res.status = status;
            res.set_content(zarpel::to_ansi(answer).toStdString(), "text/xml");
        });
    }
    void set(const QString& text) {
        std::lock_guard g(lock);
        answer = text;
    }
    int requests() {
        std::lock_guard g(lock);
        return static_cast<int>(bodies.size());
    }
};

QString field(const QString& name, const QString& type, int size = 10) {
    return "<Field><FieldName>" + name + "</FieldName><FieldType>" + type + "</FieldType><FieldSize>" +
           QString::number(size) + "</FieldSize></Field>";
}

QString value(const QString& name, const QString& v) {
    return "<Value><FieldName>" + name + "</FieldName><FieldValue>" + v + "</FieldValue></Value>";
}

TDateTime day(int y, int m, int d) { return zarpel::to_tdatetime(QDate(y, m, d)); }

class RemoteAnswer : public RemoteTest {
protected:
    void SetUp() override {
        RemoteTest::SetUp();
        service.set("<xml><Error>0</Error></xml>");
        conn = connectWeb(server.url(), "zarpel");
        ASSERT_TRUE(opened) << qPrintable(conn->LastError());
    }

    CannedService service;
    SandboxServer server{[this](httplib::Server& s) { service.wire(s); }};
    std::unique_ptr<DBConn> conn;
};

TEST_F(RemoteAnswer, EachFieldTypeGivesItsColumnAndReadsItsValue) {
    service.set("<xml><Fields>" + field("nombre", "ftString", 40) + field("chico", "ftSmallint") +
                field("entero", "ftInteger") + field("palabra", "ftWord") + field("real", "ftFloat") +
                field("moneda", "ftCurrency") + field("dia", "tDate") + field("momento", "ftDateTime") +
                field("otro", "ftDate") + field("nuevo", "ftBoolean") +
                "</Fields><Data><Row>" + value("nombre", " A\u00F1o $5 ") + value("chico", "-7") +
                value("entero", " 12ab") + value("palabra", "65535") + value("real", "3.25e2") +
                value("moneda", "1234.5678") + value("dia", "20230613") + value("momento", "20230614") +
                value("otro", "20230613") + value("nuevo", "True") + value("fantasma", "1") + "</Row></Data></xml>");
    TImpQuery q(conn.get(), true);
    q.SQL() = {"select * from tipos"};
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.GetFieldNames(), QStringList({"nombre", "chico", "entero", "palabra", "real", "moneda", "dia",
                                              "momento", "otro", "nuevo"}));
    EXPECT_EQ(q.FieldByName("nombre").AsString(), "A\u00F1o $5");
    EXPECT_EQ(q.FieldByName("chico").AsInteger(), -7);
    EXPECT_EQ(q.FieldByName("entero").AsInteger(), 12);  // the leading number of the text
    EXPECT_EQ(q.FieldByName("palabra").AsInteger(), 65535);
    EXPECT_DOUBLE_EQ(q.FieldByName("real").AsFloat(), 325.0);
    EXPECT_DOUBLE_EQ(q.FieldByName("moneda").AsFloat(), 1234.5678);
    EXPECT_DOUBLE_EQ(q.FieldByName("dia").AsDateTime(), day(2023, 6, 13));
    EXPECT_DOUBLE_EQ(q.FieldByName("momento").AsDateTime(), day(2023, 6, 14));
    // Names outside the service's set keep the text as it came.
    EXPECT_EQ(q.FieldByName("otro").AsString(), "20230613");
    EXPECT_EQ(q.FieldByName("nuevo").AsString(), "True");
    EXPECT_THROW(q.FieldByName("fantasma"), FieldNotFound);
}

TEST_F(RemoteAnswer, ValuesMissingFromARowAreNullAndNamesIgnoreCaseAndPrefix) {
    service.set("<d:xml xmlns:d='urn:datos'><d:fields>" + field("n", "ftInteger") + field("t", "ftString") +
                field("f", "tDate") + "</d:fields><d:DATA>"
                "<Row><Value><d:fieldname>N</d:fieldname><d:FIELDVALUE>5</d:FIELDVALUE></Value></Row>"
                "<Row>" + value("t", "x") + value("f", "2023-13-45") + "</Row></d:DATA></d:xml>");
    TImpQuery q(conn.get(), true);
    q.SQL() = {"select n, t, f from t"};
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("n").AsInteger(), 5);
    EXPECT_TRUE(q.FieldByName("t").IsNull());
    q.Next();
    EXPECT_TRUE(q.FieldByName("n").IsNull());
    EXPECT_EQ(q.FieldByName("t").AsString(), "x");
    EXPECT_TRUE(q.FieldByName("f").IsNull());  // not a date
}

TEST_F(RemoteAnswer, FieldsWithoutDataGiveAnOpenEmptyTable) {
    service.set("<xml><Fields>" + field("id", "ftInteger") + field("nombre", "ftString") + "</Fields></xml>");
    TImpQuery q(conn.get(), true);
    q.SQL() = {"select id, nombre from clientes where 1=0"};
    q.Open();
    EXPECT_TRUE(q.Active());
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_EQ(q.GetFieldNames(), QStringList({"id", "nombre"}));
}

TEST_F(RemoteAnswer, ASecondOpeningHasOnlyTheNewColumns) {
    TImpQuery q(conn.get(), true);
    service.set("<xml><Fields>" + field("a", "ftInteger") + "</Fields><Data><Row>" + value("a", "1") + "</Row></Data></xml>");
    q.SQL() = {"select a from t"};
    q.Open();
    service.set("<xml><Fields>" + field("b", "ftString") + "</Fields><Data><Row>" + value("b", "z") + "</Row></Data></xml>");
    q.Close();
    q.SQL() = {"select b from t"};
    q.Open();
    EXPECT_EQ(q.GetFieldNames(), QStringList({"b"}));
    EXPECT_EQ(q.FieldByName("b").AsString(), "z");
}

TEST_F(RemoteAnswer, AnErrorOfTheServiceOrAnAnswerThatIsNotXmlStopsTheQuery) {
    TImpQuery q(conn.get(), true);
    q.SQL() = {"select * from nada"};
    service.set("<xml><Error>1</Error><Message>no existe la tabla nada</Message><SqlState>42P01</SqlState></xml>");
    try {
        q.Open();
        FAIL() << "the service's error was not raised";
    } catch (const zarpel::odbc::OdbcError& e) {
        EXPECT_EQ(e.text(), "no existe la tabla nada");
        EXPECT_EQ(e.sqlState(), "42P01");
    }
    EXPECT_FALSE(q.Active());
    service.set("Servicio no disponible");
    EXPECT_THROW(q.Open(), std::runtime_error);
    EXPECT_FALSE(q.Active());
}

// Deeper than any answer can be: refused with the reason before the tree is built, for a
// query and for a statement alike.
TEST_F(RemoteAnswer, AnAnswerNestedDeeperThanAnyRealOneStopsTheQueryWithItsReason) {
    service.set("<xml><Error>0</Error>" + QString("<Data>").repeated(40) + "</xml>");
    TImpQuery q(conn.get(), true);
    for (const QStringList& statement : {QStringList{"select * from tipos"}, QStringList{"delete from tipos where 1=0"}}) {
        q.SQL() = statement;
        try {
            if (statement.first().startsWith("select")) q.Open();
            else q.ExecSQL();
            FAIL() << "the answer was read";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("La respuesta del servicio de datos anida elementos"))
                << e.what();
        }
        EXPECT_FALSE(q.Active());
    }
}

TEST_F(RemoteAnswer, AStatementHandsBackTheAnswerTextAndRaisesOnlyAReportedError) {
    TImpQuery q(conn.get(), true);
    q.SQL() = {"update clientes set activo = 0", "where id = 4"};
    service.set("1 fila actualizada");
    EXPECT_EQ(q.ExecSQL(), "1 fila actualizada");
    service.set("<xml><Error>0</Error><RowsAffected>1</RowsAffected></xml>");
    EXPECT_EQ(q.ExecSQL(), "<xml><Error>0</Error><RowsAffected>1</RowsAffected></xml>");
    service.set("<xml><Error>1</Error><Message>UNIQUE constraint failed: clientes.id</Message>"
                "<SqlState>HY000</SqlState><NativeError>19</NativeError></xml>");
    try {
        q.ExecSQL();
        FAIL() << "the service's error was not raised";
    } catch (const zarpel::odbc::OdbcError& e) {
        EXPECT_TRUE(e.isDuplicateKey());  // so key reservation moves on to the next number
    }
}

TEST_F(RemoteAnswer, AnUpdateWithoutWhereNeverReachesTheService) {
    const int before = service.requests();
    TImpQuery q(conn.get(), true);
    q.SQL() = {"UPDATE clientes set activo = 0"};
    EXPECT_THROW((void)q.ExecSQL(), SinWhere);
    EXPECT_EQ(service.requests(), before);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(RemoteAnswer, TheLoginReadsError) {
    const struct {
        const char* answer;
        bool opens;
    } cases[] = {
        {"<xml><Error>0</Error></xml>", true},
        {"<respuesta/>", true},
        {"<xml><Error></Error></xml>", true},
        {"<xml><ERROR>2</ERROR></xml>", false},
        {"<xml><Error>3</Error></xml>", false},
        {"<xml><Error>1</Error><Message>Usuario o clave incorrectos</Message></xml>", false},
        {"Servicio no disponible", false},
    };
    for (const auto& c : cases) {
        service.set(c.answer);
        connectWeb(server.url(), "zarpel");
        EXPECT_EQ(opened, c.opens) << c.answer;
    }
    service.set("<xml><Error>1</Error><Message>Usuario o clave incorrectos</Message></xml>");
    EXPECT_EQ(connectWeb(server.url(), "zarpel")->LastError(), "Usuario o clave incorrectos");
}

TEST_F(RemoteAnswer, TheLoginRequestCarriesTheConnectionsCredentials) {
    const int before = service.requests();
    connectWeb(server.url(), "ze1920", "cl<ave");
    ASSERT_EQ(service.requests(), before + 1);
    const auto read = sandbox::parse_data_request(service.bodies.last());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->alias, "ze1920");
    EXPECT_EQ(read->user, "sysdba");
    EXPECT_EQ(read->password, "cl<ave");
    EXPECT_EQ(read->action, "CONNECT");
}

TEST_F(RemoteTest, AServiceThatDoesNotAnswerGivesAFailedLoginAndAFailedQuery) {
    const int port = zt::closed_port();
    auto conn = connectWeb("http://127.0.0.1:" + QString::number(port), "zarpel");
    EXPECT_FALSE(opened);
    // What the operator reads, then where and why for the technician.
    EXPECT_EQ(conn->LastError(), QString("El servicio de datos no respondio (http://127.0.0.1:%1: conexion rechazada: nada "
                                         "atiende en ese puerto)")
                                     .arg(port));
    TImpQuery q(conn.get(), true);
    q.SQL() = {"select 1"};
    EXPECT_THROW(q.Open(), std::runtime_error);
}

}  // namespace
