#pragma once
// Which planned exits of a document already have their gate movement, and where each
// stands: the entry tab's list of exits says which trucks are in ("000001 ING").
#include <QMap>
#include <QString>

class DBConn;

struct MovimientoDeSalida {
    int id = 0;
    QString estado;
};

// The gate movement of each planned exit of document `idDocumento`, by exit ordinal,
// read in one statement; empty for no document.
[[nodiscard]] QMap<int, MovimientoDeSalida> movimientos_de_salidas(DBConn& base, int idDocumento);

// "000001 ING": the movement code and its gate state.
QString texto_de_movimiento(const MovimientoDeSalida& m);
