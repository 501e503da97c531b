#include "estado_salidas.h"

#include "imp_query.h"

QMap<int, MovimientoDeSalida> movimientos_de_salidas(DBConn& base, int idDocumento) {
    QMap<int, MovimientoDeSalida> porSalida;
    if (idDocumento <= 0) return porSalida;
    TImpQuery cons(&base);
    cons.SetSQL({"select id, ordinalDNA, estado from movimientos", "where IdDocumento = " + QString::number(idDocumento),
                 "order by id"});
    cons.Open();
    // One movement per exit; should there be more, the newest tells where the exit stands.
    for (; !cons.Eof(); cons.Next())
        porSalida[cons.FieldByName("ordinalDNA").AsInteger()] = {cons.FieldByName("id").AsInteger(),
                                                                cons.FieldByName("estado").AsString()};
    cons.Close();
    return porSalida;
}
