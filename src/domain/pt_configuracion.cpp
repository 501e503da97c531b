/*
 * Loads and stores the configuration from two places: the database row gives tipo, rut and
 * codDepo, and the program's settings give the tab switches, the voucher directory and the preview
 * choice. cargo and salvo each handle the row first and the settings after it. The settings have
 * no error result here, so what salvo returns speaks for the row alone.
 */
#include "pt_configuracion.h"

#include "consultas_entidad.h"
#include "settings.h"
#include "validacion_entrada.h"

using namespace zarpel::entidad;

Configuracion::Configuracion(DBConn* db) : cons(db, true) {}

void Configuracion::inicializar() { tipo = 0; }

// Without a row tipo, rut and codDepo keep their values, and the settings are read all the same.
void Configuracion::cargo() {
    if (abro(cons, {"select * from configuracion"})) {
        tipo = cons.FieldByName("tipo").AsInteger();
        rut = cons.FieldByName("rut").AsString();
        codDepo = cons.FieldByName("coddepo").AsString();
    }
    cargo_ajustes();
}

// A switch is on only when its stored number is exactly 1; any other value reads as off. The
// preview likewise needs exactly "SI", in capitals.
void Configuracion::cargo_ajustes() {
    ingresos = leo_registro_entero("INGRESOS") == 1;
    operaciones = leo_registro_entero("OPERACIONES") == 1;
    movimientos = leo_registro_entero("MOVIMIENTOS") == 1;
    administracion = leo_registro_entero("ADMINISTRACION") == 1;
    dir_voucher = leo_ini(QString(), "DIRECTORIO", "VOUCHER");
    vista_previa = leo_ini(QString(), "IMPRESION", "VISTA_PREVIA") == "SI";
}

// Checks the two texts that go into the database row; dir_voucher goes to the settings and is not
// checked.
QString Configuracion::texto_rehusado() const {
    return zarpel::texto_rehusado({
        {"RUT", rut, zarpel::ancho::kRut},
        {"Codigo de deposito", codDepo, zarpel::ancho::kCodigoDeposito}});
}

bool Configuracion::salvo() {
    if (!texto_rehusado().isEmpty()) return false;
    // The result is kept rather than returned at once, so that the settings are still written
    // after a failed update.
    const bool resultado = ejecuto(cons, {"update configuracion",
                                          "set tipo = " + QString::number(tipo) + ",",
                                          "rut = " + cons.StrQuoted(rut) + ",",
                                          "codDepo = " + cons.StrQuoted(codDepo),
                                          "where 1=1"});
    salvo_ajustes();
    return resultado;
}

void Configuracion::salvo_ajustes() const {
    salvo_registro_entero("INGRESOS", doy_valor(ingresos));
    salvo_registro_entero("OPERACIONES", doy_valor(operaciones));
    salvo_registro_entero("MOVIMIENTOS", doy_valor(movimientos));
    salvo_registro_entero("ADMINISTRACION", doy_valor(administracion));
    salvo_ini(QString(), "DIRECTORIO", "VOUCHER", dir_voucher);
    salvo_ini(QString(), "IMPRESION", "VISTA_PREVIA", vista_previa ? "SI" : "NO");
}

int Configuracion::doy_valor(bool estado) { return estado ? 1 : 0; }

void Configuracion::cargo_combo(zarpel::PickList& combo) {
    lleno_lista(cons, {"select id, descripcion from interfaces", "order by descripcion"}, "descripcion", combo);
}
