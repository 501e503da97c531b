/*
 * Makes a document's stock entry through PosteoDeposito and then writes the resulting number on
 * the document's stored row. Two of the functions take a document the caller has already loaded;
 * the question and the posting it leads to start from a movement id and each load the document
 * again, so nothing is carried from one to the other. The deposit comes first in both posting
 * functions, since the number to store is only known once it has answered.
 */
#include "movimiento_stock.h"

#include "posteo_deposito.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"
#include "puesto.h"

#include <optional>

namespace {

PosteoDeposito posteo_de(Puesto& puesto) { return PosteoDeposito(&puesto.baseDepo(), puesto.configuracion().codDepo); }

// The document of the movement, as stored; none when the movement or its document is gone.
std::optional<DocumentoDua> documento_del_movimiento(Puesto& puesto, int idMovimiento, int* enVerificacion = nullptr) {
    Movimientos& movimientos = *puesto.movimientos;
    const std::optional<Movimiento> m = movimientos.cargo_id(idMovimiento);
    if (!m) return std::nullopt;
    std::optional<DocumentoDua> d = puesto.documentos->cargo_por_id(m->IdDocumento);
    // The count is written only when the document was found, so a caller that passes the pointer
    // sets its own starting value; without the pointer the verification query is not run.
    if (d && enVerificacion) *enVerificacion = movimientos.sin_fin_de_verificacion(d->id);
    return d;
}

QString ya_no_existe(int idMovimiento) {
    return QStringLiteral("El movimiento %1 o su documento ya no existen").arg(idMovimiento);
}

}  // namespace

// Fixed notation with no decimals keeps long numbers whole: 1234567 gives "1234567", where Qt's
// default format for a double would give "1.23457e+06".
QString numero_de_stock(double movimientoDepo) { return QString::number(movimientoDepo, 'f', 0); }

double posteo_en_deposito(Puesto& puesto, DocumentoDua& documento, const QString& matTractor, bool generarSalida) {
    const double numero = posteo_de(puesto).ingreso_en_deposito(documento, matTractor, generarSalida);
    puesto.documentos->salvo_movimiento_depo(documento.id, numero);
    return numero;
}

double posteo_del_ultimo_camion(Puesto& puesto, DocumentoDua& documento, const QString& matTractor) {
    PosteoDeposito posteo = posteo_de(puesto);
    const double sinRegistrar = posteo.posteo_sin_registrar(documento);
    // A positive number is an entry the deposit already holds, adopted without posting again.
    // Otherwise the returned number is dropped, because the lines below read
    // documento.MovimientoDepo, which the posting is relied on to fill.
    if (sinRegistrar > 0) documento.MovimientoDepo = sinRegistrar;
    else (void)posteo.ingreso_en_deposito(documento, matTractor, true);
    puesto.documentos->salvo_movimiento_depo(documento.id, documento.MovimientoDepo);
    return documento.MovimientoDepo;
}

zarpel::Resultado pregunta_movimiento_stock(Puesto& puesto, int idMovimiento) {
    int enVerificacion = 0;
    const std::optional<DocumentoDua> d = documento_del_movimiento(puesto, idMovimiento, &enVerificacion);
    if (!d) return zarpel::Resultado::rehusado_por(ya_no_existe(idMovimiento));
    // Trucks of the document still under (or waiting for) verification: posting now
    // enters the stock before their cargo is checked.
    const QString aviso =
        enVerificacion == 1 ? QStringLiteral("1 camion del documento %1 no termino la verificacion.\n").arg(d->numero_y_ano())
        : enVerificacion > 1 ? QStringLiteral("%1 camiones del documento %2 no terminaron la verificacion.\n")
                                   .arg(enVerificacion)
                                   .arg(d->numero_y_ano())
                             : QString();
    // Every posting makes a new stock movement: a second one is asked for knowingly.
    if (d->MovimientoDepo > 0)
        return zarpel::Resultado::a_confirmar(aviso + QStringLiteral("El documento %1 ya tiene el movimiento de stock %2.\n"
                                                                     "¿Generar otro movimiento de stock?")
                                                          .arg(d->numero_y_ano(), numero_de_stock(d->MovimientoDepo)));
    return zarpel::Resultado::a_confirmar(
        aviso + QStringLiteral("¿Generar el movimiento de stock del documento %1?").arg(d->numero_y_ano()));
}

zarpel::Resultado genero_movimiento_stock(Puesto& puesto, int idMovimiento) {
    // Loaded afresh because the document may have gone since the question was asked; the
    // verification count is left out, as only the question uses it.
    std::optional<DocumentoDua> d = documento_del_movimiento(puesto, idMovimiento);
    if (!d) return zarpel::Resultado::rehusado_por(ya_no_existe(idMovimiento));
    const double numero = posteo_en_deposito(puesto, *d, QString(), false);
    return zarpel::Resultado::listo(QStringLiteral("Se genero el movimiento de stock %1 del documento %2")
                                        .arg(numero_de_stock(numero), d->numero_y_ano()));
}
