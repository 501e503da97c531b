/*
 * Turns the transport's account of an exchange into text for the technician and into log entries.
 * The address and the reason are built separately, so a caller can join both or take the reason
 * alone, and the log reuses that same reason. No state is kept here between calls.
 */
#include "motivo_intercambio.h"

#include "bitacora.h"

#include <QUrl>

namespace zarpel {
namespace {

// Rounds to whole seconds but never below 1: 0.3 gives "1 s" rather than "0 s", and 2.6 gives "3
// s".
QString enSegundos(double s) { return QString::number(qMax(1, qRound(s))) + " s"; }

QString donde(const QString& url) {
    const QUrl u(url);
    // Without a host there is nothing to cut down to, so the text itself is shown, passed through
    // sin_secretos first.
    if (u.host().isEmpty()) return url.isEmpty() ? QStringLiteral("(sin direccion)") : bitacora::sin_secretos(url);
    return u.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
        .toString(QUrl::StripTrailingSlash);
}

QString conPrimeraLinea(const QString& texto, const EnvioHttp& e) {
    return e.primeraLinea.isEmpty() ? texto : texto + " (" + e.primeraLinea + ")";
}

QString porque(const QString& url, const EnvioHttp& e) {
    // Tested before the cause, so an address without a host gets this reason whatever the
    // transport reported.
    if (QUrl(url).host().isEmpty()) return QStringLiteral("la direccion no nombra un servidor");
    switch (e.causa) {
    // Ninguna shares the status wording, so a reason asked for when no cause was set still reads
    // sensibly.
    case CausaEnvio::Ninguna:
    case CausaEnvio::ErrorHttp:
        return conPrimeraLinea(QStringLiteral("el servicio respondio %1").arg(e.status), e);
    case CausaEnvio::SinDireccion: return QStringLiteral("la direccion no es http:// ni https://");
    case CausaEnvio::NombreNoResuelto:
        return "no se encuentra el servidor " + QUrl(url).host() + " (nombre no resuelto): revise el nombre y el DNS";
    case CausaEnvio::ConexionRechazada: return QStringLiteral("conexion rechazada: nada atiende en ese puerto");
    case CausaEnvio::TiempoConectando: return "no acepto la conexion en " + enSegundos(e.segundos);
    case CausaEnvio::TlsRechazado:
        return QStringLiteral("la conexion segura fue rechazada: revise si el servicio es http:// o https:// y su "
                              "certificado");
    case CausaEnvio::RechazadoAntesDelCuerpo:
        return conPrimeraLinea(QStringLiteral("el servicio corto antes de recibir el pedido"), e);
    case CausaEnvio::CanceladoAntesDeEnviar: return QStringLiteral("se cancelo antes de enviar");
    case CausaEnvio::SinRespuestaEnPlazo: return "sin respuesta en " + enSegundos(e.segundos);
    case CausaEnvio::ConexionCortada: return QStringLiteral("el servicio corto la conexion sin responder");
    case CausaEnvio::RespuestaDemasiadoGrande: return QStringLiteral("la respuesta es demasiado grande");
    case CausaEnvio::RespuestaIlegible:
        return e.primeraLinea.isEmpty() ? QStringLiteral("la respuesta vino vacia")
                                        : "la respuesta no es XML: " + e.primeraLinea;
    case CausaEnvio::CanceladoEsperando: return QStringLiteral("se dejo de esperar la respuesta");
    }
    // Reached only by a value without a case above; leaving out a default lets compilers warn
    // about a missed enumerator.
    return palabras_causa(e);
}

}  // namespace

QString motivo_intercambio(const QString& url, const EnvioHttp& envio) { return donde(url) + ": " + porque(url, envio); }

QString causa_intercambio(const QString& url, const EnvioHttp& envio) { return porque(url, envio); }

// The first match wins, so the order of the tests matters: "/soap/WSData" is lower-cased and gives
// "datos", not "relay".
QString servicio_de(const QString& url) {
    const QString path = QUrl(url).path().toLower();
    if (path.contains("wszarpeldua")) return QStringLiteral("DUA");
    if (path.contains("wsdata")) return QStringLiteral("datos");
    if (path.startsWith("/soap/")) return QStringLiteral("relay");
    return QStringLiteral("http");
}

void registro_intercambio(const QString& url, const EnvioHttp& envio, qint64 bytes) {
    const QString resultado = envio.causa == CausaEnvio::Ninguna ? QStringLiteral("ok")
                                                                 : palabras_estado(envio.estado) + ": " + porque(url, envio);
    // The wait is logged in whole milliseconds: 0.25 seconds becomes 250.
    bitacora::intercambio(servicio_de(url), url, envio.status, bytes, qRound64(envio.segundos * 1000), resultado);
    if (!envio.detalle.isEmpty()) bitacora::detalle(servicio_de(url) + " " + bitacora::direccion_visible(url) + ": " + envio.detalle);
}

}  // namespace zarpel
