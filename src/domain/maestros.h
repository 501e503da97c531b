#pragma once
// Master data (clients, brokers, drivers, carriers, vehicles and vehicle types) is
// kept as plain values by one store made from a table of each kind's columns: the
// table gives the load, the save (a placeholder row for a new key, then the update
// by key), the check of the typed texts and the deactivation. A store holds no
// record between calls, so a lookup answers the record or nothing, never what an
// earlier caller left behind.
//
// Database errors raise zarpel::odbc::OdbcError with their SQLSTATE; a text that
// cannot be stored is the save's answer, since the operator mends it and saves again.
#include "consultas_entidad.h"
#include "imp_query.h"
#include "listas.h"
#include "validacion_entrada.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zarpel::maestro {

// One column of a kind's table, the field of the value that holds it and, for a
// text, the width of the column and the name the operator knows the field by.
template <class Valor>
struct Columna {
    enum class Clase { Texto, Entero };
    Clase clase;
    QString columna;
    QString Valor::*texto = nullptr;
    int Valor::*entero = nullptr;
    QString campo;  // the input check names the field by it
    int ancho = 0;
};

template <class Valor>
Columna<Valor> texto(const char* columna, QString Valor::*campo, const char* nombre, int ancho) {
    return {Columna<Valor>::Clase::Texto, QString::fromLatin1(columna), campo, nullptr, QString::fromLatin1(nombre),
            ancho};
}

template <class Valor>
Columna<Valor> entero(const char* columna, int Valor::*campo) {
    return {Columna<Valor>::Clase::Entero, QString::fromLatin1(columna), nullptr, campo, {}, 0};
}

// A kind's table: its name, its columns in the order the update writes them, the
// update's line that reactivates a saved record (empty: "activo" stays as stored),
// the key line of the deactivation and the kind's own rule, which every save of it
// passes whoever saves (a dialog, zarpelctl, a registration): it may clean the record
// and answers why the record is refused (empty when it may be stored). Every value
// has its key in `id` (0: not stored).
template <class Valor>
struct Tabla {
    QString nombre;
    std::vector<Columna<Valor>> columnas;
    QString activo;
    QString dondeBaja = QStringLiteral("where id = ");
    std::function<QString(Valor&)> regla = {};
};

// What a save came to: the record as stored, with its key, or why nothing was stored
// (a text too long for its column, a control character...) with the record as given.
template <class Valor>
struct [[nodiscard]] Guardado {
    Valor valor;
    QString mensaje;
    bool hecho() const { return mensaje.isEmpty(); }
};

// The parts of the store that do not depend on the kind.
namespace detalle {

// Runs a statement; the rows it changed (-1 when the driver does not tell).
long ejecuto(DBConn& db, const QStringList& lineas);

// The save of one record as one transaction (joined to the caller's when one is
// open): a new record (id 0) first gets its own placeholder row, under a key no
// other workstation took, then `update(id)` fills the row. Answers the key. A fill
// that changes no row raises too (SQLSTATE 02000): the record is not stored.
int guardo(DBConn& db, const QString& tabla, int id, const std::function<QStringList(int)>& update);

}  // namespace detalle

template <class Valor>
class Almacen {
public:
    Almacen(DBConn* db, const Tabla<Valor>& tabla) : db_(db), tabla_(tabla) {}

    // Any record, active or not; nothing when the key is not stored.
    [[nodiscard]] std::optional<Valor> cargo_por_id(int id) const {
        return cargo({"Select * from " + tabla_.nombre, "Where id = " + QString::number(id)});
    }

    // Why a text of the record cannot be stored (too long for its column, a control
    // character), naming its field; empty when all can. salvo refuses such a record.
    QString texto_rehusado(const Valor& v) const {
        QList<CampoTexto> campos;
        for (const Columna<Valor>& c : tabla_.columnas)
            if (c.clase == Columna<Valor>::Clase::Texto) campos.append({c.campo, v.*c.texto, c.ancho});
        return zarpel::texto_rehusado(campos);
    }

    // Stores the record (a new one when its key is 0), as the kind's rule leaves it,
    // and answers it so, with its key.
    Guardado<Valor> salvo(const Valor& v) const {
        Valor guardado = v;
        if (tabla_.regla)
            if (QString motivo = tabla_.regla(guardado); !motivo.isEmpty()) return {v, motivo};
        if (QString motivo = texto_rehusado(guardado); !motivo.isEmpty()) return {v, motivo};
        guardado.id =
            detalle::guardo(*db_, tabla_.nombre, v.id, [&](int id) { return lineas_update(guardado, id); });
        return {guardado, {}};
    }

    // Deactivates the record: it leaves every pick list but still loads by key.
    // False when no record has that key.
    [[nodiscard]] bool elimino_por_id(int id) const {
        return detalle::ejecuto(*db_, {"update " + tabla_.nombre + " set activo = 0",
                                       tabla_.dondeBaja + QString::number(id)}) != 0;
    }

    // The update that writes the record into the row of key `id`.
    QStringList lineas_update(const Valor& v, int id) const {
        const TImpQuery q(db_, true);
        QStringList lineas{"update " + tabla_.nombre};
        for (const Columna<Valor>& c : tabla_.columnas)
            lineas << (lineas.size() == 1 ? "set " : "") + c.columna + " = " +
                          (c.clase == Columna<Valor>::Clase::Texto ? q.StrQuoted(v.*c.texto)
                                                                   : QString::number(v.*c.entero)) + ",";
        if (!tabla_.activo.isEmpty()) lineas << tabla_.activo;
        else lineas.last().chop(1);
        lineas << "where id = " + QString::number(id);
        return lineas;
    }

protected:
    // The first row of the statement.
    std::optional<Valor> cargo(const QStringList& lineas) const {
        TImpQuery q(db_, true);
        q.SQL() = lineas;
        q.Open();
        if (q.Eof()) return std::nullopt;
        Valor v;
        v.id = q.FieldByName("id").AsInteger();
        for (const Columna<Valor>& c : tabla_.columnas) {
            if (c.clase == Columna<Valor>::Clase::Texto) v.*c.texto = q.FieldByName(c.columna).AsString();
            else v.*c.entero = q.FieldByName(c.columna).AsInteger();
        }
        return v;
    }

    // Whether the statement returns a row.
    bool hay_filas(const QStringList& lineas) const {
        TImpQuery q(db_, true);
        q.SQL() = lineas;
        q.Open();
        return !q.Eof();
    }

    // Empties the pick list and adds one item per row: the text column and the row's "id".
    void lleno(PickList& combo, const QStringList& lineas, const QString& columnaTexto) const {
        combo.clear();
        TImpQuery q(db_, true);
        q.SQL() = lineas;
        for (q.Open(); !q.Eof(); q.Next())
            combo.addItem(q.FieldByName(columnaTexto).AsString(), q.FieldByName("id").AsInteger());
    }

    // A text as this engine's literal.
    QString citado(const QString& s) const { return TImpQuery(db_, true).StrQuoted(s); }

private:
    DBConn* db_;
    const Tabla<Valor>& tabla_;
};

// The save with a database refusal as its reason (and SQLSTATE), for an action that
// reports why it stopped instead of raising: the DUA download, a registration, an edit
// dialog that keeps what the operator typed.
template <class Valor>
Guardado<Valor> salvo_o_motivo(const Almacen<Valor>& almacen, const Valor& v) {
    try {
        return almacen.salvo(v);
    } catch (const odbc::OdbcError& e) {
        return {v, entidad::texto_de_error(e)};
    }
}

}  // namespace zarpel::maestro
