/*
 * Checks the two numbers of the command line, opens the workstation and has it record the pair.
 * The exit code is 2 for bad arguments and 1 when opening or recording fails.
 */
#include "ctl_numero_dna.h"

#include "ctl_puesto.h"
#include "registro_numero_dna.h"

#include <QRegularExpression>
#include <cstdio>

int ctl_numero_dna(const QStringList& args) {
    // At most nine digits keeps toInt within range: 999999999 still fits a 32-bit int, and a sign
    // is refused.
    static const QRegularExpression entero("^\\d{1,9}$");
    if (args.size() != 2 || !entero.match(args[0]).hasMatch() || !entero.match(args[1]).hasMatch()) {
        std::fputs("uso: zarpelctl numero-dna ID NUMERO\n", stderr);
        return 2;
    }
    const auto puesto = ctl::abro_puesto();
    if (!puesto) return 1;
    const ResultadoNumeroDna r = registro_numero_dna(*puesto, args[0].toInt(), args[1].toInt());
    std::fprintf(r.registrado ? stdout : stderr, "%s\n", qPrintable(r.mensaje));
    return r.registrado ? 0 : 1;
}
