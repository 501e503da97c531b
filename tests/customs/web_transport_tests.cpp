// The data layer's remote requests travel over this layer's transport once installed.
#include "db_request.h"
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

}  // namespace
