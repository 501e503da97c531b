// The transport over real loopback HTTP: bodies, status, failures, cookies,
// headers, multipart upload and time bounds.
#include "child_process.h"
#include "curl_session.h"
#include "https_client.h"
#include "closed_port.h"
#include "dropping_relay.h"
#include "espera.h"
#include "loopback_server.h"
#include "settings.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QElapsedTimer>
#include <functional>
#include <arpa/inet.h>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Gives each test its own settings environment and its own loopback server. Routes are added
// before start(), and seen() then returns the recorded requests in the order they came.
class HttpsClientTest : public ::testing::Test {
protected:
    zt::TestEnv env;
    ct::LoopbackServer server;
};

TEST_F(HttpsClientTest, LinePostSendsCrLfLinesInAnsiAndDecodesTheAnswer) {
    server.answer("/eco", 200, "se\xF1or");
    server.start();
    THttpsClient client;

    EXPECT_EQ(client.Post(server.url("/eco"), QStringList{"<xml>", "</xml>"}), QString::fromUtf8("señor"));
    client.Post(server.url("/eco"), QStringList{QString::fromUtf8("año")});

    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].body, std::string("<xml>\r\n</xml>\r\n"));
    // Every line gets its own CR LF, the last one too: 5 + 2 for the opening tag and 6 + 2 for the
    // closing one make 15.
    EXPECT_EQ(seen[0].body.size(), 15u);
    // The ñ leaves as the single byte F1; in UTF-8 it would be the two bytes C3 B1.
    EXPECT_EQ(seen[1].body, std::string("a\xF1o\r\n"));
    EXPECT_EQ(seen[0].header("Content-Type"), "text/xml;charset=UTF-8");
    EXPECT_EQ(seen[0].header("Connection"), "Keep-Alive");
    EXPECT_FALSE(seen[0].has("SOAPAction"));
    EXPECT_FALSE(seen[0].has("Authorization"));
    EXPECT_EQ(client.httpRes, 200);
}

// A body past the client's bound stops the request as a failure, whether the server
// announces its length or sends it in chunks; one within the bound comes whole.
TEST_F(HttpsClientTest, ABodyPastTheBoundStopsTheRequestBeforeItIsHeld) {
    const std::string mil(1000, 'x');
    server.answer("/justo", 200, mil);
    server.answer("/largo", 200, mil + "y");
    server.server().Get("/trozos", [&](const httplib::Request&, httplib::Response& r) {
        r.set_chunked_content_provider("application/octet-stream", [&](size_t, httplib::DataSink& sink) {
            return sink.write(mil.data(), 400);  // no end: only the bound stops it
        });
    });
    server.start();
    const struct {
        const char* path;
        qint64 bound;
        bool tooLarge;
    } cases[] = {{"/justo", 1000, false}, {"/largo", 1000, true}, {"/trozos", 1000, true}, {"/largo", 0, false}};
    for (const auto& c : cases) {
        THttpsClient client;
        client.MaxResponseBytes = c.bound;
        client.SocketTimeout = 5000;
        client.Get(server.url(c.path));
        EXPECT_EQ(client.ResponseTooLarge(), c.tooLarge) << c.path << " " << c.bound;
        EXPECT_EQ(client.httpRes, c.tooLarge ? 404 : 200) << c.path << " " << c.bound;
        if (c.bound > 0) {
            EXPECT_LE(client.ResponseBytes().size(), c.bound) << c.path;
        }
    }
}

TEST_F(HttpsClientTest, StreamPostSendsFromTheCurrentPosition) {
    server.answer("/datos", 200, "ok");
    server.start();
    THttpsClient client;
    QBuffer source;
    source.setData("ABC<xml/>");
    source.open(QIODevice::ReadOnly);
    // Skips the three letters ABC, so only the six bytes from the tag onwards may reach the
    // server.
    source.seek(3);

    client.Post(server.url("/datos"), source);

    ASSERT_EQ(server.seen().size(), 1u);
    EXPECT_EQ(server.seen()[0].body, "<xml/>");
}

// A 500 does not turn the answer into an empty text: the body comes back as with a 200, and only
// httpRes tells the two apart.
TEST_F(HttpsClientTest, ErrorStatusIsAnAnswerWithItsBody) {
    server.answer("/falla", 500, "<error>interno</error>");
    server.start();
    THttpsClient client;

    EXPECT_EQ(client.Post(server.url("/falla"), QStringList{"<xml>"}), "<error>interno</error>");
    EXPECT_EQ(client.httpRes, 500);
}

