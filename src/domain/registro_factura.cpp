/*
 * Records an invoice on a document and moves its movement from administration to ready to leave.
 * The input is checked before the database is touched, then the waiting movement is looked up, and
 * the two writes run inside one transaction. Every outcome, refusal or success, is answered as a
 * ResultadoFactura with its text for the operator.
 */
#include "registro_factura.h"

#include "auditoria.h"
#include "puesto.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"
#include "transaccion.h"
#include "validacion_entrada.h"

#include <stdexcept>

namespace {

// The movement id stays 0 unless a movement was found, so only the refusal for a lost race carries
// one.
ResultadoFactura rehusada(ResultadoFactura::Estado estado, const QString& mensaje, int idMovimiento = 0) {
    ResultadoFactura r;
    r.estado = estado;
    r.mensaje = mensaje;
    r.idMovimiento = idMovimiento;
    return r;
}

}  // namespace

ResultadoFactura registro_factura(Puesto& puesto, int idDocumento, const QString& factura) {
    if (factura.trimmed().isEmpty())
        return rehusada(ResultadoFactura::FaltaFactura, QStringLiteral("Falta ingresar el numero de factura"));
    if (const QString motivo = zarpel::texto_rehusado({{QStringLiteral("Factura"), factura, zarpel::ancho::kFactura}});
        !motivo.isEmpty())
        return rehusada(ResultadoFactura::FaltaFactura, motivo);
    if (idDocumento <= 0) return rehusada(ResultadoFactura::FaltaDocumento, QStringLiteral("Falta elegir el documento"));

    Movimientos& movimientos = *puesto.movimientos;
    // This lookup runs outside the transaction, so the movement may change state before the
    // update; paso_de_estado settles that by checking the state again.
    const int id = movimientos.doy_Id_Mov_en_Adm(idDocumento);
    if (id == 0)
        return rehusada(ResultadoFactura::SinMovimiento,
                        QStringLiteral("El documento no tiene un movimiento en Administracion: no se registro nada"));
    // The state change and the invoice are one unit. The state moves first, checked:
    // when another workstation took the movement on, its UPDATE changes no row and
    // the invoice is not written either.
    Transaccion unidad(puesto.baseZarpel());
    // Lives until the function returns, so it spans the state change as well as the invoice.
    AccionAuditada accion(puesto.baseZarpel(), QStringLiteral("factura"));
    if (!movimientos.paso_de_estado(id, kAdministracion, kParaSalir)) {
        // Read again to tell the operator where the movement is now; the state is blank if its row
        // has gone.
        const QString estado = movimientos.cargo_id(id).value_or(Movimiento{}).estado;
        return rehusada(ResultadoFactura::SinMovimiento,
                        QStringLiteral("Otro puesto ya llevo el movimiento %1 al estado %2: no se registro nada")
                            .arg(codigo_movimiento(id), estado),
                        id);
    }
    puesto.documentos->set_factura(factura, idDocumento);
    // Read before the commit: a step that cannot say what it stored stores nothing.
    const std::optional<DocumentoDua> d = puesto.documentos->cargo_por_id(idDocumento);
    // If the document cannot be read back, the confirmation names it by its id.
    const QString documento = d ? d->numero_y_ano() : QString::number(idDocumento);
    // Each return above this line leaves the unit unconfirmed. The success result is built only
    // after it, so a registration is not announced before it is stored.
    unidad.confirmo();
    ResultadoFactura r;
    r.estado = ResultadoFactura::Registrada;
    r.idMovimiento = id;
    r.confirmacion = QStringLiteral("Factura %1 registrada para el documento %2: el movimiento %3 pasa a SAL")
                         .arg(factura.trimmed(), documento, codigo_movimiento(id));
    return r;
}
