/*
 * Turns the outcome of an HTTP sending into the short Spanish texts shown to people, and
 * downgrades an answer that could not be read. The state says how far the sending got and the
 * cause says why; the texts are built from the cause, plus the status, seconds or first line where
 * these help.
 */
#include "envio_http.h"

#include <QStringList>

namespace zarpel {
namespace {

constexpr int kLargoPrimeraLinea = 120;

// Rounded to whole seconds: 29.6 becomes "30 s".
QString segundos(double s) { return QString::number(qRound(s)) + " s"; }

// "HTTP 500" with what the server said, when it said something.
QString conStatus(const QString& que, const EnvioHttp& e) {
    // Status 500 and first line "Error" after "respondio" give "respondio HTTP 500: Error". A
    // status of 0 or an empty line is left out.
    QString texto = que;
    if (e.status > 0) texto += QStringLiteral(" HTTP %1").arg(e.status);
    if (!e.primeraLinea.isEmpty()) texto += ": " + e.primeraLinea;
    return texto;
}

}  // namespace

// For a caller that could not make sense of the body. Only an answered sending changes; one that
// never left or got no answer keeps its own, more exact cause. The result counts as sent, since
// the request did go out.
EnvioHttp sin_respuesta_legible(EnvioHttp envio) {
    if (envio.estado != EstadoEnvio::Respondido) return envio;
    envio.estado = EstadoEnvio::EnviadoSinRespuesta;
    envio.causa = CausaEnvio::RespuestaIlegible;
    return envio;
}

QString palabras_causa(const EnvioHttp& e) {
    switch (e.causa) {
    case CausaEnvio::Ninguna: return conStatus(QStringLiteral("respondio"), e);
    case CausaEnvio::SinDireccion: return QStringLiteral("direccion no valida");
    case CausaEnvio::NombreNoResuelto: return QStringLiteral("nombre no encontrado");
    case CausaEnvio::ConexionRechazada: return QStringLiteral("conexion rechazada");
    case CausaEnvio::TiempoConectando: return "no acepto la conexion en " + segundos(e.segundos);
    case CausaEnvio::TlsRechazado: return QStringLiteral("conexion segura rechazada");
    case CausaEnvio::RechazadoAntesDelCuerpo: return conStatus(QStringLiteral("corto antes de recibir el envio"), e);
    case CausaEnvio::CanceladoAntesDeEnviar: return QStringLiteral("cancelado antes de enviar");
    case CausaEnvio::SinRespuestaEnPlazo: return "sin respuesta en " + segundos(e.segundos);
    case CausaEnvio::ConexionCortada: return QStringLiteral("corto la conexion sin responder");
    case CausaEnvio::RespuestaDemasiadoGrande: return QStringLiteral("respuesta demasiado grande");
    case CausaEnvio::ErrorHttp: return conStatus(QStringLiteral("respondio"), e);
    case CausaEnvio::RespuestaIlegible: {
        // An empty first line means the body had no visible text, which is told apart from text
        // that could not be understood.
        const QString que = e.primeraLinea.isEmpty() ? QStringLiteral("respuesta vacia")
                                                     : "respuesta ilegible: " + e.primeraLinea;
        return que;
    }
    case CausaEnvio::CanceladoEsperando: return QStringLiteral("cancelado esperando la respuesta");
    }
    // Reached only by a value outside the enumerators, which gives an empty text.
    return {};
}

// With an address, the text reads "address: sin respuesta en 30 s"; without one, the words stand
// alone, with no stray colon.
QString texto_causa(const EnvioHttp& e) {
    const QString palabras = palabras_causa(e);
    return e.direccion.isEmpty() ? palabras : e.direccion + ": " + palabras;
}

QString palabras_estado(EstadoEnvio estado) {
    switch (estado) {
    case EstadoEnvio::NoEnviado: return QStringLiteral("no salio");
    case EstadoEnvio::EnviadoSinRespuesta: return QStringLiteral("enviado sin respuesta");
    case EstadoEnvio::Respondido: return QStringLiteral("respondido");
    }
    return {};
}

QString primera_linea(const QString& cuerpo) {
    for (const QString& linea : cuerpo.split(QLatin1Char('\n'))) {
        // Trims the ends and joins inner runs of white space, so a carriage return or a line of
        // blanks does not count as text.
        const QString limpia = linea.simplified();
        if (limpia.isEmpty()) continue;
        // The three dots fit inside the limit: a line of 200 characters keeps 117 and ends at 120,
        // while one of exactly 120 is left whole.
        return limpia.size() > kLargoPrimeraLinea ? limpia.left(kLargoPrimeraLinea - 3) + "..." : limpia;
    }
    return {};
}

}  // namespace zarpel