bool biblioteca_cargada(const char* nombre) {
    QFile mapas("/proc/self/maps");
    return mapas.open(QIODevice::ReadOnly) && mapas.readAll().contains(nombre);
}

// libcurl comes with the HTTP module at the first request, not with the program (ctest
// runs each test in a process of its own).
TEST_F(HttpsClientTest, LibcurlLoadsWithTheHttpModuleAtTheFirstRequest) {
    if (zarpel::modulo_http_cargado()) GTEST_SKIP() << "another test of this process sent first";
    EXPECT_FALSE(biblioteca_cargada("libcurl"));
    THttpsClient client;
    EXPECT_FALSE(biblioteca_cargada("libcurl"));
    server.answer("/ok", 200, "bien");
    server.start();
    EXPECT_EQ(client.Post(server.url("/ok"), QStringList{"<xml>"}), "bien");
    EXPECT_TRUE(zarpel::modulo_http_cargado());
    EXPECT_TRUE(biblioteca_cargada("libzarpel_http"));
    EXPECT_TRUE(biblioteca_cargada("libcurl"));
}

// A failed Post returns an empty text and does not touch httpRes, which stays 0 in a new client
// and 200 in one that had an answer before. After a Post, httpRes alone therefore can't show that
// the last request failed.
TEST_F(HttpsClientTest, RefusedConnectionLeavesTheStatusAlone) {
    server.answer("/ok", 200, "bien");
    server.start();
    const QString refused = QStringLiteral("http://127.0.0.1:%1/x").arg(zt::closed_port());

    THttpsClient fresh;
    EXPECT_EQ(fresh.Post(refused, QStringList{"<xml>"}), "");
    EXPECT_EQ(fresh.httpRes, 0);

    THttpsClient used;
    used.Post(server.url("/ok"), QStringList{"<xml>"});
    EXPECT_EQ(used.Post(refused, QStringList{"<xml>"}), "");
    EXPECT_EQ(used.httpRes, 200);
    // An empty address behaves as a refused connection does: empty text, old status kept.
    EXPECT_EQ(used.Post(QString(), QStringList{"<xml>"}), "");
    EXPECT_EQ(used.httpRes, 200);

    // Only the GET forms report a failure, as 404.
    EXPECT_EQ(used.Get(refused), "");
    EXPECT_EQ(used.httpRes, 404);
}

TEST_F(HttpsClientTest, CookiesGoBackToTheServerOnlyFromTheSameClient) {
    server.server().Post("/entrar", [&](const httplib::Request& req, httplib::Response& res) {
        // This handler is written by hand to set the cookie, so it has to record the request
        // itself; otherwise the count of three below would not hold.
        server.record(req);
        res.set_header("Set-Cookie", "sesion=abc123; Path=/");
        res.set_content("hola", "text/plain");
    });
    server.answer("/despues", 200, "ok");
    server.start();

    THttpsClient client;
    client.Post(server.url("/entrar"), QStringList{"a"});
    client.Post(server.url("/despues"), QStringList{"b"});
    THttpsClient other;
    other.Post(server.url("/despues"), QStringList{"c"});

    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 3u);
    // Only the name and value go back; the Path attribute is for the client's own use. The cookie
    // lives in the client object, so the second client sends none.
    EXPECT_EQ(seen[1].header("Cookie"), "sesion=abc123");
    EXPECT_FALSE(seen[2].has("Cookie"));
}

TEST_F(HttpsClientTest, CallerHeadersFollowTheTransportHeaders) {
    server.answer("/soap", 200, "ok");
    server.start();
    THttpsClient client;
    client.SoapAction = "urn:Execute";
    client.Authorization = "Bearer xyz";
    client.Headers() << "X-Uno: 1" << "X-Dos: 2";

    client.Post(server.url("/soap"), QString("<a/>"));

    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    // The client adds the double quotes round the SOAP action; the caller sets it without them.
    EXPECT_EQ(seen[0].header("SOAPAction"), "\"urn:Execute\"");
    EXPECT_EQ(seen[0].header("Authorization"), "Bearer xyz");
    EXPECT_EQ(seen[0].header("X-Uno"), "1");
    EXPECT_EQ(seen[0].header("X-Dos"), "2");
    // The single text form sends the body as it is, with no line end added, unlike the list form.
    EXPECT_EQ(seen[0].body, "<a/>");
}

