#pragma once
// The stock entry of a movement's document in the deposit's stock database, as the
// gate operations post it for the last truck and as "Generar Movimiento de Stock"
// posts it on the operator's request. The new stock movement number is stored with
// the document every time, so the next posting can name it.
#include "documento_dua.h"
#include "resultado.h"

#include <QString>

class Puesto;

// Posts `documento` and stores its new stock movement number with it (that column
// alone); `documento.MovimientoDepo` takes it. Answers the number. Database errors raise.
double posteo_en_deposito(Puesto& puesto, DocumentoDua& documento, const QString& matTractor, bool generarSalida);
// The last truck's posting of `documento`, with its exit, run inside the gate
// transaction that holds the document (Documentos::bloqueo_fila): the deposit's part
// commits first, the number is recorded in the gate's. A posting that the deposit
// committed when its record in the gate was lost (a failure or a kill in between) is
// recorded instead of posted a second time. Answers the number.
double posteo_del_ultimo_camion(Puesto& puesto, DocumentoDua& documento, const QString& matTractor);

// "Generar Movimiento de Stock" for the movement `idMovimiento`, in two steps: first
// the question to ask (naming the stock movement the document already has and its
// trucks still under verification), or refused when the movement or its document is
// gone; then, once the operator said yes, the posting of that movement's document,
// without an exit and without a tractor plate, confirmed with what was posted.
zarpel::Resultado pregunta_movimiento_stock(Puesto& puesto, int idMovimiento);
zarpel::Resultado genero_movimiento_stock(Puesto& puesto, int idMovimiento);

// A stock movement number as the deposit shows it.
QString numero_de_stock(double movimientoDepo);
