/*
 * Loads and saves a configuration split between a database row and the workstation's settings.
 * Loading lays the row's values, then the settings, over a copy of the earlier configuration.
 * Saving checks the texts first, then writes both halves and reports each separately. The settings
 * half is static and never touches the query object, which the database methods share.
 */
#include "pt_configuracion.h"

#include "consultas_entidad.h"
#include "settings.h"
#include "validacion_entrada.h"

using namespace zarpel::entidad;

Configuraciones::Configuraciones(DBConn* db) : cons(db, true) {}

Configuracion Configuraciones::cargo(const Configuracion& anterior) {
    Configuracion c = anterior;
    if (abro(cons, {"select * from configuracion"})) {
        c.tipo = cons.FieldByName("tipo").AsInteger();
        c.rut = cons.FieldByName("rut").AsString();
        c.codDepo = cons.FieldByName("coddepo").AsString();
    }
    cargo_ajustes(c);
    return c;
}

void Configuraciones::cargo_ajustes(Configuracion& c) {
    // Only a stored 1 means on; any other number reads as off. doy_valor writes the matching 1 or
    // 0.
    c.ingresos = leo_registro_entero("INGRESOS") == 1;
    c.operaciones = leo_registro_entero("OPERACIONES") == 1;
    c.movimientos = leo_registro_entero("MOVIMIENTOS") == 1;
    c.administracion = leo_registro_entero("ADMINISTRACION") == 1;
    c.dir_voucher = leo_ini(QString(), "DIRECTORIO", "VOUCHER");
    // The comparison is exact, so the word must stay the same as the one salvo_ajustes writes.
    c.vista_previa = leo_ini(QString(), "IMPRESION", "VISTA_PREVIA") == "SI";
}

QString Configuraciones::texto_rehusado(const Configuracion& c) {
    return zarpel::texto_rehusado({
        {"RUT", c.rut, zarpel::ancho::kRut},
        {"Codigo de deposito", c.codDepo, zarpel::ancho::kCodigoDeposito}});
}

ConfiguracionGuardada Configuraciones::salvo(const Configuracion& c) {
    ConfiguracionGuardada guardada;
    // A refusal leaves fila false and ajustes empty: the result tests false but carries no reason,
    // which the caller gets from texto_rehusado.
    if (!texto_rehusado(c).isEmpty()) return guardada;
    // The condition matches whatever row is there, as the table keeps just one. Being an update,
    // it does not create a missing row.
    guardada.fila = ejecuto(cons, {"update configuracion",
                                   "set tipo = " + QString::number(c.tipo) + ",",
                                   "rut = " + cons.StrQuoted(c.rut) + ",",
                                   "codDepo = " + cons.StrQuoted(c.codDepo),
                                   "where 1=1"});
    guardada.ajustes = salvo_ajustes(c);
    return guardada;
}

// Every setting is tried; the first refusal is the one said.
QString Configuraciones::salvo_ajustes(const Configuracion& c) {
    // Building the array runs all six writes before the loop looks at any result. If OPERACIONES
    // and VOUCHER both fail, the other four have still been tried and the answer is the fault of
    // OPERACIONES.
    const zarpel::RegistryWrite escrituras[] = {
        salvo_registro_entero("INGRESOS", doy_valor(c.ingresos)),
        salvo_registro_entero("OPERACIONES", doy_valor(c.operaciones)),
        salvo_registro_entero("MOVIMIENTOS", doy_valor(c.movimientos)),
        salvo_registro_entero("ADMINISTRACION", doy_valor(c.administracion)),
        salvo_ini(QString(), "DIRECTORIO", "VOUCHER", c.dir_voucher),
        salvo_ini(QString(), "IMPRESION", "VISTA_PREVIA", c.vista_previa ? "SI" : "NO"),
    };
    for (const zarpel::RegistryWrite& w : escrituras)
        if (!w) return w.fault;
    return {};
}

int Configuraciones::doy_valor(bool estado) { return estado ? 1 : 0; }

void Configuraciones::cargo_combo(zarpel::PickList& combo) {
    lleno_lista(cons, {"select id, descripcion from interfaces", "order by descripcion"}, "descripcion", combo);
}
