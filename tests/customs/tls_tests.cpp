// "https" addresses: the server's certificate must chain to a trusted
// authority and name the host; a setting adds a private relay's authority.
#include "child_process.h"
#include "https_client.h"
#include "loopback_server.h"
#include "settings.h"
#include "test_env.h"

#include <gtest/gtest.h>

namespace {

// Both members are paths of PEM files, not their contents, and the files lie in the test's
// environment, which must outlive their use.
struct ServerCertificate {
    QString cert;
    QString key;
};

// A self-signed certificate (its own authority) for the given subject alternative name.
ServerCertificate makeCertificate(const zt::TestEnv& env, const QString& name, const QString& altName) {
    const ServerCertificate c{env.path(name + ".pem"), env.path(name + ".key")};
    const auto r = ct::run_program("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                                               "-keyout", c.key, "-out", c.cert, "-subj", "/CN=" + name,
                                               "-addext", "subjectAltName=" + altName});
    // GoogleTest's ASSERT macros need a void function, so a helper that returns a value throws to
    // end the test.
    if (r.exitCode != 0) throw std::runtime_error("openssl could not make the test certificate");
    return c;
}

struct TlsCase {
    const char* label;
    const char* altName;
    bool trustAuthority;
    bool reached;
};

void PrintTo(const TlsCase& c, std::ostream* os) { *os << c.label; }

class TlsTest : public ::testing::TestWithParam<TlsCase> {};

TEST_P(TlsTest, ServerCertificateIsChecked) {
    const TlsCase& c = GetParam();
    zt::TestEnv env;
    const ServerCertificate cert = makeCertificate(env, "relay", c.altName);
    // The certificate signed itself, so the same file serves as the authority to trust. It is set
    // before the client exists.
    if (c.trustAuthority) salvo_registro("HTTPSCAFILE", cert.cert);
    ct::LoopbackServer server(cert.cert, cert.key);
    server.answer("/seguro", 200, "privado");
    server.start();

    THttpsClient client;
    const QString body = client.Post(server.url("/seguro", "https"), QStringList{"<xml>"});

    EXPECT_EQ(body, c.reached ? "privado" : "");
    EXPECT_EQ(client.httpRes, c.reached ? 200 : 0);
    // A refused certificate ends the exchange during the handshake: the server sees no request,
    // the status stays 0 and the body is empty.
    EXPECT_EQ(server.seen().size(), c.reached ? 1u : 0u);
}

// Each failing row breaks one condition: the first has the right address but no trusted authority,
// the third a trusted authority but another host. The labels become test names, so they can hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Certificates, TlsTest,
    ::testing::Values(TlsCase{"UnknownAuthority", "IP:127.0.0.1", false, false},
                      TlsCase{"PrivateAuthorityFromSetting", "IP:127.0.0.1", true, true},
                      TlsCase{"TrustedButForAnotherHost", "DNS:relay.example", true, false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