TEST_F(HttpsClientTest, PutAndGetCarryTheirMethods) {
    server.answer("/recurso", 200, "contenido");
    server.start();
    THttpsClient client;
    client.Put(server.url("/recurso"), QStringList{"x"});
    QBuffer copy;
    EXPECT_EQ(client.Get(server.url("/recurso"), copy), "contenido");
    // The text is both returned and copied to the caller's buffer, which is left at position 0,
    // ready to be read from the start.
    EXPECT_EQ(copy.pos(), 0);
    EXPECT_EQ(copy.data(), "contenido");
    QIODevice* stream = client.GetStream(server.url("/recurso"));
    EXPECT_EQ(stream->readAll(), "contenido");

    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].method, "PUT");
    EXPECT_EQ(seen[0].body, "x\r\n");
    EXPECT_EQ(seen[1].method, "GET");
}

TEST_F(HttpsClientTest, MultipartUploadHasTheFieldThenTheFile) {
    struct Part {
        std::string name, filename, contentType, content;
    };
    // The handler runs on a thread of the server, so what it gathers is written and read under
    // this lock.
    std::mutex lock;
    std::vector<Part> parts;
    std::string contentType;
    server.server().Post("/subir", [&](const httplib::Request& req, httplib::Response& res,
                                       const httplib::ContentReader& reader) {
        std::lock_guard guard(lock);
        contentType = req.get_header_value("Content-Type");
        // The first callback runs once as each part begins, the second for each piece of its
        // content. A part may come in several pieces, hence the append to the last one.
        reader(
            [&](const httplib::MultipartFormData& f) {
                parts.push_back({f.name, f.filename, f.content_type, {}});
                return true;
            },
            [&](const char* data, size_t n) {
                parts.back().content.append(data, n);
                return true;
            });
        res.set_content("recibido", "text/plain");
    });
    server.start();
    // The length is explicit because the content holds a zero byte, at which a plain C string
    // would end: 6 bytes up to FF and 8 of text make 14.
    const QByteArray content("PK\x03\x04\x00\xFF binario", 14);
    auto stream = std::make_unique<QBuffer>();
    stream->setData(content);
    stream->open(QIODevice::ReadOnly);

    THttpsClient client;
    EXPECT_EQ(client.PostFile(server.url("/subir"), std::move(stream), "VIAJES.xml"), "recibido");

    std::lock_guard guard(lock);
    // A match at position 0 is a prefix test; the boundary that follows is not fixed by the test.
    EXPECT_EQ(contentType.rfind("multipart/form-data; boundary=", 0), 0u) << contentType;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, "upload");
    EXPECT_EQ(parts[0].filename, "");
    EXPECT_EQ(parts[0].content, "Upload");
    EXPECT_EQ(parts[1].name, "userfile");
    EXPECT_EQ(parts[1].filename, "VIAJES.xml");
    EXPECT_EQ(parts[1].contentType, "application/octet-stream");
    EXPECT_EQ(parts[1].content, content.toStdString());
}

TEST_F(HttpsClientTest, ServerThatNeverAnswersEndsAfterTheSocketTimeout) {
    zt::SilentListener silent;
    THttpsClient client;
    client.SocketTimeout = 300;

    EXPECT_EQ(client.Post(silent.url("/relay"), QStringList{"<xml>"}), "");
    EXPECT_EQ(client.httpRes, 0);
}

// A byte every 100 ms never leaves the socket silent for the 1000 ms of SocketTimeout, so it is
// the 1500 ms of RequestTimeout that ends the request. What had arrived is still returned, and
// httpRes staying 0 is the sign that the answer was not complete.
TEST_F(HttpsClientTest, AnswerThatOnlyTricklesIsCutByTheOverallBound) {
    server.server().Post("/goteo", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return sink.write("x", 1);
        });
    });
    server.start();
    THttpsClient client;
    client.SocketTimeout = 1000;
    client.RequestTimeout = 1500;

    const QString body = client.Post(server.url("/goteo"), QStringList{"<xml>"});

    EXPECT_FALSE(body.isEmpty());
    // Compares with a run of x of the same length, so the number of bytes received may vary but
    // nothing else may be mixed in.
    EXPECT_EQ(body, QString(body.size(), 'x'));
    EXPECT_EQ(client.httpRes, 0);
}

