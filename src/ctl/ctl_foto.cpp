/*
 * Copies the photo kept with a movement into a file. The photo is read completely, and its error
 * reported, before the destination is opened, so a failed read leaves a file already there as it
 * was.
 */
#include "ctl_foto.h"

#include "codigos.h"
#include "ctl_puesto.h"
#include "foto_movimiento.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <cstdio>

int ctl_foto(const QStringList& args) {
    // At most nine digits, so the largest id, 999999999, fits in an int and toInt() cannot
    // overflow.
    static const QRegularExpression id("^\\d{1,9}$");
    if (args.size() != 2 || !id.match(args[0]).hasMatch() || args[1].isEmpty()) {
        std::fprintf(stderr, "uso: zarpelctl foto ID ARCHIVO\n");
        return 2;
    }
    const auto puesto = ctl::abro_puesto();
    if (!puesto) return 1;
    const int idMovimiento = args[0].toInt();
    const FotoLeida foto = leo_foto_movimiento(puesto->baseZarpel(), idMovimiento);
    if (!foto.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(foto.error));
        return 1;
    }
    QSaveFile salida(args[1]);
    // QSaveFile writes to a temporary file and puts it in place only at commit(). A failed open or
    // short write returns before that, leaving no half-written photo under the name asked for.
    if (!salida.open(QIODevice::WriteOnly) || salida.write(foto.imagen) != foto.imagen.size() || !salida.commit()) {
        std::fprintf(stderr, "No se pudo escribir %s: %s\n", qPrintable(args[1]), qPrintable(salida.errorString()));
        return 1;
    }
    std::printf("Foto del movimiento %s en %s\n", qPrintable(codigo_movimiento(idMovimiento)), qPrintable(args[1]));
    return 0;
}
