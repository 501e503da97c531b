#include "paso_operacion.h"

#include "auditoria.h"
#include "codigos.h"
#include "fecha.h"
#include "movimiento_stock.h"
#include "orden_de_pasos.h"
#include "puesto.h"
#include "texto.h"
#include "transaccion.h"
#include "transmision_dna.h"
#include "pt_camiones.h"
#include "pt_contenedores.h"
#include "pt_despachantes.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"
#include "pt_transportistas.h"

#include <QDateTime>
#include <limits>

namespace {

// The operation due for a movement as it was read: the first rule that applies.
QString operacion_debida(const Movimiento& m) {
    if (!zarpel::fecha_valida(m.InicioVerif))
        return m.estado == kPendiente ? QStringLiteral("Inicio Verificacion (No transmitido a DNA")
                                      : QStringLiteral("Inicio Verificacion");
    if (!zarpel::fecha_valida(m.FinVerif)) return QStringLiteral("Fin de Verificacion");
    if (zarpel::fecha_valida(m.salida)) return QStringLiteral("Movimiento ya tiene salida");
    if (m.estado == kAdministracion) return QStringLiteral("Debe intervenir Administracion");
    return QStringLiteral("Salida");
}

// The gate tells a verification end from none by day 100 after the epoch (see
// Movimientos::EsUltimo): a date up to that day would leave the document's last
// truck unnoticed, so no step records one.
constexpr TDateTime kUltimoDiaSinFecha = 100;

// The document's stock entry is due and missing: a claim an interrupted posting
// left (the document at -1), or a last truck ready to leave whose document was
// never posted (its verification ended without the posting).
bool falta_posteo(Movimientos& movimientos, const Movimiento& m, const DocumentoDua& d) {
    if (d.MovimientoDepo < 0) return true;
    return m.estado == kParaSalir && d.MovimientoDepo == 0 && zarpel::fecha_valida(m.FinVerif) &&
           !zarpel::fecha_valida(m.salida) && movimientos.EsUltimo(m);
}

// Only these states have an operation to record at the gate.
// The audit's name of the step recorded from a state.
QString nombre_del_paso(const QString& estado) {
    if (estado == QLatin1String("ING")) return QStringLiteral("inicio verificacion");
    if (estado == QLatin1String("VER")) return QStringLiteral("fin verificacion");
    if (estado == QLatin1String("SAL")) return QStringLiteral("salida");
    return QStringLiteral("operacion");
}

bool tiene_transicion(const QString& estado) {
    return estado == kIngresado || estado == kVerificando || estado == kParaSalir;
}


QString otro_puesto(int idMovimiento, const QString& estado) {
    return QStringLiteral("Otro puesto ya llevo el movimiento %1 al estado %2: no se registro nada")
        .arg(codigo_movimiento(idMovimiento), estado);
}

}  // namespace

int numero_de_movimiento(const QString& texto) {
    QString t = zarpel::trim_blanks(texto);
    // The voucher prints the code as Code 39, framed by its start and stop "*".
    while (t.startsWith(QLatin1Char('*'))) t.remove(0, 1);
    const qint64 n = zarpel::leading_decimal(t);
    return n > 0 && n <= std::numeric_limits<int>::max() ? static_cast<int>(n) : 0;
}

PasoOperacion::PasoOperacion(Puesto& puesto) : p_(puesto) {}

void PasoOperacion::limpio() {
    // The trace's closing block still names the state last read.
    Movimiento ninguno;
    ninguno.estado = movimiento_.estado;
    movimiento_ = ninguno;
    idMostrado_ = 0;
    estadoMostrado_.clear();
    estadoEnBase_.clear();
    vista_ = {};
}

