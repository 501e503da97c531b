#include "registro_ingreso.h"

#include "fecha.h"
#include "mensaje_viaje.h"
#include "puesto.h"
#include "settings.h"
#include "transaccion.h"
#include "validacion_entrada.h"
#include "pt_camiones.h"
#include "pt_configuracion.h"
#include "pt_contenedores.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"
#include "soap_dna.h"
#include "x509_certificate.h"
#include "x509_signer.h"

#include <QDateTime>
#include <stdexcept>

namespace {

constexpr int kTipoCamion = 1;  // the truck-type record given to a plate seen for the first time
constexpr int kTipoMercaderia = 1;

// A movement that customs already accepted, or that went on through the gate, is
// never registered again: that would wipe its exit and send its trip twice. Why
// not; empty when the exit can be registered.
QString motivo_para_no_tomar(Movimientos& movimientos, int idDocumento, int ordinal) {
    const int existente = movimientos.doy_id_por_documento_y_ordinal(idDocumento, ordinal);
    if (existente == 0 || !movimientos.cargo_id(existente)) return {};
    if (movimientos.estado.trimmed().isEmpty() || movimientos.estado == kPendiente) return {};
    return QStringLiteral("El movimiento %1 de esta salida ya esta en estado %2: no se vuelve a ingresar")
        .arg(codigo_movimiento(existente), movimientos.estado);
}

// A trip that went to customs and got no answer that could be read may have been
// registered there: sending it again unasked could register the exit twice. Why the
// operator has to confirm; empty when the trip was never sent or the answer was read.
QString motivo_para_confirmar(const Movimientos& movimientos) {
    if (movimientos.EnvioDna == 0) return {};
    const QDateTime cuando = zarpel::to_qdatetime(movimientos.EnvioDna);
    return QStringLiteral("El viaje ya se envio a DNA el %1 a las %2 sin respuesta: "
                          "puede quedar registrado dos veces. ¿Reenviar?")
        .arg(cuando.toString("dd/MM/yyyy"), cuando.toString("HH:mm"));
}

// The same for the pending movement of that exit, which a registration takes over.
QString motivo_para_confirmar_salida(Movimientos& movimientos, int idDocumento, int ordinal) {
    const int existente = movimientos.doy_id_por_documento_y_ordinal(idDocumento, ordinal);
    if (existente == 0 || !movimientos.cargo_id(existente)) return {};
    return motivo_para_confirmar(movimientos);
}

// The truck of that plate, found or created, now belongs to the carrier selected and,
// when one was chosen, to the driver who brought it: the voucher names the truck's
// driver. 0 when its row could not be written, with the database's reason in `error`.
int guardo_camion(Camiones& camiones, const QString& matricula, int empresa, int chofer, QString& error) {
    if (camiones.existeMatricula(matricula)) {
        camiones.cargo_por_matricula(matricula);
    } else {
        camiones.inicializar();
        camiones.matricula = matricula;
        camiones.tipo = kTipoCamion;
    }
    camiones.empresa = empresa;
    if (chofer > 0) camiones.chofer = chofer;
    if (camiones.salvo()) return camiones.Id();
    error = "No se pudo guardar el camion " + matricula + ": " + camiones.error();
    return 0;
}

int guardo_movimiento(Movimientos& movimientos, int idDocumento, int idCamion, const DatosIngreso& datos) {
    movimientos.inicializar();
    movimientos.matriculaCamion = idCamion;
    movimientos.matriculaZorra = datos.semi;
    movimientos.entrada = zarpel::now_tdatetime();
    movimientos.salida = 0;
    movimientos.IdDocumento = idDocumento;
    movimientos.ordinalDNA = datos.ordinal;
    movimientos.tipoMercaderia = kTipoMercaderia;
    movimientos.observaciones = datos.observaciones;
    movimientos.salvo();
    movimientos.seteo_estado(kPendiente, movimientos.Id());
    return movimientos.Id();
}

// Only the ticked containers of this document travel with the movement. A
// container typed at the gate has no document yet (`deDocumento` 0): it takes the
// movement's. Why a link could not be stored; empty when all were.
QString adjunto_contenedores(Contenedores& contenedores, int deDocumento, int idDocumento, int idMovimiento,
                             const QStringList& numeros) {
    contenedores.seteo_contenedores_del_movimiento(idMovimiento);
    for (const QString& numero : numeros) {
        const int id = contenedores.doy_id_por_Documento_y_numero(deDocumento, numero);
        if (id <= 0 || !contenedores.cargo_por_id(id)) continue;
        contenedores.idMovimiento = idMovimiento;
        contenedores.idDua = idDocumento;
        if (!contenedores.salvo()) return "No se pudo asociar el contenedor " + numero + ": " + contenedores.error();
    }
    return {};
}

// The gate's rows of a registration (truck, movement in "PEN", container links),
// stored whole or not at all. The movement's id; 0 with the reason in `error`.
int guardo_registro(Puesto& puesto, int deDocumento, int idDocumento, const DatosIngreso& datos, QString& error) {
    Transaccion unidad(puesto.baseZarpel());
    const int idCamion = guardo_camion(*puesto.camiones, datos.matricula, datos.empresa, datos.chofer, error);
    if (idCamion == 0) return 0;
    const int id = guardo_movimiento(*puesto.movimientos, idDocumento, idCamion, datos);
    puesto.movimientos->seteo_chofer(id, puesto.camiones->chofer);  // who drove it in, as the truck now says
    error = adjunto_contenedores(*puesto.contenedores, deDocumento, idDocumento, id, datos.contenedores);
    if (!error.isEmpty()) return 0;
    unidad.confirmo();
    return id;
}

int guardo_documento_interno(Documentos& documentos, const DocumentoInterno& d) {
    documentos.inicializar();
    documentos.Seteo_Cod(documentos.existe_el_documento(d.numero, d.ano, d.tipo));
    // What a DUA brings, a document of the gate does not have; nothing of an earlier one stays.
    documentos.viaje.clear();
    documentos.verificador.clear();
    documentos.marcas.clear();
    documentos.descripcion.clear();
    documentos.totBultos = documentos.totBruto = documentos.totNeto = 0;
    documentos.FechaNumerado = 0;
    documentos.despachante = 0;
    documentos.tipo = d.tipo;
    documentos.numero = d.numero;
    documentos.ano = d.ano;
    documentos.cliente = d.cliente;
    if (!documentos.salvo()) throw std::runtime_error("El documento " + d.numero.toStdString() + " ya no esta en la base");
    return documentos.Id();
}

// The company's certificate with its key, looked up until one with a key is found.
// Why there is none; empty when the signer is ready.
QString preparo_firma(Puesto& puesto) {
    if (puesto.firmaLista) return {};
    const QString nombre = leo_registro_texto("CERT" + puesto.configuracion->rut);
    if (!puesto.certificado->LoadByCommonName(nombre)) return "No se encontro certificado Digital de " + nombre;
    if (!puesto.certificado->HasPrivateKey()) return QStringLiteral("Certificado no tiene clave privada");
    puesto.firmador->AssignX509Certificate(*puesto.certificado, true, false);
    puesto.firmador->SetAddX509Certificate(true);
    puesto.firmaLista = true;
    return {};
}

// A DUA movement whose trip customs has not accepted goes out, whatever state the
// gate took it to meanwhile (the operations step calls a "PEN" movement up as
// entered). `movimientos` holds the movement as the database has it now: the list it
// was picked from may be old.
QString motivo_para_no_enviar(Puesto& puesto, int idMovimiento) {
    Movimientos& movimientos = *puesto.movimientos;
    if (const int numeroDna = movimientos.doy_ordinal_dna(idMovimiento))
        return QStringLiteral("DNA ya acepto el viaje del movimiento %1 (movimiento DNA %2): no se reenvia")
            .arg(codigo_movimiento(idMovimiento))
            .arg(numeroDna);
    Documentos& documentos = *puesto.documentos;
    documentos.inicializar();
    if (documentos.cargo_por_id(movimientos.IdDocumento) && documentos.tipo != TIPO_DUA)
        return QStringLiteral("El movimiento %1 no es de un DUA: no tiene viaje que transmitir a DNA")
            .arg(codigo_movimiento(idMovimiento));
    return {};
}

// The state and the customs number go in together. An answer that was read and
// accepted nothing leaves the trip free to go again without a question.
void aplico_respuesta(Puesto& puesto, const zarpel::RespuestaDna& respuesta, int idMovimiento) {
    Movimientos& movimientos = *puesto.movimientos;
    Transaccion unidad(puesto.baseZarpel());
    bool aceptado = false;
    for (const zarpel::FilaRespuesta& fila : respuesta.filas) {
        if (!fila.acepta) continue;
        aceptado = true;
        // Only a pending movement enters; one the gate took further keeps its state.
        movimientos.paso_de_estado(idMovimiento, kPendiente, kIngresado);
        movimientos.seteo_ordinal_dna(static_cast<int>(fila.movimientoDna), idMovimiento);
    }
    if (respuesta.leida && !aceptado) movimientos.seteo_envio_dna(idMovimiento, 0);
    unidad.confirmo();
}

// A lost answer's row says that the trip did go out, and when: customs may hold it
// although nothing came back (a trip that never went out has no answer row at all).
void marco_respuesta_perdida(zarpel::RespuestaDna& respuesta, TDateTime enviado) {
    if (respuesta.leida) return;
    const QString cuando = zarpel::to_qdatetime(enviado).toString("HH:mm");
    for (zarpel::FilaRespuesta& fila : respuesta.filas) {
        const QString motivo = fila.ayuda;
        fila.ayuda = QStringLiteral("Enviado a DNA a las %1 sin respuesta legible: puede haber quedado registrado")
                         .arg(cuando);
        if (!motivo.isEmpty()) fila.ayuda += " (" + motivo + ")";
    }
}

}  // namespace

