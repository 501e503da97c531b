/*
 * Posts a document's stock entry in the deposit and records the resulting movement number with the
 * document. Everything works on the puesto's shared documentos object, so the right document must
 * be loaded first. For a posting on request, pregunta_movimiento_stock loads it and words the
 * question, and genero_movimiento_stock then posts whatever is loaded.
 */
#include "movimiento_stock.h"

#include "puesto.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"

namespace {


}  // namespace

// Fixed format without decimals keeps every digit: the default format would show 1234567 as
// 1.23457e+06.
QString numero_de_stock(double movimientoDepo) { return QString::number(movimientoDepo, 'f', 0); }

double posteo_en_deposito(Puesto& puesto, const QString& matTractor, bool generarSalida) {
    Documentos& d = *puesto.documentos;
    d.ingreso_en_deposito(matTractor, generarSalida);
    d.salvo_movimiento_depo();
    return d.MovimientoDepo;
}

double posteo_del_ultimo_camion(Puesto& puesto, const QString& matTractor) {
    Documentos& d = *puesto.documentos;
    const double sinRegistrar = d.posteo_sin_registrar();
    // A number above 0 is a posting the deposit already holds, so it is adopted as it is;
    // otherwise a new entry is made. Either way the save below records it.
    if (sinRegistrar > 0) d.MovimientoDepo = sinRegistrar;
    else d.ingreso_en_deposito(matTractor, true);
    d.salvo_movimiento_depo();
    return d.MovimientoDepo;
}

QString pregunta_movimiento_stock(Puesto& puesto, int idMovimiento) {
    Movimientos& m = *puesto.movimientos;
    Documentos& d = *puesto.documentos;
    m.inicializar();
    d.inicializar();
    // The document's id comes from the movement, so the order matters; if either load fails the
    // empty answer means there is nothing to ask.
    if (!m.cargo_id(idMovimiento) || !d.cargo_por_id(m.IdDocumento)) return {};
    // Trucks of the document still under (or waiting for) verification: posting now
    // enters the stock before their cargo is checked.
    const int enVerificacion = m.sin_fin_de_verificacion(d.Id());
    // The warning goes in front of either question: none for 0 trucks, the singular for 1, the
    // plural with its count from 2 up.
    const QString aviso =
        enVerificacion == 1 ? QStringLiteral("1 camion del documento %1 no termino la verificacion.\n").arg(d.numero_y_ano())
        : enVerificacion > 1 ? QStringLiteral("%1 camiones del documento %2 no terminaron la verificacion.\n")
                                   .arg(enVerificacion)
                                   .arg(d.numero_y_ano())
                             : QString();
    // Every posting makes a new stock movement: a second one is asked for knowingly.
    if (d.MovimientoDepo > 0)
        return aviso + QStringLiteral("El documento %1 ya tiene el movimiento de stock %2.\n"
                                      "¿Generar otro movimiento de stock?")
                           .arg(d.numero_y_ano(), numero_de_stock(d.MovimientoDepo));
    return aviso + QStringLiteral("¿Generar el movimiento de stock del documento %1?").arg(d.numero_y_ano());
}

QString genero_movimiento_stock(Puesto& puesto) {
    const double numero = posteo_en_deposito(puesto, QString(), false);
    return QStringLiteral("Se genero el movimiento de stock %1 del documento %2")
        .arg(numero_de_stock(numero), puesto.documentos->numero_y_ano());
}
