#include "envio_viaje.h"

#include "auditoria.h"
#include "cert_store.h"
#include "certificado_empresa.h"
#include "codigos.h"
#include "envios_dna.h"
#include "mensaje_viaje.h"
#include "pt_movimientos.h"
#include "puesto.h"
#include "registro_ingreso.h"
#include "registry.h"
#include "respuestas_guardadas.h"
#include "settings.h"
#include "soap_dna.h"
#include "transaccion.h"
#include "viaje_movimiento.h"
#include "x509_certificate.h"
#include "x509_signer.h"

#include <QDateTime>

namespace {

QString hora(TDateTime t) { return zarpel::to_qdatetime(t).toString("HH:mm"); }

// The movement's state as stored now; `siNoHay` when the movement is gone.
QString estado_de(Puesto& puesto, int idMovimiento, const QString& siNoHay) {
    const std::optional<Movimiento> m = puesto.movimientos->cargo_id(idMovimiento);
    return m ? m->estado : siNoHay;
}

// What was read: the rows, and whether customs accepted the trip and with which number.
struct Lectura {
    bool aceptado = false;
    int numeroDna = 0;
};

Lectura leo_aceptacion(const zarpel::RespuestaDna& respuesta) {
    Lectura l;
    for (const zarpel::FilaRespuesta& fila : respuesta.filas) {
        if (!fila.acepta) continue;
        l.aceptado = true;
        l.numeroDna = static_cast<int>(fila.movimientoDna);  // the last accepting answer stands
    }
    return l;
}

// The state, the customs number and the trip's row go in together; then the kept
// copy of the answer is no longer needed. An answer that was read and accepted
// nothing leaves the trip free to go again without a question.
void aplico(Puesto& puesto, int idMovimiento, const QString& texto, const Lectura& l) {
    Movimientos& movimientos = *puesto.movimientos;
    EnviosDna envios(&puesto.baseZarpel());
    Transaccion unidad(puesto.baseZarpel());
    AccionAuditada accion(puesto.baseZarpel(), QStringLiteral("respuesta DNA"));
    EnvioDna e = envios.cargo(idMovimiento).value_or(EnvioDna{});
    e.idMovimiento = idMovimiento;
    e.respuesta = texto;
    e.causa.clear();
    if (l.aceptado) {
        // Only a pending movement enters; one the gate took further keeps its state.
        (void)movimientos.paso_de_estado(idMovimiento, kPendiente, kIngresado);
        movimientos.seteo_ordinal_dna(l.numeroDna, idMovimiento);
        e.estado = envio_dna::kAceptado;
        e.numeroDna = l.numeroDna;
    } else {
        movimientos.seteo_envio_dna(idMovimiento, 0);
        e.estado = envio_dna::kRechazado;
    }
    envios.salvo(e);
    unidad.confirmo();
}

// Applies the answer text; the row it writes keeps the text, so an answer applied is
// kept by the same commit. On a refused write the answer is kept alone when
// `guardoSiFalla` (a row committed on its own, else a file) and the message says what
// customs said and that the next try applies it; when it could not be kept either,
// the operator records the number by hand.
void aplico_y_digo(Puesto& puesto, int idMovimiento, const QString& texto, ResultadoIngreso& r,
                   bool guardoSiFalla) {
    r.respuesta = zarpel::leo_respuesta_dna(texto);
    const Lectura l = leo_aceptacion(r.respuesta);
    bool aplicada = true;
    try {
        aplico(puesto, idMovimiento, texto, l);
        EnviosDna envios(&puesto.baseZarpel());
        RespuestasGuardadas(envios).aplicada(idMovimiento);
    } catch (const std::exception& e) {
        aplicada = false;
        QString sinGuardar;
        if (guardoSiFalla) {
            EnviosDna envios(&puesto.baseZarpel());
            QString error;
            if (!RespuestasGuardadas(envios).guardo(idMovimiento, texto, error))
                sinGuardar = error.isEmpty() ? QStringLiteral("sin motivo conocido") : error;
        }
        r.respuestaGuardada = sinGuardar.isEmpty();
        const QString dijo = l.aceptado ? (l.numeroDna > 0 ? QStringLiteral("DNA acepto el viaje (movimiento DNA %1)")
                                                                 .arg(l.numeroDna)
                                                           : QStringLiteral("DNA acepto el viaje"))
                                        : QStringLiteral("DNA respondio sin aceptar el viaje");
        r.mensaje = dijo + ", pero no se pudo guardar en la base (" + QString::fromUtf8(e.what()) + ")";
        r.mensaje += sinGuardar.isEmpty()
                         ? QStringLiteral(": se aplicara en el proximo intento, sin volver a enviarlo")
                         : "; tampoco se pudo guardar la respuesta (" + sinGuardar +
                               "): registre el numero DNA a mano, no lo reenvie";
    }
    r.estado = estado_de(puesto, idMovimiento, r.estado);
    r.aceptado = l.aceptado && aplicada;
    r.numeroDna = aplicada ? puesto.movimientos->doy_ordinal_dna(idMovimiento) : l.numeroDna;
    if (r.aceptado && l.numeroDna <= 0) r.aviso = QStringLiteral("DNA acepto el viaje sin informar numero");
}

// The rows of a trip without answer say how far it got.
void marco_filas(ResultadoIngreso& r, TDateTime enviado) {
    zarpel::FilaRespuesta fila;
    if (!r.envio.enviado()) {
        fila.descripcion = QStringLiteral("No se pudo conectar con DNA");
        fila.ayuda = "El viaje no salio (" + zarpel::texto_causa(r.envio) + ")";
    } else {
        fila.descripcion = QString::fromLatin1(zarpel::kSinRespuestaDna);
        fila.ayuda = QStringLiteral("Enviado a DNA a las %1 sin respuesta legible: puede haber quedado registrado (%2)")
                         .arg(hora(enviado), zarpel::texto_causa(r.envio));
    }
    r.respuesta = zarpel::RespuestaDna{};
    r.respuesta.filas << fila;
}

// A trip that never left goes back to wait; its send time goes with the claim.
void devuelvo_a_espera(Puesto& puesto, int idMovimiento, const QString& causa) {
    EnviosDna envios(&puesto.baseZarpel());
    Transaccion unidad(puesto.baseZarpel());
    AccionAuditada accion(puesto.baseZarpel(), QStringLiteral("viaje no enviado"));
    puesto.movimientos->seteo_envio_dna(idMovimiento, 0);
    (void)envios.paso(idMovimiento, envio_dna::kEnviado, envio_dna::kEnEspera, causa);
    unidad.confirmo();
}

}  // namespace