// Every request waits through util's wait runner, which the program installs: off the
// caller's thread, with the step named, and stopped when the operator cancels one that
// may be given up.
class EsperaTest : public HttpsClientTest {
protected:
    // The route sends one byte every 100 ms and never finishes by itself, so a request to it ends
    // only by a time bound or a cancel.
    void SetUp() override {
        server.server().Post("/goteo", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                return sink.write("x", 1);
            });
        });
        server.start();
        // The runner the tests install: the work on a thread of its own, cancelled after
        // `cancelAfterMs` (never when negative).
        zarpel::instalo_corredor({[this](const zarpel::Espera& e, const zarpel::Trabajo& trabajo) {
                                      // Keeps a copy of each wait asked for, so the tests can
                                      // check its step, its bound and whether it may be cancelled.
                                      asked.push_back(e);
                                      zarpel::Cancelado cancelado{false};
                                      std::thread obrero([&] { trabajo(cancelado); });
                                      if (cancelAfterMs >= 0) {
                                          // Sleeps the whole time even if the work ends sooner, so
                                          // cancelAfterMs is also the least a wait takes.
                                          std::this_thread::sleep_for(std::chrono::milliseconds(cancelAfterMs));
                                          cancelado = true;
                                      }
                                      // The thread uses the work and the cancel flag by reference,
                                      // so it must end before this function returns and the flag
                                      // goes.
                                      obrero.join();
                                  },
                                  {}});
    }
    // The installed runner holds a pointer to this fixture, so it is taken out before the fixture
    // is destroyed.
    void TearDown() override { zarpel::instalo_corredor({}); }
    std::vector<zarpel::Espera> asked;
    int cancelAfterMs = -1;
};

// With no RequestTimeout, SocketTimeout bounds the whole request, not just each silence: bytes
// keep coming every 100 ms, yet the request ends after about 1000 ms, and the check leaves a
// margin up to 2500. The wait also shows the defaults: a step that names the host, and no
// cancelling.
TEST_F(EsperaTest, ATrickleEndsAtTheSocketTimeoutWhenNoWholeBoundIsGiven) {
    THttpsClient client;
    client.SocketTimeout = 1000;
    QElapsedTimer reloj;
    reloj.start();
    client.Post(server.url("/goteo"), QStringList{"<xml>"});
    EXPECT_LT(reloj.elapsed(), 2500);
    EXPECT_EQ(client.httpRes, 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].paso, "Esperando respuesta de 127.0.0.1");
    EXPECT_EQ(asked[0].limiteMs, 1000);
    EXPECT_FALSE(asked[0].cancelable);
}

// The runner raises the cancel flag at 300 ms in both rounds. The cancelable request stops soon
// after; the other ignores the flag and runs on to its 4000 ms bound. The limit of 2500 lies
// between the two, so the time shows which one happened.
TEST_F(EsperaTest, OnlyACancelableRequestStopsWhenTheOperatorCancels) {
    cancelAfterMs = 300;
    for (const bool cancelable : {true, false}) {
        SCOPED_TRACE(cancelable ? "cancelable" : "not cancelable");
        THttpsClient client;
        client.SocketTimeout = 4000;
        client.Paso = "Descargando DUA 000123/2026";
        client.Cancelable = cancelable;
        QElapsedTimer reloj;
        reloj.start();
        client.Post(server.url("/goteo"), QStringList{"<xml>"});
        // Comparing the two booleans checks both directions: the cancelable request must be quick
        // and the other one must not.
        EXPECT_EQ(reloj.elapsed() < 2500, cancelable) << reloj.elapsed();
        EXPECT_EQ(client.Cancelado(), cancelable);
        EXPECT_EQ(client.httpRes, 0);
        EXPECT_EQ(asked.back().paso, "Descargando DUA 000123/2026");
    }
}

}  // namespace

