#include "db_conn.h"

#include "auditoria.h"
#include "origen_datos.h"
#include "settings.h"
#include "web_answer.h"

#include <QDomDocument>

namespace {

// A setting that is present but empty counts as missing and gives the fallback.
QString settingOr(const QString& name, const QString& fallback) {
    const QString v = leo_registro_texto(name);
    return v.isEmpty() ? fallback : v;
}

// The alias must arrive upper-cased, as only the listed names are converted here. The first match
// wins.
QString descriptionOf(const std::vector<zarpel::odbc::DataSourceInfo>& list, const QString& upperAlias) {
    for (const auto& ds : list)
        if (ds.name.toUpper() == upperAlias) return ds.description;
    return {};
}

}  // namespace

QString default_db_user() { return settingOr("DBUSER", "sysdba"); }
QString default_db_password() { return settingOr("DBPASS", "quintavel"); }

QStringList origenes_remotos() {
    QStringList nombres;
    for (const QString& n : leo_registro_texto("DATOSREMOTOS").split(',', Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty()) nombres << n.trimmed();
    return nombres;
}

TDBAccess acceso_del_origen(const QString& alias) {
    return origenes_remotos().contains(alias, Qt::CaseInsensitive) ? BdWebData : BDAdo;
}

QString direccion_datos_remotos() { return settingOr("WEBHOST", "http://127.0.0.1:8642") + "/ws/wsdata.exe"; }

DBConn::DBConn() { Host = direccion_datos_remotos(); }

DBConn::~DBConn() = default;

void DBConn::audito(std::unique_ptr<Auditoria> auditoria) { auditoria_ = std::move(auditoria); }

QString DBConn::engine_for_description(const QString& description) {
    struct Row { const char* key; const char* engine; };
    // Row order matters because the search does not stop at a match. A description with both
    // "Access" and "dBASE" first gives ACCESS, then DBF, and DBF is returned.
    static const Row rows[] = {
        {"ACCESS", "ACCESS"}, {"INTERBASE", "INTERBASE"}, {"ADAPTIVE", "SYBASE"}, {"IB7", "INTERBASE"},
        {"SQL SERVER", "SQLSERVER"}, {"ORACLE", "ORACLE"}, {"MYSQL", "MYSQL"}, {"DBASE", "DBF"},
        {"SQLITE", "SQLITE"}, {"POSTGRES", "POSTGRESQL"},
    };
    const QString d = description.toUpper();
    QString engine;
    for (const Row& r : rows)
        if (d.contains(QLatin1String(r.key))) engine = r.engine;  // a later row overrides
    return engine;
}

QString DBConn::engine_for_alias(const QString& alias) {
    const QString a = alias.toUpper();
    QString desc = descriptionOf(zarpel::odbc::user_data_sources(), a);
    // The system list is asked when the user list lacks the alias or holds it with an empty
    // description.
    if (desc.isEmpty()) desc = descriptionOf(zarpel::odbc::system_data_sources(), a);
    return desc.isEmpty() ? QString() : engine_for_description(desc);
}

bool DBConn::Connect(const TDBParameters& parametros, const QString& dbName) {
    // Worked on as a copy, so the defaults filled in below do not reach the caller's parameters.
    TDBParameters p = parametros;
    tipo = p.Tipo;
    TipoMotor = engine_for_alias(p.Alias);
    if (tipo == BDParadox) TipoMotor = "PARADOX";
    if (p.Username.isEmpty()) p.Username = default_db_user();
    if (p.Password.isEmpty()) p.Password = default_db_password();
    Alias = p.Alias;
    Usuario = p.Username;
    Password = p.Password;
    UniDirectional = p.UniDirectional;
    // Without a given name, alias "WS" is known as "_WS".
    connectionName_ = dbName.isEmpty() ? "_" + p.Alias : dbName;
    lastError_.clear();
    nivel_ = 0;  // a connection opened again starts outside any transaction

    switch (tipo) {
    case BDAdo:
    case BDSqlConn:
    case BDFireDac:
        return connectOdbc(p);
    case BdWebData:
        return connectWeb();
    default:
        return false;
    }
}

bool DBConn::connectOdbc(const TDBParameters& p) {
    QString cs;
    if (!p.Path.isEmpty() && tipo != BDSqlConn) {
        // A database file: the embedded engine's driver opens it directly.
        if (p.Path.contains(';')) {
            lastError_ = "Ruta de base de datos no valida: " + p.Path;
            return false;
        }
        cs = "DRIVER=SQLite3;Database=" + p.Path + ";Timeout=30000";
        if (TipoMotor.isEmpty()) TipoMotor = "SQLITE";
    } else {
        const auto dsn = zarpel::odbc::dsn_connection_string(p.Alias, p.Username, p.Password);
        if (!dsn) {
            lastError_ = "Nombre de origen de datos o usuario no valido";
            return false;
        }
        cs = *dsn;
    }
    if (!odbc_) odbc_ = std::make_unique<zarpel::odbc::Connection>();
    try {
        odbc_->open(cs);
        return true;
    } catch (const zarpel::odbc::OdbcError& e) {
        // The connection string (and its password) is never part of it.
        lastError_ = cs.startsWith("DSN=") ? zarpel::explico_conexion_fallida(zarpel::busco_origen(p.Alias), p.Username, e)
                                           : e.text();
        return false;
    }
}

// The service's answer to the login: "Error" 0 (or none) opens. Like every other
// kind, a failure is a false result with its reason in LastError.
bool DBConn::connectWeb() {
    Request.UserName = Usuario;
    Request.Alias = Alias;
    Request.Password = Password;
    Request.Host = Host;
    const QString answer = Request.Execute(Request.CreateRequest(DbConnect));
    QDomDocument xml;
    try {
        // The parsed document is not used further: the check passing without an exception is what
        // counts as a login.
        zarpel::web::checked_root(xml, answer);
        return true;
    } catch (const zarpel::odbc::OdbcError& e) {
        lastError_ = e.text();
    } catch (const std::runtime_error& e) {
        lastError_ = QString::fromUtf8(e.what());
    }
    return false;
}

void DBConn::DeConnect() {
    if (odbc_) odbc_->close();
}

bool DBConn::IsConnected() const { return odbc_ && odbc_->isOpen(); }

void DBConn::GetTableNames(QStringList& lista) {
    lista.clear();
    if (odbc_ && odbc_->isOpen()) lista = odbc_->tableNames();
}

void DBConn::BeginTransaction() {
    // Only the outermost level touches the database. If this part raises, the counter has not
    // moved yet and no level is left open.
    if (nivel_ == 0 && tipo != BdWebData) {
        if (!odbc_) throw zarpel::odbc::OdbcError("La conexion " + Alias + " no esta abierta", "08003", 0);
        odbc_->beginTransaction();
        // The count at the start is the baseline: if it is 5 here and 6 at the end, a statement
        // was refused in between and the work is not committed.
        rechazosAlInicio_ = odbc_->refusedStatements();
        nivelDeshecho_ = false;
    }
    ++nivel_;
}

void DBConn::EndTransaction() {
    if (nivel_ == 0) throw std::logic_error("EndTransaction without BeginTransaction");
    if (--nivel_ > 0 || tipo == BdWebData || !odbc_) return;
    QString motivo;
    if (nivelDeshecho_) motivo = "una parte de la operacion no se completo";
    else if (odbc_->refusedStatements() != rechazosAlInicio_) motivo = "la base rechazo " + odbc_->lastRefusal();
    if (motivo.isEmpty()) {
        try {
            // The unit's audit rows join the chain last, just before the commit, so that
            // the chain's lock is never held while the unit waits for any other lock.
            if (auditoria_) auditoria_->escribo_pendientes();
        } catch (const zarpel::odbc::OdbcError& e) {
            RollbackUnit();
            throw zarpel::odbc::OdbcError("No se guardo nada en " + Alias + ": la auditoria no se pudo escribir (" +
                                              e.text() + ")",
                                          e.sqlState(), e.nativeCode());
        }
        odbc_->commitTransaction();
        return;
    }
    RollbackUnit();
    throw zarpel::odbc::OdbcError("No se guardo nada en " + Alias + ": " + motivo, "40000", 0);
}

void DBConn::RollbackTransaction() noexcept {
    if (nivel_ == 0) return;
    if (--nivel_ > 0) {
        nivelDeshecho_ = true;
        return;
    }
    if (tipo == BdWebData || !odbc_) return;
    RollbackUnit();
}

void DBConn::RollbackUnit() noexcept {
    if (auditoria_) auditoria_->descarto_pendientes(0);
    try {
        odbc_->rollbackTransaction();
    } catch (const std::exception& e) {
        lastError_ = QString::fromUtf8(e.what());
    }
}
