#include "registro_ingreso.h"

#include "auditoria.h"
#include "envio_viaje.h"
#include "envios_dna.h"
#include "fecha.h"
#include "puesto.h"
#include "settings.h"
#include "transaccion.h"
#include "validacion_entrada.h"
#include "pt_camiones.h"
#include "pt_contenedores.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"

#include <stdexcept>

namespace {

constexpr int kTipoCamion = 1;  // the truck-type record given to a plate seen for the first time
constexpr int kTipoMercaderia = 1;

// One registration per exit: a movement of it that went on through the gate, or whose
// trip another registration already claimed (sent, waiting to go, answered), is
// never registered again: that would wipe its exit and send its trip twice. Read
// while the document's row is held, so that a second workstation registering the
// same exit at the same moment finds the first one's movement. Why not; empty when
// the exit can be registered (a pending movement whose trip never went is taken over).
QString motivo_para_no_tomar(Puesto& puesto, int idDocumento, int ordinal) {
    Movimientos& movimientos = *puesto.movimientos;
    const int existente = movimientos.doy_id_por_documento_y_ordinal(idDocumento, ordinal);
    const std::optional<Movimiento> m = existente == 0 ? std::nullopt : movimientos.cargo_id(existente);
    if (!m) return {};
    const QString estado = m->estado.trimmed();
    const std::optional<EnvioDna> envio = EnviosDna(&puesto.baseZarpel()).cargo(existente);
    const bool siguio = !estado.isEmpty() && estado != kPendiente;
    const bool viajeTomado = m->EnvioDna != 0 || (envio && envio->estado != envio_dna::kRechazado);
    if (!siguio && !viajeTomado) return {};
    return QStringLiteral("El movimiento %1 de esta salida ya fue registrado (%2) por otro puesto: no se vuelve a ingresar")
        .arg(codigo_movimiento(existente), estado.isEmpty() ? kPendiente : estado);
}

// The truck of that plate, found or created, now belongs to the carrier selected (a
// registered truck the camera proposed keeps its own: a reading never moves a truck) and,
// when one was chosen, to the driver who brought it: the voucher names the truck's
// driver. 0 when its row could not be written, with the database's reason in `error`.
int guardo_camion(const Camiones& camiones, const QString& matricula, int empresa, bool conservoEmpresa, int chofer,
                  QString& error) {
    Camion camion;
    if (camiones.existeMatricula(matricula)) camion = camiones.cargo_por_matricula(matricula).value_or(Camion{});
    if (camion.id == 0) {
        camion.matricula = matricula;
        camion.tipo = kTipoCamion;
    }
    if (camion.id == 0 || !conservoEmpresa) camion.empresa = empresa;
    if (chofer > 0) camion.chofer = chofer;
    const auto guardado = zarpel::maestro::salvo_o_motivo(camiones, camion);
    if (guardado.hecho()) return guardado.valor.id;
    error = "No se pudo guardar el camion " + matricula + ": " + guardado.mensaje;
    return 0;
}

int guardo_movimiento(Movimientos& movimientos, int idDocumento, int idCamion, const DatosIngreso& datos) {
    Movimiento m;
    m.matriculaCamion = idCamion;
    m.matriculaZorra = datos.semi;
    m.entrada = zarpel::now_tdatetime();
    m.IdDocumento = idDocumento;
    m.ordinalDNA = datos.ordinal;
    m.tipoMercaderia = kTipoMercaderia;
    m.observaciones = datos.observaciones;
    const int id = movimientos.salvo(m);
    movimientos.seteo_estado(kPendiente, id);
    return id;
}

// Only the ticked containers of this document travel with the movement. A
// container typed at the gate has no document yet (`deDocumento` 0): it takes the
// movement's. Why a link could not be stored; empty when all were.
QString adjunto_contenedores(Contenedores& contenedores, int deDocumento, int idDocumento, int idMovimiento,
                             const QStringList& numeros) {
    contenedores.seteo_contenedores_del_movimiento(idMovimiento);
    for (const QString& numero : numeros) {
        const int id = contenedores.doy_id_por_Documento_y_numero(deDocumento, numero);
        std::optional<Contenedor> c = id > 0 ? contenedores.cargo_por_id(id) : std::nullopt;
        if (!c) continue;
        c->idMovimiento = idMovimiento;
        c->idDua = idDocumento;
        if (const auto guardado = contenedores.salvo(*c); !guardado.hecho())
            return "No se pudo asociar el contenedor " + numero + ": " + guardado.mensaje;
    }
    return {};
}

// The gate's rows of a registration (truck, movement in "PEN", container links),
// stored whole or not at all. The movement's id; 0 with the reason in `error`.
int guardo_registro(Puesto& puesto, int deDocumento, int idDocumento, const DatosIngreso& datos, QString& error) {
    Transaccion unidad(puesto.baseZarpel());
    const int idCamion = guardo_camion(*puesto.camiones, datos.matricula, datos.empresa, datos.conservoEmpresa,
                                      datos.chofer, error);
    if (idCamion == 0) return 0;
    const int id = guardo_movimiento(*puesto.movimientos, idDocumento, idCamion, datos);
    // Who drove it in: the driver chosen, else the one the truck's record names.
    const int chofer = datos.chofer > 0 ? datos.chofer
                                        : puesto.camiones->cargo_por_id(idCamion).value_or(Camion{}).chofer;
    puesto.movimientos->seteo_chofer(id, chofer);
    error = adjunto_contenedores(*puesto.contenedores, deDocumento, idDocumento, id, datos.contenedores);
    if (!error.isEmpty()) return 0;
    unidad.confirmo();
    return id;
}

int guardo_documento_interno(Documentos& documentos, const DocumentoInterno& d) {
    DocumentoDua documento;
    documento.id = documentos.existe_el_documento(d.numero, d.ano, d.tipo);
    // What a DUA brings, a document of the gate does not have; nothing of an earlier one stays.
    documento.tipo = d.tipo;
    documento.numero = d.numero;
    documento.ano = d.ano;
    documento.cliente = d.cliente;
    if (!documentos.salvo(documento))
        throw std::runtime_error("El documento " + d.numero.toStdString() + " ya no esta en la base");
    return documento.id;
}

// A DUA movement whose trip customs has not accepted goes out, whatever state the
// gate took it to meanwhile (the operations step calls a "PEN" movement up as
// entered). `m` is the movement as the database has it now: the list it was picked
// from may be old.
QString motivo_para_no_enviar(Puesto& puesto, const Movimiento& m, const std::optional<EnvioDna>& envio) {
    const int idMovimiento = m.id;
    if (const int numeroDna = puesto.movimientos->doy_ordinal_dna(idMovimiento))
        return QStringLiteral("DNA ya acepto el viaje del movimiento %1 (movimiento DNA %2): no se reenvia")
            .arg(codigo_movimiento(idMovimiento))
            .arg(numeroDna);
    if (envio && envio->estado == envio_dna::kAceptado)
        return QStringLiteral("DNA ya acepto el viaje del movimiento %1 (sin informar numero): no se reenvia")
            .arg(codigo_movimiento(idMovimiento));
    const std::optional<DocumentoDua> documento = puesto.documentos->cargo_por_id(m.IdDocumento);
    if (documento && documento->tipo != TIPO_DUA)
        return QStringLiteral("El movimiento %1 no es de un DUA: no tiene viaje que transmitir a DNA")
            .arg(codigo_movimiento(idMovimiento));
    return {};
}

// Why the trip claimed for an upload has no answer. A row without a cause was claimed
// and its outcome never recorded: the workstation that sent it stopped during the
// exchange (or is still in it), so whether it left is not known either.
QString causa_sin_respuesta(const std::optional<EnvioDna>& envio) {
    if (!envio) return {};
    if (!envio->causa.isEmpty()) return envio->causa;
    return QStringLiteral("el puesto que lo envio no registro como termino");
}

// The trips a send may claim: never tried, waiting, or refused by customs; one sent
// without answer only when the operator confirmed.
QStringList reclamables(bool confirmoReenvio) {
    QStringList desde{QString(), envio_dna::kEnEspera, envio_dna::kRechazado};
    if (confirmoReenvio) desde << envio_dna::kEnviado;
    return desde;
}

}  // namespace