namespace {

zt::RawAnswer duaAnswer(const zt::RawRequest&) { return {200, "text/xml", "<xml>dua</xml>"}; }

// Builds a new open stream for each call, because PostFile takes ownership of the one it is given.
std::unique_ptr<QIODevice> zipStream() {
    auto stream = std::make_unique<QBuffer>();
    stream->setData("PK\x03\x04 viaje");
    stream->open(QIODevice::ReadOnly);
    return stream;
}

// The relay reads the trip and closes the connection without an answer, on the
// connection that a query to the same host kept open. The library would take the
// silence for a connection that died while idle and send the trip again on a new one.
TEST(TransportOnce, AnUploadWhoseAnswerIsLostGoesOutOnceAndAnswersNothing) {
    // With 0, even the first upload is dropped without an answer.
    zt::DroppingRelay relay(duaAnswer, zt::DroppingRelay::uploadsAfter(0));
    THttpsClient client;
    client.QueriesOnly = true;  // as the DUA download's queries
    ASSERT_EQ(client.Post(relay.url() + "/ws/wszarpeldua.exe/datosdua", QStringList{"<xml>"}), "<xml>dua</xml>");
    ASSERT_EQ(client.Post(relay.url() + "/ws/wszarpeldua.exe/datosdua", QStringList{"<xml>"}), "<xml>dua</xml>");
    // The case depends on this: the upload must find a kept connection, or there would be no idle
    // one to blame for the silence.
    ASSERT_EQ(relay.connections(), 1);  // the queries kept their connection

    EXPECT_EQ(client.PostFile(relay.url() + "/soap/asviajes.exe", zipStream(), "VIAJES.xml"), "");
    EXPECT_EQ(client.httpRes, 200);  // no answer: the status of the last one stays
    ASSERT_EQ(relay.uploads().size(), 1u);
    EXPECT_NE(relay.uploads()[0].body.find("PK\x03\x04 viaje"), std::string::npos);

    // The next query still gets its answer.
    EXPECT_EQ(client.Post(relay.url() + "/ws/wszarpeldua.exe/datosdua", QStringList{"<xml>"}), "<xml>dua</xml>");
    // Still one: the query that followed did not bring the lost upload back.
    EXPECT_EQ(relay.uploads().size(), 1u);
}

// Any request with a body that is not declared a query counts as one that must not
// go out twice: each goes on a connection of its own, closed after it.
TEST(TransportOnce, ABodyThatIsNotAQueryIsSentOnceOnAConnectionOfItsOwn) {
    // One entry for each way to send a body. In each case the same call is made twice on one
    // client, first answered and then dropped.
    const struct {
        const char* what;
        std::function<QString(THttpsClient&, const QString&)> send;
    } cases[] = {
        {"upload", [](THttpsClient& c, const QString& url) { return c.PostFile(url, zipStream(), "VIAJES.xml"); }},
        {"lines", [](THttpsClient& c, const QString& url) { return c.Post(url, QStringList{"<Viaje/>"}); }},
        {"text", [](THttpsClient& c, const QString& url) { return c.Post(url, QString("<Viaje/>")); }},
        {"stream",
         [](THttpsClient& c, const QString& url) {
             QBuffer b;
             b.setData("<Viaje/>");
             b.open(QIODevice::ReadOnly);
             return c.Post(url, b);
         }},
        {"upload of a query client",
         [](THttpsClient& c, const QString& url) {
             // Declaring the client as queries only does not cover PostFile: an upload still goes
             // out once, on its own connection.
             c.QueriesOnly = true;
             return c.PostFile(url, zipStream(), "VIAJES.xml");
         }},
    };
    for (const auto& c : cases) {
        // The first one is answered, the second is not.
        zt::DroppingRelay relay(duaAnswer, zt::DroppingRelay::uploadsAfter(1));
        THttpsClient client;
        EXPECT_EQ(c.send(client, relay.url() + "/soap/asviajes.exe"), "<xml>dua</xml>") << c.what;
        EXPECT_EQ(client.Get(relay.url() + "/ws/consulta"), "<xml>dua</xml>") << c.what;
        // One connection for the body and one for the Get after it. A count of 1 would mean that
        // the Get reused the first, and so that the body had left it open.
        EXPECT_EQ(relay.connections(), 2) << c.what << ": the request kept its connection";

        EXPECT_EQ(c.send(client, relay.url() + "/soap/asviajes.exe"), "") << c.what;
        EXPECT_EQ(client.httpRes, 200) << c.what;
        // One answered and one dropped; a silent resend would make it 3.
        EXPECT_EQ(relay.uploads().size(), 2u) << c.what;
    }
}

}  // namespace
