// How far an upload got, told by the transport from a loopback fault of each kind:
// the trip never left, it left and no readable answer came, or it was answered.
#include "closed_port.h"
#include "dropping_relay.h"
#include "envio_http.h"
#include "https_client.h"
#include "loopback_server.h"
#include "respuesta_dna.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using zarpel::CausaEnvio;
using zarpel::EstadoEnvio;

std::unique_ptr<QIODevice> trip(qsizetype bytes = 200) {
    auto stream = std::make_unique<QBuffer>();
    stream->setData(QByteArray("PK\x03\x04") + QByteArray(bytes, 'v'));
    stream->open(QIODevice::ReadOnly);
    return stream;
}

int listeningSocket(int backlog) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, backlog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("no loopback port");
    return fd;
}

int portOf(int fd) {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    (void)::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    return fd;
}

// A host whose queue of connections is full and never accepted: a new connection
// is left unanswered, as a host that drops it on the way.
class FullQueue {
public:
    FullQueue() : fd_(listeningSocket(0)) {
        for (int i = 0; i < 3; ++i) fillers_.push_back(connectTo(portOf(fd_)));
        ::usleep(100 * 1000);
    }
    ~FullQueue() {
        for (int f : fillers_) ::close(f);
        ::close(fd_);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/soap/asviajes.exe").arg(portOf(fd_)); }

private:
    int fd_;
    std::vector<int> fillers_;
};

// A host that reads the request's headers, answers 503 at once and closes, before
// the body has been taken.
class RefusesBeforeBody {
public:
    RefusesBeforeBody() : fd_(listeningSocket(4)) {
        thread_ = std::thread([this] {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0) return;
            const int c = ::accept(fd_, nullptr, nullptr);
            std::string head;
            char buf[256];
            while (head.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(c, buf, 1, 0);
                if (n <= 0) break;
                head.append(buf, static_cast<size_t>(n));
            }
            const std::string answer = "HTTP/1.1 503 Ocupado\r\nContent-Length: 7\r\nConnection: close\r\n\r\nOcupado";
            (void)!::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::shutdown(c, SHUT_WR);
            ::usleep(300 * 1000);
            ::close(c);
        });
    }
    ~RefusesBeforeBody() {
        thread_.join();
        ::close(fd_);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/soap/asviajes.exe").arg(portOf(fd_)); }

private:
    int fd_;
    std::thread thread_;
};

zt::RawAnswer dae(const zt::RawRequest&) {
    return {200, "text/xml", "<DAERespuesta><Respuestas/></DAERespuesta>"};
}

struct Caso {
    const char* falla;
    EstadoEnvio estado;
    CausaEnvio causa;
    int status;  // -1: whichever came
};

void expectCase(THttpsClient& client, const QString& url, const Caso& c, qsizetype bytes = 200) {
    SCOPED_TRACE(c.falla);
    const QString body = client.PostFile(url, trip(bytes), "VIAJES.xml");
    zarpel::EnvioHttp envio = client.Envio();
    if (envio.respondido() && !zarpel::leo_respuesta_dna(body).leida) envio = zarpel::sin_respuesta_legible(envio);
    EXPECT_EQ(envio.estado, c.estado) << zarpel::texto_causa(envio).toStdString();
    EXPECT_EQ(envio.causa, c.causa) << zarpel::texto_causa(envio).toStdString();
    if (c.status >= 0) {
        EXPECT_EQ(envio.status, c.status);
    }
    EXPECT_FALSE(zarpel::palabras_causa(envio).isEmpty());
}

class EnvioHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        client.SocketTimeout = 600;
        server.answer("/soap/asviajes.exe", 200, "<DAERespuesta><Respuestas/></DAERespuesta>");
        server.answer("/soap/error.exe", 500, "Internal error\n<html>trace</html>");
        server.answer("/soap/basura.exe", 200, "\n  %PDF-1.4 basura  \n");
        server.start();
    }
    zt::TestEnv env;
    ct::LoopbackServer server;
    THttpsClient client;
};

