/*
 * Fills a pick list with the kinds of customs document and gives the description of one by its
 * key, through a single query object used by both.
 */
#include "pt_doc_ingreso.h"

#include "consultas_entidad.h"

using namespace zarpel::entidad;

DocIngreso::DocIngreso(DBConn* db) : cons(db, true) {}

void DocIngreso::cargo_combo(zarpel::PickList& combo) {
    lleno_lista(cons, {"select id, descripcion from documentosIngreso", "order by id desc"}, "descripcion", combo);
}

QString DocIngreso::doy_nombre(int IdDoc) {
    if (!abro(cons, {"select descripcion from documentosIngreso", "where id=" + QString::number(IdDoc)}))
        return "No encontrado";
    return cons.FieldByName("descripcion").AsString();
}