bool envio_diferido() {
    try {
        return zarpel::registry_read_int(zarpel::program_key(), QStringLiteral("ENVIO_DIFERIDO")).value_or(1) != 0;
    } catch (...) {
        return true;
    }
}

QString mensaje_no_enviado(const zarpel::EnvioHttp& envio) {
    const QString despues = envio_diferido() ? QStringLiteral("se enviara cuando DNA responda")
                                             : QStringLiteral("queda en espera hasta que se reenvie desde Movimientos");
    return "No se pudo conectar con DNA (" + zarpel::texto_causa(envio) + "): el viaje no salio; " + despues;
}

QString pregunta_reenvio(TDateTime enviado, const QString& causa) {
    const QDateTime cuando = zarpel::to_qdatetime(enviado);
    const QString porque = causa.isEmpty() ? QString() : " (" + causa + ")";
    return QStringLiteral("El viaje ya se envio a DNA el %1 a las %2 sin respuesta%3: "
                          "puede quedar registrado dos veces. Si DNA ya lo tiene, registre su numero "
                          "(Registrar numero DNA...). ¿Reenviar?")
        .arg(cuando.toString("dd/MM/yyyy"), cuando.toString("HH:mm"), porque);
}

QString preparo_firma(Puesto& puesto) {
    if (puesto.firmaLista) return {};
    const QString nombre = leo_registro_texto("CERT" + puesto.configuracion().rut);
    if (!puesto.certificado->LoadByCommonName(nombre))
        return zarpel::motivo_sin_certificado(nombre, zarpel::busco_certificado_empresa(zarpel::personal_store_dir(), nombre));
    if (!puesto.certificado->HasPrivateKey()) return QStringLiteral("Certificado no tiene clave privada");
    puesto.firmador->AssignX509Certificate(*puesto.certificado, true, false);
    puesto.firmador->SetAddX509Certificate(true);
    puesto.firmaLista = true;
    return {};
}

