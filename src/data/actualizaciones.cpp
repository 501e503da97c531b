#include "actualizaciones.h"

#include "transaccion.h"
#include "turno_actualizacion.h"

#include <utility>

namespace {

// `o` is another document of the same number, year and type as the row `d`; a
// document without one of the three is never anybody's twin, as for the index.
QString gemelo(const QString& o, const QString& d) {
    return o + ".numero = " + d + ".numero and " + o + ".ano = " + d + ".ano and " + o + ".tipo = " + d + ".tipo";
}

// The documents that have a twin of a lower key: the ones the merge empties and removes.
const QString kDocumentosSobrantes =
    "select d.id from documentos d where exists (select 1 from documentos k where " + gemelo("k", "d") +
    " and k.id < d.id)";

// Columns `o` and `m` hold the same value, NULL included.
QString igual(const QString& columna, const QString& o, const QString& m) {
    return "(" + o + "." + columna + " = " + m + "." + columna + " or (" + o + "." + columna + " is null and " + m +
           "." + columna + " is null))";
}

// The container row `x` travels with a gate movement.
QString con_movimiento(const QString& x) { return "(" + x + ".idMovimiento is not null and " + x + ".idMovimiento <> 0)"; }
QString sin_movimiento(const QString& x) { return "(" + x + ".idMovimiento is null or " + x + ".idMovimiento = 0)"; }

// 0. Each twin is found through an index: without one every correlated look-up reads
//    the whole table, and a gate with a year of history waited minutes at its start.
QList<QStringList> paso3_indices_de_busqueda() {
    return {{"create index if not exists paso3_documentos", "on documentos (numero, ano, tipo, id)"},
            {"create index if not exists paso3_contenedores", "on contenedores (dua, numero)"},
            {"create index if not exists paso3_movimientos", "on movimientos (IdDocumento)"},
            {"create index if not exists paso3_movimientosdua", "on movimientosDua (idDocumento)"}};
}

// 1. The invoice and the stock movement recorded on any copy of a document go to
//    the copies that lack them, so the one kept has them (the first by key wins
//    when copies recorded different ones).
QList<QStringList> paso3_factura_y_stock_a_las_copias() {
    return {{"update documentos",
             "set factura = (select o.factura from documentos o where " + gemelo("o", "documentos") +
                 " and o.factura <> '' order by o.id limit 1)",
             "where (factura is null or factura = '')",
             "and exists (select 1 from documentos o where " + gemelo("o", "documentos") + " and o.factura <> '')"},
            {"update documentos",
             "set MovimientoDepo = (select o.MovimientoDepo from documentos o where " + gemelo("o", "documentos") +
                 " and o.MovimientoDepo <> 0 order by o.id limit 1),",
             "movimientoDepo_ano = (select o.movimientoDepo_ano from documentos o where " +
                 gemelo("o", "documentos") + " and o.MovimientoDepo <> 0 order by o.id limit 1)",
             "where (MovimientoDepo is null or MovimientoDepo = 0)",
             "and exists (select 1 from documentos o where " + gemelo("o", "documentos") +
                 " and o.MovimientoDepo <> 0)"}};
}

// 2. Gate movements, planned movements and containers of a copy move to the copy
//    of the lowest key.
QList<QStringList> paso3_filas_a_la_copia_conservada() {
    QList<QStringList> s;
    const QString conservado = "(select min(k.id) from documentos k, documentos d where d.id = %1 and " +
                               gemelo("k", "d") + ")";
    for (const auto& [tabla, columna] : {std::pair{"movimientos", "IdDocumento"}, {"movimientosDua", "idDocumento"},
                                         {"contenedores", "dua"}}) {
        const QString c = QString(tabla) + "." + columna;
        s << QStringList{QString("update ") + tabla, "set " + QString(columna) + " = " + conservado.arg(c),
                         "where " + c + " in (" + kDocumentosSobrantes + ")"};
    }
    return s;
}

// 3. A container twice in one document: the row that travels with a movement
//    stays, else the one of the lowest key. (A row holds one movement; of two
//    rows with different movements, the lower key's stays.)
QStringList paso3_contenedor_repetido() {
    return {"delete from contenedores",
            "where exists (select 1 from contenedores o",
            "where o.dua = contenedores.dua and o.numero = contenedores.numero and o.id <> contenedores.id",
            "and ((" + con_movimiento("o") + " and " + sin_movimiento("contenedores") + ")",
            "or (" + con_movimiento("o") + " and " + con_movimiento("contenedores") + " and o.id < contenedores.id)",
            "or (" + sin_movimiento("o") + " and " + sin_movimiento("contenedores") + " and o.id < contenedores.id)))"};
}

// 4. A planned movement that is an exact copy of another of the same document
//    goes, the one of the lowest key stays. Copies only: a DUA may plan an entry
//    and an exit under one ordinal, and each download replaces them all anyway.
QStringList paso3_movimiento_previsto_repetido() {
    QStringList mismo;
    for (const char* columna : {"ordinal", "tipo", "estado", "matriculaCamion", "matriculaZorra", "matriculaSemi",
                                "fecha", "hora"})
        mismo << igual(columna, "o", "movimientosDua");
    return {"delete from movimientosDua",
            "where exists (select 1 from movimientosDua o",
            "where o.idDocumento = movimientosDua.idDocumento and o.id < movimientosDua.id",
            "and " + mismo.join(" and ") + ")"};
}

// 5. The emptied copies go; one still referenced (nothing should be) stays, and
//    the index below then fails until the next start tries again.
QStringList paso3_copias_vacias() {
    return {"delete from documentos",
            "where id in (" + kDocumentosSobrantes + ")",
            "and not exists (select 1 from movimientos m where m.IdDocumento = documentos.id)",
            "and not exists (select 1 from movimientosDua p where p.idDocumento = documentos.id)",
            "and not exists (select 1 from contenedores c where c.dua = documentos.id)"};
}

// 6. From now on the database itself refuses a second copy; the unique indexes serve
//    the look-ups of documents and containers, so two of the search indexes go.
QList<QStringList> paso3_indices_unicos() {
    return {{"create unique index if not exists documentos_numero_ano_tipo", "on documentos (numero, ano, tipo)"},
            {"create unique index if not exists contenedores_dua_numero", "on contenedores (dua, numero)"},
            {"drop index paso3_documentos"},
            {"drop index paso3_contenedores"}};
}

// The statements of step 3, in order. They can run again after any of them failed:
// each one only finds what the ones before it left to do.
QList<QStringList> paso3_sentencias() {
    return paso3_indices_de_busqueda() + paso3_factura_y_stock_a_las_copias() + paso3_filas_a_la_copia_conservada() +
           QList<QStringList>{paso3_contenedor_repetido(), paso3_movimiento_previsto_repetido(), paso3_copias_vacias()} +
           paso3_indices_unicos();
}

}  // namespace

