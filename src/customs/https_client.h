#pragma once
// The only HTTP client of the workstation. Every request is synchronous and
// never raises: a failure shows as an empty or partial body and an unchanged
// httpRes. Bodies go out and come back in the ANSI code page. Each object has
// its own cookies, which it sends back to the servers that set them.
#include "envio_http.h"
#include "http_request.h"
#include "oauth2_authorization_server.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>

namespace zarpel {
class CurlSession;
}

class THttpsClient {
public:
    // Reads the proxy and the extra certificate authority from the settings.
    THttpsClient();
    ~THttpsClient();
    THttpsClient(const THttpsClient&) = delete;
    THttpsClient& operator=(const THttpsClient&) = delete;

    // Rereads "Software\Velmora\Proxy"; an empty HOST means a direct connection.
    void seteo_proxy();

    // POST of the stream's content from its current position.
    QString Post(const QString& AUrl, QIODevice& ASource);
    // POST of the lines, each followed by CR LF.
    QString Post(const QString& AUrl, const QStringList& ASource);
    QString Post(const QString& AUrl, const QString& Source);
    // POST of the server's token request; a null server throws std::invalid_argument.
    QString Post(TOAuth2AuthorizationServer* oauth2);
    // Multipart upload: the field upload=Upload, then the file part "userfile".
    // The stream is the transport's from here on and is released after the request.
    QString PostFile(const QString& AUrl, std::unique_ptr<QIODevice> ASource, const QString& FileName);

    QString Put(const QString& AUrl, QIODevice& ASource);
    QString Put(const QString& AUrl, const QStringList& ASource);
    QString Put(const QString& AUrl, const QString& Source);

    // GET; a failed request sets httpRes to 404.
    QString Get(const QString& AUrl);
    // GET that also copies the body into Ms (emptied first, left at its start).
    QString Get(const QString& AUrl, QBuffer& Ms);
    // GET into a new response buffer, which replaces the old one and is returned at its start.
    QIODevice* GetStream(const QString& AUrl);

    // Offers the customs user and password of RARUVO.INI when a server asks for authentication.
    void SetDnaPass();

    QStringList& Headers() { return FHeaders; }
    // The raw bytes of the last response body.
    QByteArray ResponseBytes() const { return Ss->data(); }
    // Whether a proxy is in use (the settings themselves stay inside the client).
    bool ProxyEnabled() const { return settings.proxy.enabled; }

    qint32 httpRes = 0;
    QString SoapAction;
    QString Authorization;
    QString UserAgent;
    int SocketTimeout = 60000;  // ms: silence while an answer comes (connecting: at most 10 s)
    int RequestTimeout = 0;     // ms for the whole request; 0: SocketTimeout, so a trickle ends like silence
    // What the operator reads while the request waits (util/espera.h); every request waits
    // off the window's thread. Only a request that may be given up is Cancelable; one that
    // cannot says why in SinCancelar.
    QString Paso;
    bool Cancelable = false;
    QString SinCancelar;
    // How far the last request got: whether its body left, whether a readable
    // answer came, and why not, with the address and the seconds waited.
    const zarpel::EnvioHttp& Envio() const { return envio_; }
    // Whether the operator gave up the last request.
    bool Cancelado() const { return cancelado_; }
    // The most a response body may hold (0: no bound). A longer one stops the request
    // as a failure before it takes the memory, and ResponseTooLarge() says so.
    qint64 MaxResponseBytes = 0;
    bool ResponseTooLarge() const { return demasiadoGrande_; }
    // Whether the last request got an answer at all (httpRes is then the server's status).
    bool Answered() const { return completed; }

    // Tests only: every time-out of every client becomes `ms` (0 puts them back).
    static void acorto_esperas_para_prueba(int ms);
    // Whether the POST and PUT requests of this client only ask for data, so that they may
    // ride a connection kept from an earlier request. Otherwise each goes out once per
    // call, on a connection of its own: when that connection drops before the answer, the
    // call answers nothing (the request may have arrived). GET is always a query and an
    // upload (PostFile) never is.
    bool QueriesOnly = false;

private:
    QString send(zarpel::HttpRequest request, const QByteArray& contentType);
    QString SendBody(const QByteArray& method, const QString& url, const QByteArray& body);
    QString SendQuery(const QString& url);
    QList<QByteArray> HeaderLines(const QByteArray& contentType) const;
    zarpel::TransportSettings CurrentSettings() const;
    QString DireccionDe(const QString& url, const zarpel::EnvioHttp& envio) const;

    QStringList FHeaders;
    std::unique_ptr<QBuffer> Ss;
    bool completed = false;  // whether the last request got an answer
    bool cancelado_ = false;
    bool demasiadoGrande_ = false;
    zarpel::EnvioHttp envio_;
    std::unique_ptr<zarpel::CurlSession> session;
    zarpel::TransportSettings settings;
};