VistaOperacion PasoOperacion::proceso_movimiento(int N, const QString& fecha, const QString& hora) {
    trazo({QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm"), "Movimiento por parametro: " + QString::number(N),
           "Movimiento: " + QString::number(idMostrado_)});
    if (idMostrado_ != 0 && idMostrado_ != N) {
        // Another number while one is shown: that one is shown instead, nothing recorded.
        limpio();
        VistaOperacion v = proceso_movimiento(N, fecha, hora);
        trazo_cola();
        return v;
    }
    const bool mostrando = idMostrado_ == 0;
    VistaOperacion v = mostrando ? muestro(N) : registro(fecha, hora);
    // A missing movement and a refused date or time leave the trace without its tail.
    if (v.mostrado == mostrando) trazo_cola();
    return v;
}

VistaOperacion PasoOperacion::muestro(int N) {
    const std::optional<Movimiento> leido = p_.movimientos->cargo_id(N);
    if (leido) movimiento_ = *leido;
    if (!leido || leido->IdDocumento == 0) {
        limpio();
        VistaOperacion v;
        v.operacion = QStringLiteral("Movimiento Inexistente");
        return v;
    }
    const std::optional<DocumentoDua> d = p_.documentos->cargo_por_id(movimiento_.IdDocumento);
    VistaOperacion v = vista_del_movimiento(N, d);
    llamo_a_verificacion(N);
    trazo({"IF MOVIMIENTO ID 0"});
    if (d) documentoTrazado_ = *d;
    trazo_bloque();

    idMostrado_ = N;
    v.mostrado = true;
    v.idMovimiento = N;
    v.estado = estadoEnBase_;
    vista_ = v;
    return v;
}

// What the show step puts on the screen for the movement read, with its document `d`.
VistaOperacion PasoOperacion::vista_del_movimiento(int N, const std::optional<DocumentoDua>& d) {
    const Movimiento& m = movimiento_;
    VistaOperacion v;
    if (d) {
        v.verificador = d->verificador;
        v.despachante = p_.despachantes->cargo_por_id(d->despachante).value_or(Despachante{}).nombre;
    }
    v.fecha = QDate::currentDate().toString("dd/MM/yyyy");
    v.hora = QTime::currentTime().toString("hh:mm:ss");
    QStringList numeros;
    p_.contenedores->cargo_por_id_movimiento(N, numeros);
    v.contenedores = numeros.join(',');
    v.operacion = operacion_debida(m);
    muestro_vehiculos(v);
    if (!d) return v;
    // A trip customs never accepted is still owed, also once the step below or a later
    // one took the movement past "PEN": it can be sent again from the movement list.
    const QString pendiente = viaje_pendiente(d->tipo, p_.movimientos->doy_ordinal_dna(N), m.EnvioDna);
    if (!pendiente.isEmpty()) v.avisoDna = "Viaje a DNA: " + pendiente + " (Retransmitir a DNA en Movimientos)";
    // A movement waiting for administration or ready to leave whose document's stock
    // entry is missing: the next Enter posts it.
    if ((m.estado == kAdministracion || m.estado == kParaSalir) && falta_posteo(*p_.movimientos, m, *d))
        v.operacion = QStringLiteral("Ingreso en deposito pendiente");
    return v;
}

// Called up for its verification, the movement counts as entered from here on, also
// when customs never accepted its trip ("PEN").
void PasoOperacion::llamo_a_verificacion(int N) {
    estadoMostrado_ = movimiento_.estado;
    estadoEnBase_ = movimiento_.estado;
    if (zarpel::fecha_valida(movimiento_.InicioVerif)) return;
    p_.movimientos->seteo_estado(kIngresado, N);
    estadoEnBase_ = kIngresado;
}

