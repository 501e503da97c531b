/*
 * Fills a pick list from tiposDeDocumentos, with no filter and no order asked for.
 */
#include "pt_tipos_documentos.h"

#include "consultas_entidad.h"

TiposDeDocumentos::TiposDeDocumentos(DBConn* db) : cons(db, true) {}

void TiposDeDocumentos::cargo_combo(zarpel::PickList& combo) {
    zarpel::entidad::lleno_lista(cons, {"select id, nombre from tiposDeDocumentos"}, "nombre", combo);
}
