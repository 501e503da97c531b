// The HTTP module (libzarpel_http.so): the customs layer's requests over libcurl. The
// programs load it at their first request (curl_session.h), so that libcurl and the
// libraries it pulls in (TLS, Kerberos, LDAP, SSH...) do not slow the window's start.
#include "sesion_http.h"

#include "c_ptr.h"
#include "envio_curl.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <mutex>

namespace zarpel {

// Where a response body goes, and how much of it may come: past the bound the transfer
// stops, before the memory is taken, however the server sends it (with or without a
// length, chunked, compressed).
struct BodySink {
    QByteArray* bytes = nullptr;
    qint64 limit = 0;  // 0: no bound
    bool exceeded = false;
};

namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A host that does not take the connection fails within this, whatever the answer's time-out.
constexpr long kConnectTimeoutMs = 10000;

int stopWhenCancelled(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(cancelled)->load() ? 1 : 0;
}

size_t appendToSink(char* data, size_t size, size_t count, void* userdata) {
    auto* sink = static_cast<BodySink*>(userdata);
    const size_t n = size * count;
    if (sink->limit > 0 && sink->bytes->size() + qint64(n) > sink->limit) {
        sink->exceeded = true;
        return 0;  // the library ends the transfer as a write error
    }
    sink->bytes->append(data, static_cast<qsizetype>(n));
    return n;
}

// Adds the private relay's authority to the ones the library already trusts.
CURLcode addExtraAuthority(CURL*, void* sslCtx, void* caFile) {
    const auto* path = static_cast<const QByteArray*>(caFile);
    auto* ctx = static_cast<SSL_CTX*>(sslCtx);
    return SSL_CTX_load_verify_locations(ctx, path->constData(), nullptr) == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

long curlProxyAuth(ProxyAuth auth) {
    switch (auth) {
    case ProxyAuth::Basic: return CURLAUTH_BASIC;
    case ProxyAuth::Digest: return CURLAUTH_DIGEST;
    case ProxyAuth::Ntlm: return CURLAUTH_NTLM;
    case ProxyAuth::None: break;
    }
    return CURLAUTH_NONE;
}

using Slist = CPtr<curl_slist, curl_slist_free_all>;
using Mime = CPtr<curl_mime, curl_mime_free>;
using Share = CPtr<CURLSH, curl_share_cleanup>;

}  // namespace

class SesionCurl : public SesionHttp {
public:
    SesionCurl();
    ~SesionCurl() override;
    Intercambio perform(const HttpRequest& request, const TransportSettings& settings, QByteArray& sink,
                        const std::atomic<bool>* cancelled) override;
    bool bodyTooLarge() const override { return body.exceeded; }

private:
    CURL* curl = nullptr;
    Share cookies{curl_share_init()};  // the session's cookies, from one request to the next
    QByteArray caFile;  // outlives the request: the TLS set-up reads it
    BodySink body;      // outlives the request: the write callback fills it

    void dropCookieFiles();

    void applyCommon(const TransportSettings& s);
    void applyProxy(const ProxySettings& p);
    void applyTls(const TransportSettings& s);
    void applyTimeouts(const TransportSettings& s);
    Slist applyHeaders(const HttpRequest& r);
    Mime applyBody(const HttpRequest& r);
};

SesionCurl::SesionCurl() {
    initCurlOnce();
    curl = curl_easy_init();
    curl_share_setopt(cookies.get(), CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

SesionCurl::~SesionCurl() {
    if (!curl) return;
    dropCookieFiles();
    curl_easy_cleanup(curl);
}

// The cookie engine is turned on for each request by naming an empty cookie file, which
// the library keeps in a list that a reset forgets without freeing. Emptying the list
// before the reset frees it; the cookies themselves live in the share and stay.
void SesionCurl::dropCookieFiles() {
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, static_cast<char*>(nullptr));
}

void SesionCurl::applyCommon(const TransportSettings& s) {
    // The session's cookies live in its share, which a reset keeps; the empty file name
    // turns the cookie engine on again (see dropCookieFiles).
    curl_easy_setopt(curl, CURLOPT_SHARE, cookies.get());
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendToSink);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // A length announced past the bound is refused before anything is received.
    if (s.maxBodyBytes > 0) curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBodyBytes));
    if (!s.userAgent.isEmpty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, s.userAgent.toUtf8().constData());
    if (s.serverCredentials) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, s.serverCredentials->user.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, s.serverCredentials->password.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
    }
}

