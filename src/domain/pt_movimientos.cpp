/*
 * Stores truck movements and answers the questions that decide when a document's verification is
 * over. The general save writes the main columns, while state, driver, verification times, entry
 * ordinal and customs sending each have their own update, so saving an older copy of a movement
 * does not undo them. Those updates go by key and need the row to exist already. All statements
 * share the query cons, so each result is read before the next statement.
 */
#include "pt_movimientos.h"

#include "codigos.h"
#include "consultas_entidad.h"

using namespace zarpel::entidad;

Movimientos::Movimientos(DBConn* db) : cons(db, true) {}

// Dates and times are stored as yyyymmdd and hh:nn:ss texts.
QString Movimientos::fecha_sql(TDateTime fecha) const { return cons.StrQuoted(zarpel::fecha_yyyymmdd(fecha)); }

QString Movimientos::hora_sql(TDateTime fecha) const { return cons.StrQuoted(zarpel::hora_hhnnss(fecha)); }

// The key comes apart from m because salvo may have just found or reserved it while m.id is still
// 0. The exit date and time are written here as well as by seteo_fecha_salida, so m must hold the
// current exit or the stored one is replaced.
QStringList Movimientos::lineas_update(const Movimiento& m, int id) const {
    return {"update movimientos set ",
            "matriculaCamion=" + QString::number(m.matriculaCamion) + ",",
            "matriculaZorra=" + QString::number(m.matriculaZorra) + ",",
            "matriculaAco=" + QString::number(m.matriculaAco) + ",",
            "fechaentrada=" + fecha_sql(m.entrada) + ",",
            "fechasalida=" + fecha_sql(m.salida) + ",",
            "horaentrada=" + hora_sql(m.entrada) + ",",
            "horasalida=" + hora_sql(m.salida) + ",",
            "observacion=" + cons.StrQuoted(m.observaciones) + ",",
            "IdDocumento=" + QString::number(m.IdDocumento) + ",",
            "ordinalDNA=" + QString::number(m.ordinalDNA) + ",",
            "tipoMercaderia=" + QString::number(m.tipoMercaderia),
            "where id=" + QString::number(id)};
}

int Movimientos::doy_id_por_documento_y_ordinal(int IdDoc, int ordinal) {
    return primer_entero(cons, {"select id from movimientos where ", "IdDocumento=" + QString::number(IdDoc) + " and",
                                "ordinalDNA=" + QString::number(ordinal)});
}

int Movimientos::salvo(const Movimiento& m) {
    int id = m.id;
    // Makes a repeated save land on the same row: if document 12 already has ordinal 3 in row 40,
    // a movement with id 0 and that pair updates row 40.
    if (id == 0) id = doy_id_por_documento_y_ordinal(m.IdDocumento, m.ordinalDNA);
    // The new key comes with a bare row, which the update below fills.
    if (id == 0) id = cons.ProximoCodigo("movimientos", 0, "ID");
    preparo(cons, lineas_update(m, id));
    cons.ExecSQL();
    // m is not changed, so the caller has to keep this key for later calls.
    return id;
}

// Joins two text columns into one value, whole days plus a fraction of a day: a time of 12:00:00
// adds 0.5. A time that parses to a negative number counts as midnight.
TDateTime Movimientos::leo_fecha_hora(const QString& columnaFecha, const QString& columnaHora) const {
    const TDateTime fecha = TImpQuery::strYYYYMMDDtodate(cons.FieldByName(columnaFecha).AsString());
    const double hora = zarpel::parse_time_of_day(cons.FieldByName(columnaHora).AsString());
    return fecha + (hora > 0 ? hora : 0);
}

std::optional<Movimiento> Movimientos::cargo_id(int id) {
    if (!abro(cons, {"select * from movimientos where id=" + QString::number(id)})) {
        cons.Close();
        return std::nullopt;
    }
    Movimiento m;
    m.id = id;
    m.matriculaCamion = cons.FieldByName("matriculaCamion").AsInteger();
    m.matriculaZorra = cons.FieldByName("matriculaZorra").AsInteger();
    m.matriculaAco = cons.FieldByName("matriculaAco").AsInteger();
    m.entrada = leo_fecha_hora("fechaentrada", "horaentrada");
    m.salida = leo_fecha_hora("fechasalida", "horasalida");
    m.InicioVerif = leo_fecha_hora("fechainiverif", "horainiverif");
    m.FinVerif = leo_fecha_hora("fechafinverif", "horafinverif");
    m.observaciones = cons.FieldByName("observacion").AsString();
    m.IdDocumento = cons.FieldByName("IdDocumento").AsInteger();
    m.ordinalDNA = cons.FieldByName("ordinalDNA").AsInteger();
    m.tipoMercaderia = cons.FieldByName("tipoMercaderia").AsInteger();
    m.estado = cons.FieldByName("estado").AsString();
    // The column comes with a schema update; a database without it yet has sent nothing knowingly.
    m.EnvioDna = cons.GetFieldNames().contains("FechaEnvioDna", Qt::CaseInsensitive)
                     ? cons.FieldByName("FechaEnvioDna").AsDateTime()
                     : 0;
    m.chofer = cons.GetFieldNames().contains("idChofer", Qt::CaseInsensitive) ? cons.FieldByName("idChofer").AsInteger() : 0;
    cons.Close();
    return m;
}

