/*
 * Records an invoice against a document through registro_factura and reports the movement cleared,
 * or the reason for the refusal.
 */
#include "ctl_factura.h"

#include "ctl_puesto.h"
#include "registro_factura.h"

#include <QRegularExpression>
#include <cstdio>

int ctl_factura(const QStringList& args) {
    // Nine digits at most keep toInt() in range: 999999999 fits an int. The invoice number is
    // passed on as typed.
    static const QRegularExpression clave("^\\d{1,9}$");
    if (args.size() != 2 || !clave.match(args[0]).hasMatch()) {
        std::fprintf(stderr, "uso: zarpelctl factura DOCUMENTO NUMERO   (DOCUMENTO: la clave del documento)\n");
        return 2;
    }
    const auto puesto = ctl::abro_puesto();
    if (!puesto) return 1;
    const ResultadoFactura r = registro_factura(*puesto, args[0].toInt(), args[1]);
    if (!r.registrada()) {
        std::fprintf(stderr, "%s\n", qPrintable(r.mensaje));
        // Only SinMovimiento ends with 1; another refusal shares 2 with bad arguments.
        return r.estado == ResultadoFactura::SinMovimiento ? 1 : 2;
    }
    std::printf("Factura %s del documento %s registrada\nMovimiento: %s\nEstado: %s\n", qPrintable(args[1]),
                qPrintable(args[0]), qPrintable(codigo_movimiento(r.idMovimiento)), qPrintable(kParaSalir));
    return 0;
}