void SesionCurl::applyProxy(const ProxySettings& p) {
    // Explicit values so that the environment's proxy variables never redirect the gate.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
    if (!p.enabled) {
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        return;
    }
    curl_easy_setopt(curl, CURLOPT_PROXY, p.host.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
    if (p.port > 0) curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(p.port));
    if (p.auth == ProxyAuth::None) return;
    curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, p.user.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, p.password.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PROXYAUTH, curlProxyAuth(p.auth));
}

void SesionCurl::applyTls(const TransportSettings& s) {
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    caFile = s.extraCaFile.isEmpty() ? QByteArray() : s.extraCaFile.toLocal8Bit();
    if (caFile.isEmpty()) return;
    curl_easy_setopt(curl, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, addExtraAuthority);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &caFile);
}

void SesionCurl::applyTimeouts(const TransportSettings& s) {
    const long socketMs = std::max(1, s.socketTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(socketMs, kConnectTimeoutMs));
    // Silence for the socket time-out ends the transfer; the whole bound ends one that only trickles.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, (socketMs + 999) / 1000));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1, s.requestTimeoutMs)));
}

Slist SesionCurl::applyHeaders(const HttpRequest& r) {
    curl_slist* list = nullptr;
    for (const QByteArray& h : r.headers) list = curl_slist_append(list, h.constData());
    // No "100-continue" round: the relays answer the body directly.
    list = curl_slist_append(list, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    return Slist(list);
}

Mime SesionCurl::applyBody(const HttpRequest& r) {
    if (r.upload) {
        Mime mime(curl_mime_init(curl));
        curl_mimepart* field = curl_mime_addpart(mime.get());
        curl_mime_name(field, "upload");
        curl_mime_data(field, "Upload", CURL_ZERO_TERMINATED);
        curl_mimepart* file = curl_mime_addpart(mime.get());
        curl_mime_name(file, r.upload->fieldName.toUtf8().constData());
        curl_mime_filename(file, r.upload->fileName.toUtf8().constData());
        curl_mime_type(file, "application/octet-stream");
        curl_mime_data(file, r.upload->content.constData(), static_cast<size_t>(r.upload->content.size()));
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime.get());
        return mime;
    }
    if (r.body) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body->size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, r.body->constData());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    if (r.method != "GET" && r.method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, r.method.constData());
    return nullptr;
}

Intercambio SesionCurl::perform(const HttpRequest& request, const TransportSettings& settings, QByteArray& sink,
                                const std::atomic<bool>* cancelled) {
    body = BodySink{&sink, settings.maxBodyBytes, false};
    if (!curl) return {};
    dropCookieFiles();
    curl_easy_reset(curl);
    applyCommon(settings);
    applyProxy(settings.proxy);
    applyTls(settings);
    applyTimeouts(settings);
    const Slist headers = applyHeaders(request);
    const Mime mime = applyBody(request);
    if (!request.repeatable) {
        // A new connection cannot be taken for one that died while kept, so the library
        // does not send the request again; closing it after keeps it from serving another.
        curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    }
    if (cancelled) {
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, stopWhenCancelled);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, cancelled);
    }
    const QByteArray url = request.url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_FILESIZE_EXCEEDED) body.exceeded = true;
    Intercambio done;
    done.envio = clasifico_envio_curl(curl, result, body.exceeded);
    if (result != CURLE_OK) return done;
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    done.status = status;
    return done;
}

}  // namespace zarpel

extern "C" __attribute__((visibility("default"))) zarpel::SesionHttp* zarpel_sesion_http_nueva() {
    return new zarpel::SesionCurl();
}