VistaOperacion PasoOperacion::registro(const QString& fecha, const QString& hora) {
    const TDateTime dia = zarpel::parse_short_date(fecha);
    if (dia == 0) return rehusado(QStringLiteral("Fecha Invalida"), CampoOperacion::Fecha);
    if (dia <= kUltimoDiaSinFecha)
        return rehusado(QStringLiteral("Fecha Invalida: debe ser posterior al 09/04/1900"), CampoOperacion::Fecha);
    const double horaDelDia = zarpel::parse_time_of_day(hora);
    if (horaDelDia <= 0) return rehusado(QStringLiteral("Hora Invalida"), CampoOperacion::Hora);

    posteando_ = false;
    movimientoStock_ = 0;
    try {
        return registro_en_unidad(dia + horaDelDia);
    } catch (const std::exception& e) {
        // The unit rolled back: nothing of the step stayed in the gate database.
        if (!posteando_) throw;
        return posteo_fallido(QString::fromUtf8(e.what()));
    }
}

VistaOperacion PasoOperacion::registro_en_unidad(TDateTime cuando) {
    // The step with its state change is one unit of the gate database; the stock
    // posting it may make commits in the deposit first, inside it.
    Transaccion unidad(p_.baseZarpel());
    AccionAuditada accion(p_.baseZarpel(), nombre_del_paso(estadoMostrado_));
    if (!releo_con_documento_tomado()) {
        const QString mensaje = "El movimiento " + codigo_movimiento(idMostrado_) + " ya no existe";
        VistaOperacion v = terminado({}, false, mensaje);
        v.confirmacion = mensaje;
        return v;
    }
    if (const QString antes = paso_antes_del_anterior(movimiento_, estadoMostrado_, cuando); !antes.isEmpty())
        return rehusado(antes, CampoOperacion::Hora);  // the unit ends unconfirmed: nothing stored
    std::optional<DocumentoDua> d = p_.documentos->cargo_por_id(movimiento_.IdDocumento);
    DocumentoDua* documento = d ? &*d : nullptr;
    const PasoHecho hecho = hago_el_paso(cuando, documento);
    trazo({"IF MOVIMIENTO = IDMOV"});
    if (documento) documentoTrazado_ = *documento;
    trazo_bloque();
    // Read before the commit: a step that cannot say what it stored stores nothing.
    const QString linea =
        hecho.mensaje.isEmpty() ? confirmacion(estadoMostrado_, hecho.estado, cuando) : hecho.mensaje;
    unidad.confirmo();
    VistaOperacion v = terminado(hecho.estado, hecho.registrado, hecho.mensaje);
    v.confirmacion = linea;
    return v;
}

// The movement shown, read again once its document's row is held; false when it is
// gone. The decision is taken on the state shown, but another workstation may have
// moved the movement on since: the state change itself only happens from the state
// read (see Movimientos::paso_de_estado).
bool PasoOperacion::releo_con_documento_tomado() {
    const std::optional<Movimiento> primero = p_.movimientos->cargo_id(idMostrado_);
    if (!primero) return false;
    p_.documentos->bloqueo_fila(primero->IdDocumento);
    const std::optional<Movimiento> leido = p_.movimientos->cargo_id(idMostrado_);
    if (!leido)
        throw std::runtime_error("El movimiento " + codigo_movimiento(idMostrado_).toStdString() + " ya no existe");
    movimiento_ = *leido;
    return true;
}

// The posting a cut step left, then the operation due from the state shown.
PasoOperacion::PasoHecho PasoOperacion::hago_el_paso(TDateTime cuando, DocumentoDua* documento) {
    PasoHecho hecho{movimiento_.estado, {}, false};
    if (documento && documento->MovimientoDepo < 0) {
        completo_posteo_reclamado(*documento);
        hecho.registrado = true;
    }
    if (!tiene_transicion(estadoMostrado_)) return hecho;
    const QString nuevo = movimiento_.estado == estadoEnBase_ ? transicion(cuando, documento) : QString();
    if (nuevo.isEmpty()) {
        // The state the other workstation left.
        hecho.estado = p_.movimientos->cargo_id(idMostrado_).value_or(Movimiento{}).estado;
        hecho.mensaje = otro_puesto(idMostrado_, hecho.estado);
    } else {
        hecho.estado = nuevo;
        hecho.registrado = true;
    }
    return hecho;
}