ResultadoIngreso envio_viaje(Puesto& puesto, int idMovimiento, bool confirmoReenvio) {
    ResultadoIngreso resultado;
    resultado.idMovimiento = idMovimiento;
    if (!puesto.movimientos->cargo_id(idMovimiento)) {
        resultado.mensaje = "No existe el movimiento " + codigo_movimiento(idMovimiento);
        return resultado;
    }
    resultado.estado = puesto.movimientos->estado;
    resultado.numeroDna = puesto.movimientos->doy_ordinal_dna(idMovimiento);
    resultado.mensaje = motivo_para_no_enviar(puesto, idMovimiento);
    if (!resultado.mensaje.isEmpty()) return resultado;
    if (!confirmoReenvio) {
        resultado.mensaje = motivo_para_confirmar(*puesto.movimientos);
        resultado.pideConfirmarReenvio = !resultado.mensaje.isEmpty();
        if (resultado.pideConfirmarReenvio) return resultado;
    }
    puesto.configuracion->cargo();
    resultado.mensaje = preparo_firma(puesto);
    if (!resultado.mensaje.isEmpty()) return resultado;
    QStringList cuerpo;
    puesto.movimientos->armo_xml_viaje(idMovimiento, cuerpo);
    const QStringList lineas = zarpel::armo_mensaje_viaje(puesto.configuracion->rut, QDateTime::currentDateTime(), cuerpo);
    QStringList firmado{puesto.firmador->SignXml(zarpel::texto_mensaje(lineas))};
    // Stored (and committed) before the upload: an answer lost on the way back must
    // not let the trip go out again unasked.
    const TDateTime enviado = zarpel::now_tdatetime();
    puesto.movimientos->seteo_envio_dna(idMovimiento, enviado);
    const QString respuesta = puesto.soapDna->RequestSoapDna(QStringLiteral("VIAJES"), firmado, {}, {}, false);
    resultado.enviado = true;
    resultado.respuesta = zarpel::leo_respuesta_dna(respuesta);
    marco_respuesta_perdida(resultado.respuesta, enviado);
    aplico_respuesta(puesto, resultado.respuesta, idMovimiento);
    if (puesto.movimientos->cargo_id(idMovimiento)) resultado.estado = puesto.movimientos->estado;
    resultado.numeroDna = puesto.movimientos->doy_ordinal_dna(idMovimiento);
    return resultado;
}

