#include "envio_curl.h"

namespace zarpel {
namespace {

// Failures that come before any byte of the request can leave: nothing reached the server.
std::optional<CausaEnvio> causaAntesDeConectar(CURLcode code) {
    switch (code) {
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return CausaEnvio::SinDireccion;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return CausaEnvio::NombreNoResuelto;
    case CURLE_COULDNT_CONNECT: return CausaEnvio::ConexionRechazada;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CRL_BADFILE: return CausaEnvio::TlsRechazado;
    default: return std::nullopt;
    }
}

CausaEnvio causaTrasElCuerpo(CURLcode code, bool demasiadoGrande) {
    if (demasiadoGrande) return CausaEnvio::RespuestaDemasiadoGrande;
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return CausaEnvio::SinRespuestaEnPlazo;
    case CURLE_ABORTED_BY_CALLBACK: return CausaEnvio::CanceladoEsperando;
    default: return CausaEnvio::ConexionCortada;
    }
}

curl_off_t counter(CURL* curl, CURLINFO what) {
    curl_off_t value = 0;
    return curl_easy_getinfo(curl, what, &value) == CURLE_OK ? value : 0;
}

bool cabeceraEscrita(CURL* curl) {
    long requestBytes = 0;
    curl_easy_getinfo(curl, CURLINFO_REQUEST_SIZE, &requestBytes);
    return requestBytes > 0;
}

// Whether the whole request went out: the request line and headers were written and
// every byte of the body after them. A body written in part cannot be taken by the
// server as a request.
bool cuerpoEntero(CURL* curl) {
    if (!cabeceraEscrita(curl)) return false;
    const curl_off_t total = counter(curl, CURLINFO_CONTENT_LENGTH_UPLOAD_T);
    if (total <= 0) return true;  // no body, or one of unknown length: the request left
    return counter(curl, CURLINFO_SIZE_UPLOAD_T) >= total;
}

}  // namespace

EnvioHttp clasifico_envio_curl(CURL* curl, CURLcode code, bool demasiadoGrande) {
    EnvioHttp e;
    e.detalle = code == CURLE_OK ? QString() : QString::fromUtf8(curl_easy_strerror(code));
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    e.status = static_cast<int>(status);
    if (const auto antes = causaAntesDeConectar(code)) {
        e.causa = *antes;
        return e;
    }
    if (!cuerpoEntero(curl)) {
        if (code == CURLE_OPERATION_TIMEDOUT && !cabeceraEscrita(curl))
            e.causa = CausaEnvio::TiempoConectando;
        else if (code == CURLE_ABORTED_BY_CALLBACK)
            e.causa = CausaEnvio::CanceladoAntesDeEnviar;
        else
            e.causa = CausaEnvio::RechazadoAntesDelCuerpo;
        return e;
    }
    e.estado = EstadoEnvio::EnviadoSinRespuesta;
    if (code != CURLE_OK) {
        e.causa = causaTrasElCuerpo(code, demasiadoGrande);
        return e;
    }
    if (status < 200 || status >= 300) {
        e.causa = CausaEnvio::ErrorHttp;
        return e;
    }
    e.estado = EstadoEnvio::Respondido;
    e.causa = CausaEnvio::Ninguna;
    return e;
}

}  // namespace zarpel
