/*
 * Finds, lists and stores the vehicles of the table "camiones", one record at a time in the public
 * members. A load fills those members and Cod; salvo writes them back under Cod, which inicializar
 * sets to 0 for a new record. Rows are retired through activo rather than deleted: the lists and
 * plate checks see active rows only, while the loads also find retired ones.
 */
#include "pt_camiones.h"

#include "consultas_entidad.h"
#include "validacion_entrada.h"

using namespace zarpel::entidad;

Camiones::Camiones(DBConn* db) : cons(db, true) {}

void Camiones::inicializar() {
    Cod = 0;
    matricula.clear();
    chofer = 0;
    tipo = 0;
    marca.clear();
    modelo.clear();
    ano = 0;
    empresa = 0;
}

void Camiones::cargo_combo(zarpel::PickList& combo) {
    lleno_lista(cons, {"select id, matricula from camiones", "where activo = 1 order by matricula"}, "matricula",
                combo);
}

// The class is tested on the type's row, not on the truck: a truck with tipo 5 is listed for clase
// 2 when row 5 of tiposDeCamiones has tipo 2. A truck whose type has no row there is left out by
// the join. empresa and matricula stand without a table prefix, so a column of either name added
// to tiposDeCamiones would make the statement ambiguous.
void Camiones::cargo_combo_segun_empresa(zarpel::PickList& combo, int idEmpresa, int clase, const QString& placa) {
    QStringList lineas{"select c.id, c.matricula from camiones c, tiposDeCamiones t",
                       "where c.activo = 1 and empresa = " + QString::number(idEmpresa),
                       "and c.tipo = t.id and t.tipo = " + QString::number(clase)};
    if (!placa.isEmpty()) lineas << "and c.matricula = " + cons.StrQuoted(placa);
    lineas << "order by matricula";
    lleno_lista(cons, lineas, "matricula", combo);
}

// When no row is found the members and Cod keep the previous record, so a caller must test the
// result before using them.
bool Camiones::cargo_fila(const QStringList& lineas) {
    const bool hay = abro(cons, lineas);
    if (hay) {
        Cod = cons.FieldByName("id").AsInteger();
        matricula = cons.FieldByName("matricula").AsString();
        chofer = cons.FieldByName("chofer").AsInteger();
        tipo = cons.FieldByName("tipo").AsInteger();
        marca = cons.FieldByName("marca").AsString();
        modelo = cons.FieldByName("modelo").AsString();
        ano = cons.FieldByName("ano").AsInteger();
        empresa = cons.FieldByName("empresa").AsInteger();
    }
    cons.Close();
    return hay;
}

bool Camiones::cargo_por_id(int id) {
    return cargo_fila({"Select * from camiones", "Where id = " + QString::number(id)});
}

bool Camiones::cargo_por_matricula(const QString& mat) {
    return cargo_fila({"Select * from camiones", "Where matricula = " + cons.StrQuoted(mat)});
}

bool Camiones::existeMatricula(const QString& mat) {
    return hay_filas(cons, {"select * from camiones", "Where matricula = " + cons.StrQuoted(mat) + " and activo = 1"});
}

bool Camiones::existeMatricula(const QString& mat, int excepto) {
    return hay_filas(cons, {"select * from camiones",
                            "Where matricula = " + cons.StrQuoted(mat) + " and activo = 1",
                            "and id <> " + QString::number(excepto)});
}

// Storing a vehicle also makes it active: one retired by elimino_por_id, loaded again by its plate
// and saved, returns to the lists.
QStringList Camiones::lineas_update() const {
    return {"update camiones",
            "set matricula = " + cons.StrQuoted(matricula) + ",",
            "chofer = " + QString::number(chofer) + ",",
            "tipo = " + QString::number(tipo) + ",",
            "marca = " + cons.StrQuoted(marca) + ",",
            "modelo = " + cons.StrQuoted(modelo) + ",",
            "ano = " + QString::number(ano) + ",",
            "empresa = " + QString::number(empresa) + ",",
            "activo = 1",
            "where id = " + QString::number(Cod)};
}

QString Camiones::texto_rehusado() const {
    return zarpel::texto_rehusado({
        {"Matricula", matricula, zarpel::ancho::kMatricula},
        {"Marca", marca, zarpel::ancho::kMarcaModelo},
        {"Modelo", modelo, zarpel::ancho::kMarcaModelo}});
}

bool Camiones::salvo() {
    error_ = texto_rehusado();
    if (!error_.isEmpty()) return false;
    // The update goes in as a function because its text contains Cod: it is built when called,
    // with the key Cod holds at that moment.
    return guardo_registro(cons, "camiones", Cod, [this] { return lineas_update(); }, error_);
}

bool Camiones::elimino_por_id(int id) {
    error_.clear();
    return ejecuto(cons, {"update camiones set activo = 0", "where id = " + QString::number(id)}, &error_);
}