ResultadoIngreso registro_ingreso(Puesto& puesto, Documentos& documento, const DatosIngreso& datos) {
    ResultadoIngreso resultado;
    resultado.mensaje = zarpel::texto_rehusado(datos);
    if (!resultado.mensaje.isEmpty()) return resultado;
    resultado.mensaje = motivo_para_no_tomar(*puesto.movimientos, documento.Id(), datos.ordinal);
    if (!resultado.mensaje.isEmpty()) return resultado;
    if (!datos.confirmoReenvio) {
        resultado.mensaje = motivo_para_confirmar_salida(*puesto.movimientos, documento.Id(), datos.ordinal);
        resultado.pideConfirmarReenvio = !resultado.mensaje.isEmpty();
        if (resultado.pideConfirmarReenvio) return resultado;
    }
    const int id = guardo_registro(puesto, documento.Id(), documento.Id(), datos, resultado.mensaje);
    if (id == 0) return resultado;
    return envio_viaje(puesto, id, datos.confirmoReenvio);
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
    const int idDocumento = guardo_documento_interno(*puesto.documentos, documento);
    resultado.mensaje = motivo_para_no_tomar(*puesto.movimientos, idDocumento, datos.ordinal);
    if (!resultado.mensaje.isEmpty()) return resultado;
    const int id = guardo_registro(puesto, 0, idDocumento, datos, resultado.mensaje);
    if (id == 0) return resultado;
    puesto.movimientos->seteo_estado(kIngresado, id);
    unidad.confirmo();
    resultado.idMovimiento = id;
    resultado.estado = kIngresado;
    return resultado;
}
