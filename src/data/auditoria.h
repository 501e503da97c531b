#pragma once
// The gate database's audit trail: every write the program makes to it leaves a row in
// "auditoria", in the same transaction as the write, saying when (UTC, milliseconds), on
// which workstation, as which operating-system user, from which program and version,
// for which operator action, and what the written row held before and after. Each row
// carries a SHA-256 over its own content and the row before it, so that a row changed,
// removed or moved is found (verificacion_auditoria.h). A unit's rows are kept until its
// commit and join the chain just before it: the chain's lock (PostgreSQL) is then the
// last one a unit takes, so two workstations never wait on each other through it.
//
// The trail sits under the query object: a DBConn that audits hands every write
// statement to it, so no write of the program can go unrecorded. What the operator
// was doing comes from AccionAuditada; without one the row names the record and the
// change ("camion modificado").
#include "ajuste_guardado.h"
#include "odbc.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <map>

class DBConn;
struct Escritura;

// Who writes.
struct Autor {
    QString host;
    QString usuario;
    QString programa;
    QString version;

    static Autor de_este_proceso();
};

// One row of the trail.
struct FilaAuditoria {
    long long numero = 0;
    QString fecha;  // UTC, "yyyy-MM-ddTHH:mm:ss.zzzZ"
    QString host;
    QString usuario;
    QString programa;
    QString version;
    QString accion;
    QString tabla;     // lower case
    QString registro;  // the row's key, empty for a table of one row
    QString cambios;   // JSON: column -> [before, after], null for none
    QString anterior;  // the hash of the row before, empty for the first
    QString hash;

    // The hash this row's content gives after `anterior`.
    [[nodiscard]] QString hash_calculado() const;
};

class Auditoria {
public:
    // From then on it also records the settings saved (auditoria_ajustes.h), until it ends.
    Auditoria(DBConn& db, Autor autor);
    ~Auditoria();
    Auditoria(const Auditoria&) = delete;
    Auditoria& operator=(const Auditoria&) = delete;

    // Runs the write statement `sql` through `ejecuta` and records what it changed, both
    // in one transaction (its caller's, or one of its own). Answers what `ejecuta` answered.
    long ejecuto(const QString& sql, const std::function<long()>& ejecuta);

    // The rows a query of the program read whole ("select * from T where ..."): inside a
    // unit they are what the unit's next write to them finds, not read again.
    void leido(const QString& sql, const zarpel::odbc::ResultSet& filas);

    // Records an action that changes nothing stored (a voucher reprinted), for `registro` of `tabla`.
    void registro(const QString& accion, const QString& tabla, const QString& registro);

    // Saves a setting and records it, both or neither (auditoria_ajustes.cpp).
    zarpel::RegistryWrite ajuste(const zarpel::AjusteGuardado& ajuste, const zarpel::EscrituraDeAjuste& escritura);

    // The unit's rows waiting for its commit; the unit's connection calls these.
    size_t pendientes() const { return pendientes_.size(); }
    void escribo_pendientes();
    void descarto_pendientes(size_t desde);

    const QString& accion() const { return accion_; }
    void setAccion(const QString& accion) { accion_ = accion; }

    // Rows as one statement read them, or as the trail worked them out (auditoria.cpp).
    struct Imagen;

private:
    void anoto(const QString& accion, const QString& tabla, const QString& registro, const QJsonObject& cambios);
    static QString valores_de(const FilaAuditoria& fila);
    Imagen antes_de(const Escritura& e, const QString& tabla);
    std::optional<Imagen> de_lo_conocido(const Escritura& e, const QString& tabla) const;
    void aprendo_plantilla(const QString& tabla, const Imagen& leida);
    void recuerdo(const Escritura& e, const QString& tabla, const Imagen& antes, Imagen& despues);
    void completo_insercion(const QString& tabla, Imagen& insertada);
    void olvido_la_unidad();
    void leo_cola();
    void encadeno();

    DBConn& db_;
    Autor autor_;
    QString accion_;
    std::vector<FilaAuditoria> pendientes_;  // numbered and hashed when they join the chain

    // The rows the unit wrote, as it left them, or read whole: what its next write to one
    // of them finds, without reading it again. A row written is the unit's until its end
    // (SQLite: the whole database is); one only read is as the trail's own read before the
    // write would have found it, but for what another workstation wrote in between, which
    // that write then overwrites. Per table, by key; forgotten when the unit ends.
    struct Conocidas {
        QStringList columnas;
        std::map<QString, std::vector<std::optional<QString>>> filas;
    };
    std::map<QString, Conocidas> conocidas_;
    // Rows this unit inserted naming only some columns, by table and key: the columns named.
    std::map<std::pair<QString, QString>, QStringList> insertadas_;
    // Per table and set of columns inserted: the table's columns when such an insert was
    // seen to leave all the others NULL (empty when it did not), so that the row it makes
    // is known without reading it. Forgotten at any statement the trail cannot read.
    std::map<QString, QStringList> plantillas_;
    // The chain's last row as this trail last wrote or read it: a hint, checked by the
    // statement that appends.
    struct Cola {
        long long numero = 0;
        QString hash;
        bool conocida = false;
    } cola_;
};

// The operator action the writes of a scope belong to ("ingreso", "inicio verificacion"...).
// Without an audit trail on the connection it does nothing.
class AccionAuditada {
public:
    AccionAuditada(DBConn& db, const QString& accion);
    ~AccionAuditada();
    AccionAuditada(const AccionAuditada&) = delete;
    AccionAuditada& operator=(const AccionAuditada&) = delete;

private:
    Auditoria* auditoria_;
    QString anterior_;
};

// The column that names a record of the table: "id", or the movement's key for the
// table of its trip to customs, which holds one row per movement.
[[nodiscard]] QString columna_clave(const QString& tabla);

// Two values of a column are the same when their texts are, or when both are numbers of
// one value ("0.0" as the driver reads it back, "0.000000" as the program writes it).
[[nodiscard]] bool mismo_valor(const std::optional<QString>& a, const std::optional<QString>& b);

// The trail's rows, oldest first; `condicion` (SQL over the table's columns) narrows them.
[[nodiscard]] std::vector<FilaAuditoria> leo_auditoria(zarpel::odbc::Connection& conexion,
                                                       const QString& condicion = {});
