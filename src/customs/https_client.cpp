/*
 * Turns each GET, POST, PUT or upload into one request for the session and blocks the caller until
 * it ends. The public methods differ in how they make the body and in whether the request may be
 * repeated; they all meet in send(), which builds headers and settings afresh, runs the exchange
 * and stores its outcome. That outcome (response buffer, flags, envio_) describes the last request
 * alone, so it must be read before the next call.
 */
#include "https_client.h"

#include "codepage.h"
#include "curl_session.h"
#include "espera.h"
#include "motivo_intercambio.h"
#include "settings.h"

#include <QElapsedTimer>
#include <QUrl>

#include <atomic>
#include <stdexcept>

namespace {

const QByteArray kXmlContentType = "text/xml;charset=UTF-8";

std::atomic<int> g_esperaDePrueba{0};

// A private relay may use its own certificate authority, named by this setting.
QString extraCaFileSetting() { return leo_registro_texto(QStringLiteral("HTTPSCAFILE")).trimmed(); }

}  // namespace

// The extra authority is read once per client, so a changed setting reaches only clients built
// later; the proxy can be reread through seteo_proxy().
THttpsClient::THttpsClient()
    : Ss(std::make_unique<QBuffer>()), session(std::make_unique<zarpel::CurlSession>()) {
    settings.extraCaFile = extraCaFileSetting();
    seteo_proxy();
}

// Defined here because the header only declares CurlSession, and unique_ptr needs the whole type
// to delete it.
THttpsClient::~THttpsClient() = default;

void THttpsClient::acorto_esperas_para_prueba(int ms) { g_esperaDePrueba = ms; }

void THttpsClient::seteo_proxy() {
    settings.proxy = zarpel::leo_proxy();
}

// Lays the public fields over a copy of the stored settings, so a field changed between two
// requests counts from the next one. With RequestTimeout 0 and SocketTimeout 60000 both limits are
// 60000 ms; a test value of 50 makes both 50.
zarpel::TransportSettings THttpsClient::CurrentSettings() const {
    zarpel::TransportSettings s = settings;
    s.socketTimeoutMs = SocketTimeout;
    s.requestTimeoutMs = RequestTimeout > 0 ? RequestTimeout : SocketTimeout;
    if (const int prueba = g_esperaDePrueba.load(); prueba > 0) s.socketTimeoutMs = s.requestTimeoutMs = prueba;
    s.userAgent = UserAgent;
    s.maxBodyBytes = MaxResponseBytes;
    return s;
}

// SoapAction holds the bare value, as the quotes are added here. Entries of FHeaders are whole
// "Name: value" lines; they are added to the others, replace none, and stay for later requests.
QList<QByteArray> THttpsClient::HeaderLines(const QByteArray& contentType) const {
    QList<QByteArray> lines{"Connection: Keep-Alive"};
    if (!contentType.isEmpty()) lines << "Content-Type: " + contentType;
    if (!SoapAction.isEmpty()) lines << "SOAPAction: \"" + SoapAction.toUtf8() + "\"";
    if (!Authorization.isEmpty()) lines << "Authorization: " + Authorization.toUtf8();
    for (const QString& h : FHeaders) lines << h.toUtf8();
    return lines;
}

// The server a failure is about, as host:port: the proxy when the connection to it
// failed, else the request's own host. A URL's user and password never show.
QString THttpsClient::DireccionDe(const QString& url, const zarpel::EnvioHttp& envio) const {
    const bool conectando = !envio.enviado() && envio.causa != zarpel::CausaEnvio::RechazadoAntesDelCuerpo &&
                            envio.causa != zarpel::CausaEnvio::SinDireccion;
    if (settings.proxy.enabled && conectando) {
        const QString host = settings.proxy.host.contains("://") ? QUrl(settings.proxy.host).host() : settings.proxy.host;
        return settings.proxy.port > 0 ? host + ':' + QString::number(settings.proxy.port) : host;
    }
    const QUrl u(url);
    if (u.host().isEmpty()) return {};
    const int porDefecto = u.scheme() == QLatin1String("https") ? 443 : 80;
    return u.host() + ':' + QString::number(u.port(porDefecto));
}