// The last truck's stock posting failed: nothing was recorded, the movement stays
// shown and the same number again tries once more.
VistaOperacion PasoOperacion::posteo_fallido(const QString& motivo) {
    const QString& documento = documentoEnPosteo_;
    VistaOperacion v = rehusado(
        QStringLiteral("No se pudo hacer el ingreso en deposito del documento %1: %2").arg(documento, motivo),
        CampoOperacion::Movimiento);
    v.confirmacion = QStringLiteral("No se registro nada: fallo el ingreso en deposito del documento %1. "
                                    "Revise la conexion con la base de deposito y repita el numero del movimiento")
                         .arg(documento);
    return v;
}

// Records the operation due from the state shown; answers the new state, or empty
// when another workstation changed the state first.
QString PasoOperacion::transicion(TDateTime cuando, DocumentoDua* documento) {
    Movimientos& movimientos = *p_.movimientos;
    const int id = idMostrado_;
    if (estadoMostrado_ == kIngresado) {
        if (!movimientos.paso_de_estado(id, kIngresado, kVerificando)) return {};
        movimientos.seteo_fecha_ini_verificacion(id, cuando);
        return kVerificando;
    }
    if (estadoMostrado_ == kVerificando) return termino_verificacion(id, cuando, documento);
    if (documento && falta_posteo(movimientos, movimiento_, *documento)) {
        // The last truck left ready to leave without its document's stock entry (its
        // verification ended when the posting could not follow): it is posted now and
        // the truck waits for administration, as at the end of its verification.
        if (!movimientos.paso_de_estado(id, kParaSalir, kAdministracion)) return {};
        // Held by this transaction, the document cannot have been claimed meanwhile;
        // should it have been, nothing of this step stays.
        if (!p_.documentos->reservo_ingreso_en_deposito(*documento))
            throw std::runtime_error(("Otro puesto tomo el ingreso en deposito del documento del movimiento " +
                                      codigo_movimiento(id)).toStdString());
        posteo_del_documento(*documento);
        return kAdministracion;
    }
    if (!movimientos.paso_de_estado(id, kParaSalir, kFinalizado)) return {};
    movimientos.seteo_fecha_salida(id, cuando);
    return kFinalizado;
}

// The end of the verification: ready to leave, or, for the document's last truck,
// waiting for administration with the document's stock entry posted.
QString PasoOperacion::termino_verificacion(int id, TDateTime cuando, DocumentoDua* documento) {
    Movimientos& movimientos = *p_.movimientos;
    if (!movimientos.paso_de_estado(id, kVerificando, kParaSalir)) return {};
    movimientos.seteo_fecha_fin_verificacion(id, cuando);
    if (!documento || !movimientos.EsUltimo(movimiento_)) return kParaSalir;
    // The workstations take the document's trucks one at a time (Documentos::bloqueo_fila),
    // so only the one that ends the last verification finds every truck verified;
    // the claim stays as a second guard for a connection that cannot hold the row.
    if (!p_.documentos->reservo_ingreso_en_deposito(*documento)) return kParaSalir;
    movimientos.seteo_estado(kAdministracion, id);
    posteo_del_documento(*documento);
    return kAdministracion;
}

// A claim an interrupted posting left on the document (-1): the posting is made now,
// or recorded when the deposit holds it already.
void PasoOperacion::completo_posteo_reclamado(DocumentoDua& documento) { posteo_del_documento(documento); }

// The document's stock entry with its exit; a failure of the posting itself is told
// apart from the rest of the step (see registro).
void PasoOperacion::posteo_del_documento(DocumentoDua& documento) {
    const QString tractor = matricula_del_tractor();
    documentoEnPosteo_ = documento.numero_y_ano();
    posteando_ = true;
    movimientoStock_ = posteo_del_ultimo_camion(p_, documento, tractor);
    posteando_ = false;
}

