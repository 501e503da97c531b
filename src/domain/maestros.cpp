#include "maestros.h"

#include "odbc.h"
#include "transaccion.h"

namespace zarpel::maestro::detalle {

long ejecuto(DBConn& db, const QStringList& lineas) {
    TImpQuery q(&db, true);
    q.SQL() = lineas;
    q.ExecSQL();
    return q.FilasAfectadas();
}

int guardo(DBConn& db, const QString& tabla, int id, const std::function<QStringList(int)>& update) {
    // A new record whose fill fails leaves no row holding only a key: both roll back.
    Transaccion unidad(db);
    TImpQuery q(&db, true);
    const int clave = id != 0 ? id : q.ProximoCodigo(tabla, 0, QStringLiteral("id"));
    q.Close();
    q.SQL() = update(clave);
    q.ExecSQL();
    // A driver that does not count rows (-1) is trusted.
    if (q.FilasAfectadas() == 0)
        throw odbc::OdbcError("No existe el registro " + QString::number(clave) + " en " + tabla, "02000", 0);
    unidad.confirmo();
    return clave;
}

}  // namespace zarpel::maestro::detalle
