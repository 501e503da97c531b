/*
 * Reads and writes the "envios_dna" rows and arbitrates between workstations that want to upload
 * the same trip. State changes in reclamo and paso are conditional updates: the statement names
 * the expected state, and the count of affected rows tells whether this caller made the change.
 * salvo has no such condition and overwrites whatever state is stored. The methods share one query
 * object, so each takes what it needs from a result before the next statement replaces it.
 */
#include "envios_dna.h"

#include "consultas_entidad.h"
#include "odbc.h"
#include "transaccion.h"

#include <QDateTime>

using namespace zarpel::entidad;

namespace {

// Shared by cargo and listo, and leo_fila looks these names up one by one: a new field goes in
// here, in leo_fila and in salvo.
const QString kColumnas = QStringLiteral(
    "idMovimiento, estado, causa, intentos, intento, respuesta, numeroDna, registradoPor, registrado");

}  // namespace

EnviosDna::EnviosDna(DBConn* db) : cons(db, true), db_(db) {}

// A date and time to the second on every engine (a timestamp on PostgreSQL, its text on SQLite).
QString EnviosDna::fecha(TDateTime t) const {
    // The bare word goes into the statement without quotes, so the column becomes null rather than
    // holding a text.
    if (!zarpel::fecha_valida(t)) return QStringLiteral("NULL");
    return cons.StrQuoted(zarpel::to_qdatetime(t).toString("yyyy-MM-dd HH:mm:ss"));
}

// Reads the row the query stands on, so the caller must have opened it and found one. The state is
// trimmed because callers compare it with the three-letter constants, and padding would break the
// match.
EnvioDna EnviosDna::leo_fila() const {
    EnvioDna e;
    e.idMovimiento = cons.FieldByName("idMovimiento").AsInteger();
    e.estado = cons.FieldByName("estado").AsString().trimmed();
    e.causa = cons.FieldByName("causa").AsString();
    e.intentos = cons.FieldByName("intentos").AsInteger();
    e.intento = cons.FieldByName("intento").AsDateTime();
    e.respuesta = cons.FieldByName("respuesta").AsString();
    e.numeroDna = cons.FieldByName("numeroDna").AsInteger();
    e.registradoPor = cons.FieldByName("registradoPor").AsString();
    e.registrado = cons.FieldByName("registrado").AsDateTime();
    return e;
}

std::optional<EnvioDna> EnviosDna::cargo(int idMovimiento) {
    if (!abro(cons, {"select " + kColumnas, "from envios_dna", "where idMovimiento = " + QString::number(idMovimiento)})) {
        cons.Close();
        return std::nullopt;
    }
    EnvioDna e = leo_fila();
    cons.Close();
    return e;
}

// Tries the update first and inserts only when it touched no row. The insert carries just the key
// and the same update then fills it, so the list of values exists once for both cases.
void EnviosDna::salvo(const EnvioDna& e) {
    const QString id = QString::number(e.idMovimiento);
    // The cause is cut to 250 characters and the operator to 100, while the answer goes in whole
    // because it may have to be read again later; an empty answer is stored as null.
    const QStringList valores = {
        "estado = " + cons.StrQuoted(e.estado),
        "causa = " + cons.StrQuoted(e.causa.left(250)),
        "intentos = " + QString::number(e.intentos),
        "intento = " + fecha(e.intento),
        "respuesta = " + (e.respuesta.isEmpty() ? QStringLiteral("NULL") : cons.StrQuoted(e.respuesta, true, false)),
        "numeroDna = " + QString::number(e.numeroDna),
        "registradoPor = " + cons.StrQuoted(e.registradoPor.left(100)),
        "registrado = " + fecha(e.registrado),
    };
    // Without the transaction, a failure after the insert could leave a row with a key and no
    // state, which no claim would match.
    Transaccion unidad(*db_);
    preparo(cons, {"update envios_dna set", valores.join(",\n"), "where idMovimiento = " + id});
    cons.ExecSQL();
    if (cons.FilasAfectadas() == 0) {
        preparo(cons, {"insert into envios_dna (idMovimiento)", "values (" + id + ")"});
        cons.ExecSQL();
        preparo(cons, {"update envios_dna set", valores.join(",\n"), "where idMovimiento = " + id});
        cons.ExecSQL();
    }
    unidad.confirmo();
}