QStringList firmo_viaje(Puesto& puesto, int idMovimiento) {
    QStringList cuerpo;
    armo_xml_viaje(puesto.baseZarpel(), idMovimiento, puesto.configuracion().codDepo, cuerpo);
    const QStringList lineas = zarpel::armo_mensaje_viaje(puesto.configuracion().rut, QDateTime::currentDateTime(), cuerpo);
    return QStringList{puesto.firmador->SignXml(zarpel::texto_mensaje(lineas))};
}

bool reclamo_viaje(Puesto& puesto, int idMovimiento, const QStringList& desde, const QString& nombre) {
    EnviosDna envios(&puesto.baseZarpel());
    Transaccion unidad(puesto.baseZarpel());
    AccionAuditada accion(puesto.baseZarpel(), nombre);
    const TDateTime ahora = zarpel::now_tdatetime();
    if (!envios.reclamo(idMovimiento, desde, ahora)) return false;
    // Stored (and committed) before the upload: an answer lost on the way back must
    // not let the trip go out again unasked.
    puesto.movimientos->seteo_envio_dna(idMovimiento, ahora);
    unidad.confirmo();
    return true;
}

void transmito_viaje(Puesto& puesto, int idMovimiento, QStringList firmado, ResultadoIngreso& r) {
    const TDateTime enviado = zarpel::now_tdatetime();
    TSoapDNA& soap = *puesto.soapDna;
    QString texto;
    try {
        texto = soap.RequestSoapDna(QStringLiteral("VIAJES"), firmado, {}, {}, false);
    } catch (const std::exception& e) {
        // The request's copy could not be written: nothing left.
        if (!soap.Subido()) {
            devuelvo_a_espera(puesto, idMovimiento, QString::fromUtf8(e.what()));
            throw;
        }
        texto = soap.UltimaRespuesta();  // only the answer's copy failed
    }
    r.envio = soap.Envio();
    r.avisos = soap.avisos;
    const zarpel::RespuestaDna leida = zarpel::leo_respuesta_dna(texto);
    if (r.envio.respondido() && !leida.leida) r.envio = zarpel::sin_respuesta_legible(r.envio);
    r.enviado = r.envio.enviado();
    if (!r.envio.enviado()) {
        devuelvo_a_espera(puesto, idMovimiento, zarpel::texto_causa(r.envio));
        r.enEspera = true;
        r.mensaje = mensaje_no_enviado(r.envio);
        marco_filas(r, enviado);
    } else if (!r.envio.respondido()) {
        EnviosDna envios(&puesto.baseZarpel());
        (void)envios.paso(idMovimiento, envio_dna::kEnviado, envio_dna::kEnviado, zarpel::texto_causa(r.envio));
        marco_filas(r, enviado);
    } else {
        // Applied and kept in one commit: the answer is durable at the first commit after
        // it came, as a commit of its own before the application would make it, with one
        // disk sync less. Kept alone only when applying it is refused.
        aplico_y_digo(puesto, idMovimiento, texto, r, true);
    }
    r.estado = estado_de(puesto, idMovimiento, r.estado);
}

bool aplico_respuesta_guardada(Puesto& puesto, int idMovimiento, ResultadoIngreso& r) {
    EnviosDna envios(&puesto.baseZarpel());
    const std::optional<QString> texto = RespuestasGuardadas(envios).pendiente(idMovimiento);
    if (!texto) return false;
    r.envio.estado = zarpel::EstadoEnvio::Respondido;
    r.envio.causa = zarpel::CausaEnvio::Ninguna;
    r.enviado = true;
    aplico_y_digo(puesto, idMovimiento, *texto, r, false);
    if (!r.respuestaGuardada && r.mensaje.isEmpty())
        r.aviso = r.aviso.isEmpty() ? QStringLiteral("Se aplico la respuesta de DNA guardada: el viaje no se volvio a enviar")
                                    : r.aviso + "; " + "se aplico la respuesta guardada sin volver a enviar el viaje";
    return true;
}