void Movimientos::seteo_estado(const QString& nuevoEstado, int IdMov) {
    preparo(cons, {"update movimientos", "set estado=" + cons.StrQuoted(nuevoEstado), "where id=" + QString::number(IdMov)});
    cons.ExecSQL();
}

// Test and change are one statement, so when two workstations attempt the same step, the second no
// longer finds the state "de", changes no row and gets false. seteo_estado has no such check and
// overwrites any state.
bool Movimientos::paso_de_estado(int IdMov, const QString& de, const QString& a) {
    preparo(cons, {"update movimientos", "set estado=" + cons.StrQuoted(a), "where id=" + QString::number(IdMov),
                   "and estado=" + cons.StrQuoted(de)});
    cons.ExecSQL();
    // A driver that does not tell (-1) cannot arbitrate; the change then counts as made.
    return cons.FilasAfectadas() != 0;
}

// Writes ordinalentrada, not the ordinalDNA column that salvo writes and searches by.
// doy_ordinal_dna reads this one back.
void Movimientos::seteo_ordinal_dna(int ordinalDna, int IdMov) {
    preparo(cons, {"update movimientos", "set ordinalentrada=" + QString::number(ordinalDna),
                   "where id=" + QString::number(IdMov)});
    cons.ExecSQL();
}

// The column names go into the statement unquoted, so they must be fixed names such as the callers
// below pass. Date and time change in one update and cannot end up from different moments.
void Movimientos::seteo_fecha(const QString& columnaFecha, const QString& columnaHora, int idMov, TDateTime fecha) {
    preparo(cons, {"update movimientos set", columnaFecha + "=" + fecha_sql(fecha) + ",",
                   columnaHora + "=" + hora_sql(fecha), "where id=" + QString::number(idMov)});
    cons.ExecSQL();
}

void Movimientos::seteo_fecha_ini_verificacion(int idMov, TDateTime fecha) {
    seteo_fecha("fechainiverif", "horainiverif", idMov, fecha);
}

void Movimientos::seteo_fecha_fin_verificacion(int idMov, TDateTime fecha) {
    seteo_fecha("fechafinverif", "horafinverif", idMov, fecha);
}

void Movimientos::seteo_fecha_salida(int idMov, TDateTime fecha) { seteo_fecha("fechasalida", "horasalida", idMov, fecha); }

void Movimientos::seteo_chofer(int idMov, int idChofer) {
    preparo(cons, {"update movimientos", "set idChofer=" + QString::number(idChofer), "where id=" + QString::number(idMov)});
    cons.ExecSQL();
}

// A date and time to the second on every engine (a timestamp on PostgreSQL, its text on SQLite).
void Movimientos::seteo_envio_dna(int idMov, TDateTime cuando) {
    // A zero date clears the mark. NULL stays outside the quotes, or it would be stored as text.
    const QString valor =
        cuando == 0 ? QStringLiteral("NULL") : cons.StrQuoted(zarpel::to_qdatetime(cuando).toString("yyyy-MM-dd HH:mm:ss"));
    preparo(cons, {"update movimientos", "set FechaEnvioDna=" + valor, "where id=" + QString::number(idMov)});
    cons.ExecSQL();
}

// True when planned exits, stored movements and verified movements are equal in number: 3, 3 and 3
// give true, while 3, 2 and 2 stop at the first comparison. It counts stored rows and takes only
// the document from m, so the end of this truck's verification must be stored before the call.
bool Movimientos::EsUltimo(const Movimiento& m) {
    const QString documento = "where idDocumento = " + QString::number(m.IdDocumento);
    const int salidasPlaneadas = primer_entero(
        cons, {"select count (*) as cantidad from movimientosDua", documento, "and tipo=" + cons.StrQuoted("S")});
    const int movimientosDelDocumento =
        primer_entero(cons, {"select count (*) as cantidad from movimientos", documento});
    if (salidasPlaneadas != movimientosDelDocumento) return false;
    // Day 100 after the epoch: every real date is later, the zero date is not.
    const int verificados = primer_entero(
        cons, {"select count (*) as cantidad from movimientos", documento, "and fechafinverif>" + fecha_sql(100)});
    return movimientosDelDocumento == verificados;
}

// Counts the movements that the last count of EsUltimo leaves out. Null needs its own test because
// no comparison with it holds; the others compare correctly as text since yyyymmdd sorts by date.
int Movimientos::sin_fin_de_verificacion(int IdDoc) {
    // The same "not set" as EsUltimo: up to day 100 after the epoch, or no date at all.
    return primer_entero(cons, {"select count (*) as cantidad from movimientos",
                                "where idDocumento = " + QString::number(IdDoc),
                                "and (fechafinverif is null or fechafinverif<=" + fecha_sql(100) + ")"});
}

int Movimientos::doy_ordinal_dna(int IdMov) {
    return primer_entero(cons, {"select ordinalentrada from movimientos", "where id = " + QString::number(IdMov)});
}

// With several movements in that state, the one the database returns first is taken, as no order
// is asked for.
int Movimientos::doy_Id_Mov_en_Adm(int IdDoc) {
    return primer_entero(cons, {"select id from movimientos", "where idDocumento = " + QString::number(IdDoc),
                                "and estado=" + cons.StrQuoted(kAdministracion)});
}
