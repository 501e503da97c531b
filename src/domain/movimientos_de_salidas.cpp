/*
 * Reads a document's gate movements into a map keyed by exit ordinal and gives the text that shows
 * one of them.
 */
#include "movimientos_de_salidas.h"

#include "codigos.h"
#include "imp_query.h"

QMap<int, MovimientoDeSalida> movimientos_de_salidas(DBConn& base, int idDocumento) {
    QMap<int, MovimientoDeSalida> porSalida;
    if (idDocumento <= 0) return porSalida;
    TImpQuery cons(&base);
    // Ascending ids let a later row overwrite an earlier one: rows 7 and 9 with ordinal 2 leave 9.
    cons.SetSQL({"select id, ordinalDNA, estado from movimientos",
                 "where IdDocumento = " + QString::number(idDocumento), "order by id"});
    cons.Open();
    // One movement per exit; should an exit have had more, the newest says where it stands.
    for (; !cons.Eof(); cons.Next())
        porSalida[cons.FieldByName("ordinalDNA").AsInteger()] = {cons.FieldByName("id").AsInteger(),
                                                                cons.FieldByName("estado").AsString().trimmed()};
    cons.Close();
    return porSalida;
}

QString texto_de_movimiento(const MovimientoDeSalida& m) {
    // A default entry has id 0 and shows as empty text.
    return m.id > 0 ? codigo_movimiento(m.id) + " " + m.estado : QString();
}
