#pragma once
// How far one request got, as the transport saw it: whether its body left the
// machine and whether a readable answer came back. A trip that never left may go
// again freely; one that left without an answer may be held by customs already,
// and sending it again unasked could register the truck twice. The value travels
// up to whoever tells the operator or the technician, so that both read the same
// cause.
#include <QString>

namespace zarpel {

enum class EstadoEnvio {
    NoEnviado,            // the body never reached the server whole
    EnviadoSinRespuesta,  // the body went out and no readable answer came
    Respondido,           // an answer came and could be read
};

enum class CausaEnvio {
    Ninguna,  // answered
    // Not sent.
    SinDireccion,             // no address, or one the transport cannot use
    NombreNoResuelto,         // the host's name has no address
    ConexionRechazada,        // nothing takes connections there
    TiempoConectando,         // the connection was not taken in time
    TlsRechazado,             // the secure connection could not be set up
    RechazadoAntesDelCuerpo,  // answered or cut before the whole body was written
    CanceladoAntesDeEnviar,
    // Sent without answer.
    SinRespuestaEnPlazo,   // silence after the body, until the time-out
    ConexionCortada,       // closed after the body without a whole answer
    RespuestaDemasiadoGrande,
    ErrorHttp,             // an HTTP error status instead of the answer
    RespuestaIlegible,     // an answer came that is not the one expected
    CanceladoEsperando,    // the operator gave up the wait
};

struct [[nodiscard]] EnvioHttp {
    EstadoEnvio estado = EstadoEnvio::NoEnviado;
    CausaEnvio causa = CausaEnvio::SinDireccion;
    QString direccion;     // host:port of the server (or proxy) at fault; never credentials
    double segundos = 0;   // waited for the whole exchange
    int status = 0;        // HTTP status when a status line came; 0 otherwise
    QString primeraLinea;  // the first non-blank line of the body that came, shortened
    QString detalle;       // the library's own words, for the technician's log

    bool enviado() const { return estado != EstadoEnvio::NoEnviado; }
    bool respondido() const { return estado == EstadoEnvio::Respondido; }
};

// An answer that came but could not be read as the one expected: the body went out
// and its fate is unknown. `primeraLinea` keeps what came, for the message.
EnvioHttp sin_respuesta_legible(EnvioHttp envio);

// The cause in a few plain words, without the address: "conexion rechazada",
// "sin respuesta en 60 s", "respondio HTTP 500: Internal error".
QString palabras_causa(const EnvioHttp& envio);
// The address and the cause: "127.0.0.1:8642: conexion rechazada".
QString texto_causa(const EnvioHttp& envio);
// The state in plain words: "no salio", "enviado sin respuesta", "respondido".
QString palabras_estado(EstadoEnvio estado);

// The first non-blank line of `cuerpo`, at most 120 characters; empty for an empty body.
QString primera_linea(const QString& cuerpo);

}  // namespace zarpel