QString THttpsClient::send(zarpel::HttpRequest request, const QByteArray& contentType) {
    // QBuffer refuses setData() while open, so it is closed first.
    Ss->close();
    Ss->setData(QByteArray());
    request.headers = HeaderLines(contentType);
    QByteArray received;
    const zarpel::TransportSettings s = CurrentSettings();
    const QString paso = Paso.isEmpty() ? "Esperando respuesta de " + QUrl(request.url).host() : Paso;
    zarpel::Intercambio hecho;
    cancelado_ = false;
    QElapsedTimer reloj;
    reloj.start();
    // The lambda fills locals by reference, and they are read right below: espero() must not
    // return before it has ended.
    zarpel::espero(zarpel::Espera{paso, s.requestTimeoutMs, Cancelable, SinCancelar},
                   [&](const zarpel::Cancelado& cancelado) {
                       hecho = session->perform(request, s, received, Cancelable ? &cancelado : nullptr);
                       cancelado_ = Cancelable && cancelado.load();
                   });
    // A status exists for any finished exchange, so an HTTP 500 counts as completed although
    // envio_ then says ErrorHttp.
    completed = hecho.status.has_value();
    demasiadoGrande_ = session->bodyTooLarge();
    if (completed) httpRes = static_cast<qint32>(*hecho.status);
    Ss->setData(received);
    Ss->open(QIODevice::ReadOnly);
    const QString body = zarpel::from_ansi(received);
    // This assignment overwrites the whole record, so it precedes the fields the transport leaves
    // open; DireccionDe() needs its state and cause.
    envio_ = hecho.envio;
    envio_.segundos = reloj.elapsed() / 1000.0;
    envio_.direccion = DireccionDe(request.url, envio_);
    envio_.primeraLinea = zarpel::primera_linea(body);
    zarpel::registro_intercambio(request.url, envio_, received.size());
    return body;
}

QString THttpsClient::SendBody(const QByteArray& method, const QString& url, const QByteArray& body) {
    zarpel::HttpRequest r;
    r.method = method;
    r.url = url;
    r.body = body;
    // PUT gets no special treatment: without QueriesOnly it also takes a connection of its own.
    r.repeatable = QueriesOnly;
    return send(std::move(r), kXmlContentType);
}

QString THttpsClient::SendQuery(const QString& url) {
    zarpel::HttpRequest r;
    r.url = url;
    r.repeatable = true;
    return send(std::move(r), kXmlContentType);
}

QString THttpsClient::Post(const QString& AUrl, QIODevice& ASource) { return SendBody("POST", AUrl, ASource.readAll()); }

QString THttpsClient::Post(const QString& AUrl, const QStringList& ASource) {
    return SendBody("POST", AUrl, zarpel::ansi_lines(ASource));
}

QString THttpsClient::Post(const QString& AUrl, const QString& Source) {
    return SendBody("POST", AUrl, zarpel::to_ansi(Source));
}

QString THttpsClient::Post(TOAuth2AuthorizationServer* oauth2) {
    if (!oauth2) throw std::invalid_argument("OAuth2 no puede ser null");
    return SendBody("POST", oauth2->getTokenUri(), oauth2->toStream());
}

QString THttpsClient::PostFile(const QString& AUrl, std::unique_ptr<QIODevice> ASource, const QString& FileName) {
    zarpel::HttpRequest r;
    r.method = "POST";
    r.url = AUrl;
    // The content is read whole into memory, which lets the stream go before sending; a null
    // stream uploads an empty file.
    r.upload = zarpel::UploadFile{QStringLiteral("userfile"), FileName, ASource ? ASource->readAll() : QByteArray()};
    r.repeatable = false;  // a trip sent twice is two trips at customs
    ASource.reset();
    // The multipart type, with its boundary, is set by the upload itself.
    return send(std::move(r), QByteArray());
}

QString THttpsClient::Put(const QString& AUrl, QIODevice& ASource) { return SendBody("PUT", AUrl, ASource.readAll()); }

QString THttpsClient::Put(const QString& AUrl, const QStringList& ASource) {
    return SendBody("PUT", AUrl, zarpel::ansi_lines(ASource));
}

QString THttpsClient::Put(const QString& AUrl, const QString& Source) {
    return SendBody("PUT", AUrl, zarpel::to_ansi(Source));
}

QString THttpsClient::Get(const QString& AUrl) {
    const QString body = SendQuery(AUrl);
    // Stands for no answer at all; a server's own 500 stays 500. Answered() tells this 404 from a
    // real one.
    if (!completed) httpRes = 404;
    return body;
}

QString THttpsClient::Get(const QString& AUrl, QBuffer& Ms) {
    const QString body = Get(AUrl);
    Ms.close();
    // Copies the raw bytes, not the decoded text that is returned.
    Ms.setData(ResponseBytes());
    Ms.open(QIODevice::ReadWrite);
    Ms.seek(0);
    return body;
}

// The client keeps ownership: the pointer dies at the next GetStream() or with the client, and any
// other request refills the same buffer.
QIODevice* THttpsClient::GetStream(const QString& AUrl) {
    Ss = std::make_unique<QBuffer>();
    Get(AUrl);
    Ss->seek(0);
    return Ss.get();
}

void THttpsClient::SetDnaPass() {
    const QString user = leo_ini(QStringLiteral("RARUVO.INI"), QStringLiteral("CONFIG"), QStringLiteral("USER"));
    const QString pass = leo_ini(QStringLiteral("RARUVO.INI"), QStringLiteral("CONFIG"), QStringLiteral("PASS"));
    // Kept in the stored settings, so every later request of this client carries them.
    settings.serverCredentials = zarpel::ServerCredentials{user, pass};
}
