/*
 * Each early return leaves ok false, with later steps not run, so the schema updates need both
 * connections open and ok means the end was reached.
 */
#include "startup.h"

#include "actualizaciones.h"

Arranque abro_bases() {
    Arranque a;
    TDBParameters p;
    p.Alias = "zarpel";
    a.zarpel = std::make_unique<DBConn>();
    if (!a.zarpel->Connect(p, QString())) return a;
    p.Alias = "ze1920";
    a.depo = std::make_unique<DBConn>();
    if (!a.depo->Connect(p, QString())) return a;
    Actualizaciones act(a.zarpel.get(), a.depo.get());
    act.actualizar();
    a.actualizacion = act.ult_act();
    a.ok = true;
    return a;
}