// The five ways a trip does not leave: nothing reached the relay, or it cut the
// request before the body was whole.
TEST_F(EnvioHttpTest, ATripThatNeverReachedTheRelayIsNotSent) {
    const int closed = zt::closed_port();
    expectCase(client, QStringLiteral("http://127.0.0.1:%1/soap/asviajes.exe").arg(closed),
               {"closed port", EstadoEnvio::NoEnviado, CausaEnvio::ConexionRechazada, 0});
    EXPECT_EQ(client.Envio().direccion, QStringLiteral("127.0.0.1:%1").arg(closed));
    EXPECT_EQ(zarpel::texto_causa(client.Envio()), QStringLiteral("127.0.0.1:%1: conexion rechazada").arg(closed));

    expectCase(client, "http://zarpel-relay-inexistente.invalid:8642/soap/asviajes.exe",
               {"unknown host", EstadoEnvio::NoEnviado, CausaEnvio::NombreNoResuelto, 0});
    EXPECT_EQ(client.Envio().direccion, "zarpel-relay-inexistente.invalid:8642");

    {
        FullQueue full;
        expectCase(client, full.url(), {"connection never taken", EstadoEnvio::NoEnviado, CausaEnvio::TiempoConectando, 0});
        EXPECT_GE(client.Envio().segundos, 0.5);
    }
    expectCase(client, server.url("/soap/asviajes.exe", "https"),
               {"TLS refused", EstadoEnvio::NoEnviado, CausaEnvio::TlsRechazado, 0});
    {
        RefusesBeforeBody refuses;
        // A body the socket's buffers cannot hold: it is still being written when the host cuts.
        expectCase(client, refuses.url(),
                   {"refused before the body", EstadoEnvio::NoEnviado, CausaEnvio::RechazadoAntesDelCuerpo, -1},
                   qsizetype(16) << 20);
    }
    expectCase(client, QString(), {"no address", EstadoEnvio::NoEnviado, CausaEnvio::SinDireccion, 0});
}

// Once the body went out customs may hold the trip, whatever came back.
TEST_F(EnvioHttpTest, ATripWhoseBodyLeftWithoutAReadableAnswerIsSentWithoutAnswer) {
    {
        zt::SilentListener silent;
        expectCase(client, silent.url("/soap/asviajes.exe"),
                   {"silent after the upload", EstadoEnvio::EnviadoSinRespuesta, CausaEnvio::SinRespuestaEnPlazo, 0});
    }
    {
        zt::DroppingRelay relay(dae, zt::DroppingRelay::uploadsAfter(0));
        expectCase(client, relay.url() + "/soap/asviajes.exe",
                   {"answer dropped after acceptance", EstadoEnvio::EnviadoSinRespuesta, CausaEnvio::ConexionCortada, 0});
        EXPECT_EQ(relay.uploads().size(), 1u);
    }
    expectCase(client, server.url("/soap/error.exe"),
               {"500", EstadoEnvio::EnviadoSinRespuesta, CausaEnvio::ErrorHttp, 500});
    EXPECT_EQ(client.Envio().primeraLinea, "Internal error");
    EXPECT_EQ(zarpel::palabras_causa(client.Envio()), "respondio HTTP 500: Internal error");

    expectCase(client, server.url("/soap/basura.exe"),
               {"garbage", EstadoEnvio::EnviadoSinRespuesta, CausaEnvio::RespuestaIlegible, 200});
    EXPECT_EQ(client.Envio().primeraLinea, "%PDF-1.4 basura");
}

TEST_F(EnvioHttpTest, ARelayAnswerIsAnswered) {
    expectCase(client, server.url("/soap/asviajes.exe"), {"answered", EstadoEnvio::Respondido, CausaEnvio::Ninguna, 200});
    EXPECT_EQ(client.Envio().direccion, QStringLiteral("127.0.0.1:%1").arg(server.port()));
    EXPECT_GE(client.Envio().segundos, 0.0);
}

// The address the operator reads never carries what the URL holds before the host.
TEST(EnvioHttp, TheAddressLeavesTheCredentialsOut) {
    zt::TestEnv env;
    THttpsClient client;
    const int closed = zt::closed_port();
    client.PostFile(QStringLiteral("http://usuario:secreto@127.0.0.1:%1/soap/asviajes.exe").arg(closed), trip(),
                    "VIAJES.xml");
    EXPECT_EQ(client.Envio().direccion, QStringLiteral("127.0.0.1:%1").arg(closed));
    EXPECT_FALSE(zarpel::texto_causa(client.Envio()).contains("secreto"));
}

TEST(PrimeraLinea, TakesTheFirstNonBlankLineShortened) {
    EXPECT_EQ(zarpel::primera_linea(""), "");
    EXPECT_EQ(zarpel::primera_linea("\r\n  \r\n  uno  dos \r\ntres"), "uno dos");
    const QString larga = zarpel::primera_linea(QString(300, 'x'));
    EXPECT_EQ(larga.size(), 120);
    EXPECT_TRUE(larga.endsWith("..."));
}

}  // namespace