bool EnviosDna::reclamo(int idMovimiento, const QStringList& desde, TDateTime cuando) {
    const QString id = QString::number(idMovimiento);
    QStringList estados;
    // The empty entry stands for a missing row, not for a state, so it stays out of the SQL list:
    // {"", "ESP"} gives in ('ESP').
    for (const QString& d : desde)
        if (!d.isEmpty()) estados << cons.StrQuoted(d);
    if (!estados.isEmpty()) {
        // Test and change are one statement, so when two workstations claim the same waiting trip,
        // the second finds "ENV" and touches no row. A null count of attempts becomes 1.
        preparo(cons, {"update envios_dna set", "estado = " + cons.StrQuoted(envio_dna::kEnviado) + ",",
                       "intentos = coalesce(intentos, 0) + 1,", "intento = " + fecha(cuando) + ",", "causa = ''",
                       "where idMovimiento = " + id, "and estado in (" + estados.join(", ") + ")"});
        cons.ExecSQL();
        if (cons.FilasAfectadas() != 0) return true;
    }
    // An empty and a null QString compare equal, so "" in the list is found here too.
    if (!desde.contains(QString())) return false;
    // No row yet: the first insert wins; another workstation's row stops this one.
    if (hay_filas(cons, {"select idMovimiento from envios_dna", "where idMovimiento = " + id})) return false;
    // Another workstation can insert between the select above and this insert. On PostgreSQL a
    // failed statement blocks the rest of its transaction, so the expected duplicate is confined
    // to this point and the caller's transaction can go on.
    PuntoDeRetorno punto(*db_);
    try {
        preparo(cons, {"insert into envios_dna (idMovimiento, estado, causa, intentos, intento, numeroDna)",
                       "values (" + id + ", " + cons.StrQuoted(envio_dna::kEnviado) + ", '', 1, " + fecha(cuando) +
                           ", 0)"});
        cons.ExecSQL();
    } catch (const zarpel::odbc::OdbcError& e) {
        // Only a duplicate key means the claim was lost; any other database error goes up to the
        // caller.
        if (!e.isDuplicateKey()) throw;
        return false;  // another workstation's row came first: not this one's to send
    }
    punto.confirmo();
    return true;
}

// Leaves the attempt count and its time alone. Both states may be the same: transmito_viaje passes
// "ENV" twice to record why no answer came without moving the trip.
bool EnviosDna::paso(int idMovimiento, const QString& de, const QString& a, const QString& causa) {
    preparo(cons, {"update envios_dna set", "estado = " + cons.StrQuoted(a) + ",", "causa = " + cons.StrQuoted(causa.left(250)),
                   "where idMovimiento = " + QString::number(idMovimiento), "and estado = " + cons.StrQuoted(de)});
    cons.ExecSQL();
    return cons.FilasAfectadas() != 0;
}

QList<EnvioDna> EnviosDna::listo(const QStringList& estados) {
    QStringList sql = {"select " + kColumnas, "from envios_dna"};
    // An empty list drops the condition altogether, since "in ()" is not valid SQL on every
    // engine.
    if (!estados.isEmpty()) {
        QStringList q;
        for (const QString& e : estados) q << cons.StrQuoted(e);
        sql << "where estado in (" + q.join(", ") + ")";
    }
    sql << "order by idMovimiento";
    QList<EnvioDna> filas;
    if (!abro(cons, sql)) {
        cons.Close();
        return filas;
    }
    for (; !cons.Eof(); cons.Next()) filas << leo_fila();
    cons.Close();
    return filas;
}