QString texto_avance(int paso, int hecho, int total) {
    return QString("Actualizando la base zarpel (paso %1 de %2): %3 de %4")
        .arg(paso)
        .arg(Actualizaciones::kUltimoPaso)
        .arg(hecho)
        .arg(total);
}

Actualizaciones::Actualizaciones(DBConn* db, DBConn* dbDepo, Avance avance)
    : db_(db), depo_(dbDepo), cons_(db, true), cons_depo_(dbDepo, true), avance_(std::move(avance)) {
    // Added now or there already: either way the step can use it.
    (void)cons_depo_.verificar_campo("ult_act_zarpel", "CONFIG01", ftInteger, 0, QString());
}

int Actualizaciones::get_ultima_actualizacion() {
    cons_depo_.Close();
    cons_depo_.SQL() = {"SELECT ult_act_zarpel", "FROM CONFIG01"};
    cons_depo_.Open();
    return cons_depo_.Eof() ? 0 : cons_depo_.Fields(0).AsInteger();
}

bool Actualizaciones::runUpdate(TImpQuery& q, const QStringList& lines) {
    q.Close();
    q.SQL() = lines;
    try {
        q.ExecSQL();
        return true;
    } catch (const std::exception&) {
        return false;  // the step stops and runs again at the next start
    }
}

void Actualizaciones::set_actualizacion(int nro) {
    if (runUpdate(cons_depo_, {"UPDATE CONFIG01 SET", "ult_act_zarpel = " + QString::number(nro), "where 1=1"}))
        ult_act_ = nro;
}

void Actualizaciones::paso1() {
    if (runUpdate(cons_depo_, {"UPDATE CONFIG01 SET", "ult_act_zarpel = 0", "where 1=1"})) set_actualizacion(1);
}