// The line that tells the operator what the record step stored.
QString PasoOperacion::confirmacion(const QString& estadoAntes, const QString& estado, TDateTime cuando) {
    QStringList detalle{codigo_movimiento(idMostrado_)};
    if (const QString tractor = matricula_del_tractor(); !tractor.isEmpty()) detalle << tractor;
    detalle << zarpel::to_qdatetime(cuando).toString("dd/MM/yyyy HH:mm");
    const QString datos = "movimiento " + detalle.join(", ");
    QString hecho;
    if (estadoAntes == kIngresado && estado == kVerificando) hecho = "Inicio Verificacion registrado: " + datos;
    else if (estadoAntes == kVerificando && (estado == kParaSalir || estado == kAdministracion))
        hecho = "Fin de Verificacion registrado: " + datos;
    else if (estadoAntes == kParaSalir && estado == kFinalizado) hecho = "Salida registrada: " + datos;
    if (movimientoStock_ > 0) {
        const QString posteo = QStringLiteral("ingreso en deposito del documento %1 con el movimiento de stock %2, "
                                              "pasa a Administracion")
                                   .arg(documentoEnPosteo_, numero_de_stock(movimientoStock_));
        return hecho.isEmpty() ? "Registrado el " + posteo : hecho + "; " + posteo;
    }
    if (!hecho.isEmpty()) return hecho;
    return QStringLiteral("Nada que registrar: movimiento %1 en estado %2").arg(codigo_movimiento(idMostrado_), estado);
}

// The truck the operator checks at the gate: tractor, semi-trailer and carrier.
void PasoOperacion::muestro_vehiculos(VistaOperacion& v) {
    const Movimiento& m = movimiento_;
    const Camiones& camiones = *p_.camiones;
    const Camion tractor = camiones.cargo_por_id(m.matriculaCamion).value_or(Camion{});
    v.camion = tractor.matricula;
    if (m.matriculaZorra > 0) v.semi = camiones.cargo_por_id(m.matriculaZorra).value_or(Camion{}).matricula;
    if (tractor.empresa > 0)
        v.transportista = p_.transportistas->cargo_por_id(tractor.empresa).value_or(Transportista{}).nombre;
}

QString PasoOperacion::matricula_del_tractor() {
    return p_.camiones->cargo_por_id(movimiento_.matriculaCamion).value_or(Camion{}).matricula;
}

VistaOperacion PasoOperacion::rehusado(const QString& mensaje, CampoOperacion foco) const {
    VistaOperacion v = vista_;
    v.mensaje = mensaje;
    v.foco = foco;
    // The date and time stay as the operator left them.
    v.fecha.clear();
    v.hora.clear();
    return v;
}

VistaOperacion PasoOperacion::terminado(const QString& estado, bool registrado, const QString& mensaje) {
    VistaOperacion v;
    v.idMovimiento = idMostrado_;
    v.estado = estado;
    v.registrado = registrado;
    v.mensaje = mensaje;
    limpio();
    return v;
}

// The trace is gathered only for a workstation that writes it (trace switch at start).
void PasoOperacion::trazo(const QStringList& lineas) {
    if (p_.trazaActiva) p_.logOperaciones << lineas;
}

void PasoOperacion::trazo_bloque() {
    if (!p_.trazaActiva) return;
    const Movimiento& m = movimiento_;
    trazo({"Movimiento: " + QString::number(m.id), "MovimientoDepo: " + numero_de_stock(documentoTrazado_.MovimientoDepo),
           "Movimiento estado: " + m.estado,
           "Movimiento es ultimo: " + QString::number(p_.movimientos->EsUltimo(m) ? 1 : 0),
           "Documento: " + QString::number(documentoTrazado_.id), QString()});
}

void PasoOperacion::trazo_cola() {
    if (!p_.trazaActiva) return;
    trazo({"Datos Finales:"});
    trazo_bloque();
    trazo({QString(56, QLatin1Char('*')), QString()});
    p_.salvo_log(QString());
}
