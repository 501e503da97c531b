#pragma once
// The stock entry of a movement's document in the deposit's stock database, as the
// gate operations post it for the last truck and as "Generar Movimiento de Stock"
// posts it on the operator's request. The new stock movement number is stored with
// the document every time, so the next posting can name it.
#include <QString>

class Puesto;

// Posts the document loaded in the shared `documentos` and stores its new stock
// movement number (that column alone). Answers the number. Database errors raise.
double posteo_en_deposito(Puesto& puesto, const QString& matTractor, bool generarSalida);
// The last truck's posting of the document loaded in `documentos`, with its exit,
// run inside the gate transaction that holds the document (Documentos::bloqueo_fila):
// the deposit's part commits first, the number is recorded in the gate's. A posting
// that the deposit committed when its record in the gate was lost (a failure or a
// kill in between) is recorded instead of posted a second time. Answers the number.
double posteo_del_ultimo_camion(Puesto& puesto, const QString& matTractor);

// Loads the movement and its document into the shared objects and answers the
// question to ask before posting; it names the stock movement the document already
// has. Empty when there is no such movement.
QString pregunta_movimiento_stock(Puesto& puesto, int idMovimiento);
// Posts the document loaded by pregunta_movimiento_stock, without an exit and
// without a tractor plate, and answers what to tell the operator.
QString genero_movimiento_stock(Puesto& puesto);

// A stock movement number as the deposit shows it.
QString numero_de_stock(double movimientoDepo);
