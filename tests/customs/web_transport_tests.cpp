// The data layer's remote requests travel over this layer's transport once installed.
#include "db_request.h"
#include "dropping_relay.h"
#include "loopback_server.h"
#include "test_env.h"
#include "web_transport.h"

#include <gtest/gtest.h>

namespace {

TEST(WebTransport, RemoteDataRequestsGoOverTheTransportWithTheirBytesIntact) {
    zt::TestEnv env;
    ct::LoopbackServer server;
    server.answer("/ws/wsdata.exe", 200, "<xml><Error>0</Error><Texto>a\xF1o</Texto></xml>");
    server.start();
    zarpel::install_web_transport();
    TDBRequest request;
    request.Host = server.url("/ws/wsdata.exe");

    const QString answer = request.Execute(QByteArray("<xml>\r\n<Alias>se\xF1" "al</Alias>\r\n</xml>\r\n"));
    zarpel::set_web_poster({});

    EXPECT_EQ(answer, QString::fromUtf8("<xml><Error>0</Error><Texto>año</Texto></xml>"));
    ASSERT_EQ(server.seen().size(), 1u);
    EXPECT_EQ(server.seen()[0].method, "POST");
    EXPECT_EQ(server.seen()[0].body, std::string("<xml>\r\n<Alias>se\xF1" "al</Alias>\r\n</xml>\r\n"));
}

// A statement changes the remote database: when its answer is lost it is not sent again,
// whatever connection the queries before it kept open. The queries keep theirs.
TEST(WebTransport, AStatementWhoseAnswerIsLostGoesOutOnce) {
    zt::TestEnv env;
    const auto isStatement = [](const zt::RawRequest& r) { return r.body.find("<Action>EXECSQL</Action>") != std::string::npos; };
    zt::DroppingRelay relay([](const zt::RawRequest&) { return zt::RawAnswer{200, "text/xml", "<xml><Error>0</Error></xml>"}; },
                            isStatement);
    zarpel::install_web_transport();
    TDBRequest request;
    request.Host = relay.url() + "/ws/wsdata.exe";
    request.Query = QStringList{"select 1"};

    EXPECT_EQ(request.Execute(request.CreateRequest(DbConnect)), "<xml><Error>0</Error></xml>");
    EXPECT_EQ(request.Execute(request.CreateRequest(DbActive)), "<xml><Error>0</Error></xml>");
    EXPECT_EQ(relay.connections(), 1);
    request.Query = QStringList{"update t set a = a + 1 where id = 1"};
    EXPECT_EQ(request.Execute(request.CreateRequest(DbExecSql)), "");
    zarpel::set_web_poster({});

    int statements = 0;
    for (const zt::RawRequest& r : relay.requests()) statements += isStatement(r) ? 1 : 0;
    EXPECT_EQ(statements, 1);
}

}  // namespace
