// The proxy of "Software\Velmora\Proxy": made with defaults on first use, and
// carrying the requests through a real proxy (tinyproxy with basic authentication).
#include "child_process.h"
#include "customs_test_env.h"
#include "https_client.h"
#include "closed_port.h"
#include "loopback_server.h"
#include "registry.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cstdlib>

namespace {

const QString kProxyKey = QStringLiteral("Software\\Velmora\\Proxy");

TEST(ProxySettings, FirstClientMakesTheKeyWithDefaultsAndGoesDirect) {
    zt::TestEnv env;
    ct::LoopbackServer server;
    server.answer("/directo", 200, "ok");
    server.start();

    // Built before the registry is read, because it is the first client that puts the defaults
    // there. The Post at the end shows that with them the request reaches the server directly.
    THttpsClient client;

    EXPECT_EQ(zarpel::registry_read_text(kProxyKey, "HOST"), QString());
    EXPECT_EQ(zarpel::registry_read_text(kProxyKey, "USER"), QString());
    EXPECT_EQ(zarpel::registry_read_text(kProxyKey, "PASS"), QString());
    EXPECT_EQ(zarpel::registry_read_int(kProxyKey, "PORT"), 0);
    EXPECT_EQ(zarpel::registry_read_int(kProxyKey, "AUTENTICATION"), 0);
    EXPECT_FALSE(client.ProxyEnabled());
    EXPECT_EQ(client.Post(server.url("/directo"), QStringList{"x"}), "ok");
}

TEST(ProxySettings, MistypedHostCountsAsNoProxy) {
    zt::TestEnv env;
    // HOST holds a number where text is expected; the client must neither throw nor take 7 for a
    // host name.
    zarpel::registry_write_int(kProxyKey, "HOST", 7);
    // A pointer, because an object declared inside EXPECT_NO_THROW would be gone before
    // ProxyEnabled() could be checked.
    THttpsClient* client = nullptr;
    EXPECT_NO_THROW(client = new THttpsClient);
    EXPECT_FALSE(client->ProxyEnabled());
    delete client;
}

// tinyproxy on a free loopback port, asking for user "zuser" and password "zpass".
class Tinyproxy {
public:
    // The port number is picked first, as the configuration, the wait for the listener and the
    // test's proxy settings all have to agree on it.
    explicit Tinyproxy(const zt::TestEnv& env) : port_(zt::closed_port()) {
        const QString conf = env.path("tinyproxy.conf");
        QFile f(conf);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 30\nMaxClients 8\nAllow 127.0.0.1\n"
                               "BasicAuth zuser zpass\nLogLevel Critical\n")
                    .arg(port_)
                    .toLatin1());
        // Closing flushes the configuration to disk before tinyproxy reads it.
        f.close();
        // With -d tinyproxy stays in the foreground, so the child held here is the proxy itself
        // and not a parent that exits after forking.
        process_ = std::make_unique<ct::ChildProcess>("/usr/bin/tinyproxy", QStringList{"-d", "-c", conf});
        up_ = process_->started() && ct::wait_for_listener(port_);
    }
    bool up() const { return up_; }
    int port() const { return port_; }

private:
    int port_;
    std::unique_ptr<ct::ChildProcess> process_;
    bool up_ = false;
};

// One route and its outcome. "reached" says whether the target server sees the request;
// "throughProxy" is compared only when it does, so refused rows simply hold false.
struct ProxyCase {
    const char* label;
    bool hostSet;
    int auth;
    const char* password;
    bool reached;
    bool throughProxy;
};

// GoogleTest finds this by name and prints the label in place of the raw bytes of the struct.
void PrintTo(const ProxyCase& c, std::ostream* os) { *os << c.label; }

class ThroughProxy : public ::testing::TestWithParam<ProxyCase> {};

TEST_P(ThroughProxy, RequestTakesTheConfiguredRoute) {
    const ProxyCase& c = GetParam();
    zt::TestEnv env;
    // Comes after env, since the proxy writes its configuration under env's path.
    Tinyproxy proxy(env);
    ASSERT_TRUE(proxy.up()) << "tinyproxy did not start";
    ct::LoopbackServer server;
    server.answer("/destino", 200, "llego");
    server.start();
    // Written before the client is constructed, so that it finds these settings from the start.
    ct::set_proxy(c.hostSet ? "127.0.0.1" : "", proxy.port(), c.auth, "zuser", c.password);

    THttpsClient client;
    client.Post(server.url("/destino"), QStringList{"<xml>"});

    // A refusing tinyproxy resets the connection after its 407, so the request may end as a failure.
    EXPECT_EQ(client.httpRes == 200, c.reached) << client.httpRes;
    const auto seen = server.seen();
    // The size must be exact: a request delivered twice would fail here too. ASSERT stops the test
    // before seen[0] is judged on a wrong count.
    ASSERT_EQ(seen.size(), c.reached ? 1u : 0u);
    if (!seen.empty()) {
        // tinyproxy names itself in the Via header of what it forwards. A direct request has no
        // such header, so header() gives an empty string, find() gives npos and the left side is
        // false.
        EXPECT_EQ(seen[0].header("Via").find("tinyproxy") != std::string::npos, c.throughProxy);
    }
}

// Authentication 5 is refused even with the right password, because no credentials are offered. In
// the last row the empty host outweighs the valid password: the request arrives, but without Via.
INSTANTIATE_TEST_SUITE_P(
    Tinyproxy, ThroughProxy,
    ::testing::Values(ProxyCase{"BasicWithRightPassword", true, 1, "zpass", true, true},
                      ProxyCase{"BasicWithWrongPassword", true, 1, "otra", false, false},
                      ProxyCase{"UnknownAuthenticationOffersNoCredentials", true, 5, "zpass", false, false},
                      ProxyCase{"EmptyHostGoesDirect", false, 1, "zpass", true, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ProxyEnvironment, ProxyVariablesOfTheEnvironmentDoNotRedirectTheGate) {
    zt::TestEnv env;
    ct::LoopbackServer server;
    server.answer("/destino", 200, "llego");
    server.start();
    // Nothing listens on this port, so a client that followed one of the variables would fail
    // instead of getting "llego".
    const QByteArray deadProxy = QStringLiteral("http://127.0.0.1:%1").arg(zt::closed_port()).toLatin1();
    for (const char* var : {"http_proxy", "HTTP_PROXY", "all_proxy"}) qputenv(var, deadProxy);

    THttpsClient client;
    const QString body = client.Post(server.url("/destino"), QStringList{"<xml>"});
    // Cleared before the check, so that later tests in this process do not inherit the dead proxy.
    for (const char* var : {"http_proxy", "HTTP_PROXY", "all_proxy"}) qunsetenv(var);

    EXPECT_EQ(body, "llego");
}

}  // namespace
