#pragma once
// The program's handle on one database: an ODBC data source (or file), or the
// remote data service. It also finds which engine stands behind a data source,
// so that queries can write that engine's literals.
#include "db_request.h"
#include "db_types.h"
#include "odbc.h"

#include <QString>
#include <QStringList>
#include <memory>

class Auditoria;

class DBConn {
public:
    DBConn();
    ~DBConn();
    DBConn(const DBConn&) = delete;
    DBConn& operator=(const DBConn&) = delete;

    // True when the database is open. Never raises; the reason of a failure is kept in LastError().
    [[nodiscard]] bool Connect(const TDBParameters& parametros, const QString& dbName = {});
    void DeConnect();
    bool IsConnected() const;
    void GetTableNames(QStringList& lista);

    // Units of work: Transaccion (transaccion.h) is the guard to use, these are its
    // steps. Levels nest and only the outermost one commits. A level that ends
    // unconfirmed, or a statement the database refused inside the transaction that
    // no PuntoDeRetorno undid, makes the outermost level roll back instead of
    // committing part of the work. The remote data service runs each statement on
    // its own: on that kind these only count levels.
    void BeginTransaction();
    // Ends the innermost level confirmed; the outermost one commits. Raises, after
    // rolling back, when the transaction cannot be committed whole.
    void EndTransaction();
    // Ends the innermost level unconfirmed; the outermost one rolls back. Never raises:
    // a rollback that fails closes the connection (its reason in LastError), which
    // rolls back on the database's side.
    void RollbackTransaction() noexcept;
    bool InTransaction() const { return nivel_ > 0; }

    QString _usuario() const { return Usuario; }
    const QString& LastError() const { return lastError_; }
    const QString& ConnectionName() const { return connectionName_; }
    // The ODBC connection of the ODBC kinds; null before the first Connect of such a kind.
    zarpel::odbc::Connection* odbc() const { return odbc_.get(); }

    // From now on every write statement of this connection goes through the audit trail.
    void audito(std::unique_ptr<Auditoria> auditoria);
    Auditoria* auditoria() const { return auditoria_.get(); }

    // Engine name for an alias, from the user then the system data-source lists.
    static QString engine_for_alias(const QString& alias);
    static QString engine_for_description(const QString& description);

    QString Usuario;
    QString Password;
    QString Alias;
    QString TipoMotor;
    int version = 0;
    TDBAccess tipo = BDFireDac;
    bool UniDirectional = false;
    QString Host;
    TDBRequest Request;

private:
    [[nodiscard]] bool connectOdbc(const TDBParameters& p);
    [[nodiscard]] bool connectWeb();
    void RollbackUnit() noexcept;

    std::unique_ptr<zarpel::odbc::Connection> odbc_;
    std::unique_ptr<Auditoria> auditoria_;
    QString lastError_;
    QString connectionName_;
    int nivel_ = 0;                 // transaction levels open
    bool nivelDeshecho_ = false;    // an inner level ended unconfirmed
    quint64 rechazosAlInicio_ = 0;  // refused statements when the transaction began
};

// The database user and password when a caller gives none: settings "DBUSER"
// and "DBPASS" of the program, defaulting to the historical "sysdba"/"quintavel".
QString default_db_user();
QString default_db_password();

// How the workstation reaches one of its data sources: through the remote data service
// when the setting "DATOSREMOTOS" names it (names separated by commas, in any case),
// else as an ODBC data source.
TDBAccess acceso_del_origen(const QString& alias);
// The data sources the setting "DATOSREMOTOS" names, as written there.
QStringList origenes_remotos();
// Where the remote data service answers: the setting "WEBHOST" and the service's path.
QString direccion_datos_remotos();