ResultadoIngreso envio_viaje(Puesto& puesto, int idMovimiento, bool confirmoReenvio) {
    ResultadoIngreso resultado;
    resultado.idMovimiento = idMovimiento;
    Movimientos& movimientos = *puesto.movimientos;
    const std::optional<Movimiento> m = movimientos.cargo_id(idMovimiento);
    if (!m) {
        resultado.mensaje = "No existe el movimiento " + codigo_movimiento(idMovimiento);
        return resultado;
    }
    resultado.estado = m->estado;
    resultado.numeroDna = movimientos.doy_ordinal_dna(idMovimiento);
    const std::optional<EnvioDna> envio = EnviosDna(&puesto.baseZarpel()).cargo(idMovimiento);
    resultado.mensaje = motivo_para_no_enviar(puesto, *m, envio);
    if (!resultado.mensaje.isEmpty()) return resultado;
    // An answer that came and could not be stored is applied now, without an upload.
    if (aplico_respuesta_guardada(puesto, idMovimiento, resultado)) return resultado;
    const bool sinRespuesta = envio ? envio->estado == envio_dna::kEnviado : m->EnvioDna != 0;
    if (sinRespuesta && !confirmoReenvio) {
        resultado.pregunta = pregunta_reenvio(m->EnvioDna, causa_sin_respuesta(envio));
        return resultado;
    }
    puesto.leo_configuracion();
    resultado.mensaje = preparo_firma(puesto);
    if (!resultado.mensaje.isEmpty()) return resultado;
    const QStringList firmado = firmo_viaje(puesto, idMovimiento);
    if (!reclamo_viaje(puesto, idMovimiento, reclamables(confirmoReenvio),
                       sinRespuesta ? QStringLiteral("reenvio DNA confirmado") : QStringLiteral("envio DNA"))) {
        resultado.mensaje = QStringLiteral("El viaje del movimiento %1 ya lo envio otro puesto: no se envia dos veces")
                                .arg(codigo_movimiento(idMovimiento));
        return resultado;
    }
    transmito_viaje(puesto, idMovimiento, firmado, resultado);
    return resultado;
}