void Actualizaciones::paso2() {
    if (!cons_.verificar_campo("movimientoDepo_ano", "documentos", ftInteger, 0, QString())) return;
    if (runUpdate(cons_, {"UPDATE documentos SET", "movimientoDepo_ano = ano", "where 1=1"})) set_actualizacion(2);
}

// One document per number, year and type, and one container per document and
// number, also when two workstations download the same DUA at the same moment: the
// copies such races left are merged, then unique indexes keep it so (the download
// takes the other workstation's row when the index refuses its own). The merge is one
// transaction: a start cut short, or a statement that fails, leaves the database as it
// was, and the next start runs the step again from its beginning.
void Actualizaciones::paso3() {
    const QList<QStringList> sentencias = paso3_sentencias();
    try {
        Transaccion unidad(*db_);
        for (int i = 0; i < sentencias.size(); ++i) {
            if (avance_) avance_(3, i, sentencias.size());
            cons_.Close();
            cons_.SQL() = sentencias[i];
            cons_.ExecSQL();
        }
        unidad.confirmo();
    } catch (const std::exception&) {
        return;  // the step stops and runs again at the next start
    }
    if (avance_) avance_(3, sentencias.size(), sentencias.size());
    set_actualizacion(3);
}

bool Actualizaciones::tieneColumna(const QString& tabla, const QString& columna) {
    cons_.Close();
    cons_.SQL() = {"select " + columna + " from " + tabla, "where 1=0"};
    try {
        cons_.Open();
        cons_.Close();
        return true;
    } catch (const std::exception&) {
        cons_.Close();
        return false;
    }
}

// When a movement's trip went to customs (NULL: never): recorded before the upload,
// so that a trip whose answer was lost is known to have gone. A column some
// workstation added already counts as added.
void Actualizaciones::paso4() {
    if (tieneColumna("movimientos", "FechaEnvioDna") ||
        runUpdate(cons_, {"alter table movimientos add FechaEnvioDna timestamp"}))
        set_actualizacion(4);
}

// Where each DUA movement's trip stands with customs (waiting, sent without answer,
// answered, recorded by hand) and the answer kept until it is applied. A table some
// workstation created already counts as created.
void Actualizaciones::paso5() {
    if (tieneColumna("envios_dna", "idMovimiento") ||
        runUpdate(cons_, {"create table envios_dna (", "idMovimiento integer not null primary key,",
                          "estado varchar(3),", "causa varchar(250),", "intentos integer,", "intento timestamp,",
                          "respuesta text,", "numeroDna integer,", "registradoPor varchar(100),",
                          "registrado timestamp)"}))
        set_actualizacion(5);
}

// The audit trail (auditoria.h): one row per write of the program, chained by hash.
void Actualizaciones::paso6() {
    if (tieneColumna("auditoria", "numero") ||
        runUpdate(cons_, {"create table auditoria (", "numero integer primary key, fecha varchar(24), host varchar(64),",
                          "usuario varchar(64), programa varchar(64), version varchar(32), accion varchar(60),",
                          "tabla varchar(40), registro varchar(40), cambios text, anterior varchar(64), hash varchar(64))"}))
        set_actualizacion(6);
}

// The SHA-256 of the camera's still kept with the movement (NULL: none), so that a
// still changed or swapped in its folder afterwards is told.
void Actualizaciones::paso7() {
    if (tieneColumna("movimientos", "FotoSha256") ||
        runUpdate(cons_, {"alter table movimientos add FotoSha256 varchar(64)"}))
        set_actualizacion(7);
}

// The driver who drove the truck in (NULL or 0: not known): kept with the movement,
// since the truck's own record names whoever drives it now.
void Actualizaciones::paso8() {
    if (tieneColumna("movimientos", "idChofer") || runUpdate(cons_, {"alter table movimientos add idChofer integer"}))
        set_actualizacion(8);
}

void Actualizaciones::actualizar() {
    const TurnoActualizacion turno(*depo_);
    ult_act_ = get_ultima_actualizacion();
    if (!turno.tengo()) return;  // the workstation that holds the turn runs them
    if (ult_act_ == 0) paso1();
    if (ult_act_ == 1) paso2();
    if (ult_act_ == 2) paso3();
    if (ult_act_ == 3) paso4();
    if (ult_act_ == 4) paso5();
    if (ult_act_ == 5) paso6();
    if (ult_act_ == 6) paso7();
    if (ult_act_ == 7) paso8();
}