namespace {

// The gate's part of a registration, in one unit: the document's row is held from
// before the exit is looked at until the trip is claimed, so a second workstation
// waits here, then finds this one's movement. The signed trip to send; none when it
// is not to be sent now (`resultado` says why, or nothing when the signature is not
// ready: the trip goes from Movimientos).
std::optional<QStringList> registro_y_reclamo(Puesto& puesto, const DocumentoDua& documento,
                                               const DatosIngreso& datos, ResultadoIngreso& resultado) {
    Transaccion unidad(puesto.baseZarpel());
    AccionAuditada accion(puesto.baseZarpel(), QStringLiteral("ingreso"));
    puesto.documentos->bloqueo_fila(documento.id);
    resultado.mensaje = motivo_para_no_tomar(puesto, documento.id, datos.ordinal);
    if (!resultado.mensaje.isEmpty()) return std::nullopt;
    const int id = guardo_registro(puesto, documento.id, documento.id, datos, resultado.mensaje);
    if (id == 0) return std::nullopt;
    resultado.idMovimiento = id;
    resultado.estado = kPendiente;
    puesto.leo_configuracion();
    resultado.mensaje = preparo_firma(puesto);
    if (!resultado.mensaje.isEmpty()) {
        unidad.confirmo();  // registered, its trip not tried: it goes from Movimientos
        return std::nullopt;
    }
    QStringList firmado;
    try {
        firmado = firmo_viaje(puesto, id);
    } catch (...) {
        unidad.confirmo();
        throw;
    }
    if (!reclamo_viaje(puesto, id, reclamables(false))) {
        resultado.mensaje = QStringLiteral("El viaje del movimiento %1 ya lo envio otro puesto: no se envia dos veces")
                                .arg(codigo_movimiento(id));
        unidad.confirmo();
        return std::nullopt;
    }
    unidad.confirmo();
    return firmado;
}

}  // namespace

ResultadoIngreso registro_ingreso(Puesto& puesto, const DocumentoDua& documento, const DatosIngreso& datos) {
    ResultadoIngreso resultado;
    resultado.mensaje = zarpel::texto_rehusado(datos);
    if (!resultado.mensaje.isEmpty()) return resultado;
    if (const std::optional<QStringList> firmado = registro_y_reclamo(puesto, documento, datos, resultado))
        transmito_viaje(puesto, resultado.idMovimiento, *firmado, resultado);
    return resultado;
}

ResultadoIngreso registro_ingreso_interno(Puesto& puesto, const DocumentoInterno& documento, const DatosIngreso& datos) {
    ResultadoIngreso resultado;
    if (documento.cliente <= 0) {
        resultado.mensaje = QStringLiteral("Falta seleccionar Cliente");
        return resultado;
    }
    resultado.mensaje = zarpel::texto_rehusado(
        {{QStringLiteral("Numero de documento"), documento.numero, zarpel::ancho::kNumeroDocumento}});
    if (resultado.mensaje.isEmpty()) resultado.mensaje = zarpel::texto_rehusado(datos);
    if (!resultado.mensaje.isEmpty()) return resultado;
    // The document, the registration's rows and the state are one unit.
    Transaccion unidad(puesto.baseZarpel());
    AccionAuditada accion(puesto.baseZarpel(), QStringLiteral("ingreso"));
    const int idDocumento = guardo_documento_interno(*puesto.documentos, documento);
    resultado.mensaje = motivo_para_no_tomar(puesto, idDocumento, datos.ordinal);
    if (!resultado.mensaje.isEmpty()) return resultado;
    const int id = guardo_registro(puesto, 0, idDocumento, datos, resultado.mensaje);
    if (id == 0) return resultado;
    puesto.movimientos->seteo_estado(kIngresado, id);
    unidad.confirmo();
    resultado.idMovimiento = id;
    resultado.estado = kIngresado;
    return resultado;
}
