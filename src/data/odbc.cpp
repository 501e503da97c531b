#include "odbc.h"

#include "espera.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>
#include <algorithm>
#include <atomic>
#include <clocale>
#include <csignal>
#include <mutex>

namespace zarpel::odbc {
namespace {

std::atomic<quint64> g_statements{0};
std::atomic<quint64> g_commits{0};
// The program's statements, counted for the test seam, and the one that fails (0: none).
std::atomic<quint64> g_programStatements{0};
std::atomic<quint64> g_failAt{0};
std::atomic<bool> g_failed{false};
std::atomic<quint64> g_killAt{0};
std::atomic<quint64> g_commitsToKill{0};  // the commit to die at, counting down (0: none)

void failIfAskedByTest() {
    const quint64 n = ++g_programStatements;
    // Killed as a technician's kill -9 would: no cleanup, no rollback, no flush.
    if (g_killAt.load() == n) std::raise(SIGKILL);
    quint64 target = n;
    if (g_failAt.load() == n && g_failAt.compare_exchange_strong(target, 0)) {
        g_failed = true;
        throw OdbcError("Sentencia rechazada por la prueba", "HY000", 0);
    }
}

// One turn of a wait on another program's lock: short, so that the window paints between turns.
constexpr int kLockTurnMs = 250;
// The SQLite driver sleeps well past its "Timeout" (about twice it): this one gives a turn
// of about kLockTurnMs.
constexpr int kSqliteTurnTimeoutMs = 100;
// How long the SQLite driver waits on a lock when its data source says nothing.
constexpr int kSqliteDefaultTimeoutMs = 100000;
const QString kLockWait = QStringLiteral("Esperando la base de datos (bloqueada por otro programa)");
const QString kWaitSavepoint = QStringLiteral("zarpel_espera");

// The value of one attribute of a connection string ("DSN=..;Timeout=.."), empty when absent.
QString attribute(const QString& connectionString, const QString& key) {
    for (const QString& part : connectionString.split(';')) {
        const qsizetype eq = part.indexOf('=');
        if (eq > 0 && part.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return part.mid(eq + 1).trimmed();
    }
    return {};
}

// The data source, or the database file or name, that a connection string opens.
QString sourceName(const QString& connectionString) {
    const QString dsn = attribute(connectionString, "DSN");
    return dsn.isEmpty() ? attribute(connectionString, "Database") : dsn;
}

// The data source's own setting `key`, from the user's then the system's list.
QString dataSourceSetting(const QString& dsn, const char* key) {
    char buffer[512] = {0};
    SQLGetPrivateProfileString(dsn.toLocal8Bit().constData(), key, "", buffer, sizeof buffer, "odbc.ini");
    return QString::fromLocal8Bit(buffer);
}

// A connection string of the SQLite driver, directly or through its data source.
bool opensSqlite(const QString& connectionString) {
    const QString dsn = attribute(connectionString, "DSN");
    const QString driver = dsn.isEmpty() ? attribute(connectionString, "DRIVER") : dataSourceSetting(dsn, "Driver");
    return driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive);
}

// The SQLite driver's "Timeout": from the connection string, else from the data source.
int sqliteLockWaitMs(const QString& connectionString) {
    QString value = attribute(connectionString, "Timeout");
    const QString dsn = attribute(connectionString, "DSN");
    if (value.isEmpty() && !dsn.isEmpty()) value = dataSourceSetting(dsn, "Timeout");
    bool ok = false;
    const int ms = value.toInt(&ok);
    return ok && ms > 0 ? ms : kSqliteDefaultTimeoutMs;
}

bool isPlainSelect(const QString& sql) {
    const QString head = sql.trimmed().left(6);
    return head.compare(QLatin1String("select"), Qt::CaseInsensitive) == 0 &&
           !sql.contains(QLatin1String("for update"), Qt::CaseInsensitive);
}

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC must use 16-bit SQLWCHAR");

std::u16string wide(const QString& s) { return s.toStdU16String(); }
SQLWCHAR* wptr(std::u16string& s) { return reinterpret_cast<SQLWCHAR*>(s.data()); }
QString fromWide(const SQLWCHAR* p, qsizetype chars) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(p), chars);
}

OdbcError diagnostics(SQLSMALLINT type, SQLHANDLE handle, const QString& context) {
    SQLWCHAR state[6] = {0};
    SQLINTEGER native = 0;
    SQLWCHAR msg[1024] = {0};
    SQLSMALLINT len = 0;
    QString text = context;
    QString sqlState;
    if (handle && SQL_SUCCEEDED(SQLGetDiagRecW(type, handle, 1, state, &native, msg, 1024, &len))) {
        sqlState = fromWide(state, 5);
        text = fromWide(msg, std::min<int>(len, 1023));
    }
    return OdbcError(text, sqlState, native);
}

// Drivers without wide entry points (the SQLite one) get statements converted by the
// driver manager through the process locale: without a UTF-8 locale accented text is lost.
void ensureUtf8Locale() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const QByteArray name = QByteArray(current ? current : "").toUpper();
    if (!name.contains("UTF-8") && !name.contains("UTF8")) std::setlocale(LC_CTYPE, "C.UTF-8");
}

SQLHENV environment() {
    static SQLHENV env = [] {
        ensureUtf8Locale();
        SQLHENV e = SQL_NULL_HENV;
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &e);
        SQLSetEnvAttr(e, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return e;
    }();
    return env;
}

std::vector<DataSourceInfo> dataSources(SQLUSMALLINT first) {
    std::vector<DataSourceInfo> out;
    SQLWCHAR name[SQL_MAX_DSN_LENGTH + 1];
    SQLWCHAR desc[512];
    SQLSMALLINT nlen = 0, dlen = 0;
    SQLUSMALLINT dir = first;
    while (SQL_SUCCEEDED(SQLDataSourcesW(environment(), dir, name, SQL_MAX_DSN_LENGTH + 1, &nlen, desc, 512, &dlen))) {
        out.push_back({fromWide(name, nlen), fromWide(desc, std::min<int>(dlen, 511))});
        dir = SQL_FETCH_NEXT;
    }
    return out;
}

ColumnKind kindOf(SQLSMALLINT t) {
    switch (t) {
    case SQL_SMALLINT: case SQL_INTEGER: case SQL_TINYINT: case SQL_BIGINT: case SQL_BIT:
        return ColumnKind::Integer;
    case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE: case SQL_DECIMAL: case SQL_NUMERIC:
        return ColumnKind::Real;
    case SQL_TYPE_DATE: case SQL_DATE:
        return ColumnKind::Date;
    case SQL_TYPE_TIME: case SQL_TIME:
        return ColumnKind::Time;
    case SQL_TYPE_TIMESTAMP: case SQL_TIMESTAMP:
        return ColumnKind::Timestamp;
    case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY:
        return ColumnKind::Binary;
    default:
        return ColumnKind::Text;
    }
}

// Frees a statement handle on every path.
struct Statement {
    SQLHSTMT h = SQL_NULL_HSTMT;
    explicit Statement(SQLHDBC dbc) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h)))
            throw diagnostics(SQL_HANDLE_DBC, dbc, "No se pudo crear la consulta");
    }
    ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, h); }
    void run(const QString& sql) {
        ++g_statements;
        std::u16string w = wide(sql);
        SQLRETURN rc = SQLExecDirectW(h, wptr(w), static_cast<SQLINTEGER>(w.size()));
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) throw diagnostics(SQL_HANDLE_STMT, h, "Error de base de datos");
    }
};

std::optional<QString> readValue(SQLHSTMT h, SQLUSMALLINT col) {
    QString value;
    SQLWCHAR buf[512];
    for (;;) {
        SQLLEN ind = 0;
        SQLRETURN rc = SQLGetData(h, col, SQL_C_WCHAR, buf, sizeof(buf), &ind);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) throw diagnostics(SQL_HANDLE_STMT, h, "Error al leer un campo");
        if (ind == SQL_NULL_DATA) return std::nullopt;
        const qsizetype maxChars = static_cast<qsizetype>(sizeof(buf) / sizeof(SQLWCHAR)) - 1;
        if (ind == SQL_NO_TOTAL || ind / static_cast<SQLLEN>(sizeof(SQLWCHAR)) > maxChars) {
            value += fromWide(buf, maxChars);
            continue;  // more pieces follow
        }
        value += fromWide(buf, ind / static_cast<SQLLEN>(sizeof(SQLWCHAR)));
        break;
    }
    return value;
}

// The whole result of a statement that has run.
void fetchAll(SQLHSTMT h, ResultSet& rs) {
    SQLSMALLINT ncols = 0;
    SQLNumResultCols(h, &ncols);
    for (SQLUSMALLINT c = 1; c <= ncols; ++c) {
        SQLWCHAR name[256];
        SQLSMALLINT nlen = 0, type = 0, decimals = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeColW(h, c, name, 256, &nlen, &type, &size, &decimals, &nullable);
        rs.columns.push_back({fromWide(name, std::min<int>(nlen, 255)), kindOf(type), static_cast<int>(size)});
    }
    for (;;) {
        SQLRETURN rc = SQLFetch(h);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) throw diagnostics(SQL_HANDLE_STMT, h, "Error al leer filas");
        std::vector<std::optional<QString>> row;
        row.reserve(ncols);
        for (SQLUSMALLINT c = 1; c <= ncols; ++c) row.push_back(readValue(h, c));
        rs.rows.push_back(std::move(row));
    }
}

}  // namespace

// Column-wise bound buffers of one statement: integers as 64-bit values, everything
// else as UTF-16 text of the column's width.
struct Block::Buffers {
    struct Bound {
        bool integer = false;
        int width = 0;  // characters, without the terminator
        std::vector<qint64> integers;
        std::vector<char16_t> chars;
        std::vector<SQLLEN> indicators;
    };
    std::vector<Column> columns;
    std::vector<Bound> bound;
    SQLULEN fetched = 0;
};

int Block::rows() const { return static_cast<int>(b_.fetched); }
const std::vector<Column>& Block::columns() const { return b_.columns; }

bool Block::isNull(int row, int column) const { return b_.bound[column].indicators[row] == SQL_NULL_DATA; }

qint64 Block::integer(int row, int column) const {
    const Buffers::Bound& b = b_.bound[column];
    if (b.indicators[row] == SQL_NULL_DATA) return 0;
    if (b.integer) return b.integers[row];
    const char16_t* p = b.chars.data() + static_cast<size_t>(row) * (b.width + 1);
    const qsizetype n = static_cast<qsizetype>(b.indicators[row] / static_cast<SQLLEN>(sizeof(SQLWCHAR)));
    qsizetype i = 0;
    while (i < n && p[i] == u' ') ++i;
    const bool negative = i < n && p[i] == u'-';
    if (i < n && (p[i] == u'-' || p[i] == u'+')) ++i;
    qint64 v = 0;
    for (; i < n && p[i] >= u'0' && p[i] <= u'9'; ++i) v = v * 10 + (p[i] - u'0');
    return negative ? -v : v;
}

QString Block::text(int row, int column) const {
    const Buffers::Bound& b = b_.bound[column];
    if (b.indicators[row] == SQL_NULL_DATA) return {};
    if (b.integer) return QString::number(b.integers[row]);
    const char16_t* p = b.chars.data() + static_cast<size_t>(row) * (b.width + 1);
    return QString(reinterpret_cast<const QChar*>(p), b.indicators[row] / static_cast<SQLLEN>(sizeof(SQLWCHAR)));
}

namespace {

void setStatementAttr(SQLHSTMT h, SQLINTEGER attr, SQLULEN value) {
    if (!SQL_SUCCEEDED(SQLSetStmtAttr(h, attr, reinterpret_cast<SQLPOINTER>(value), 0)))
        throw diagnostics(SQL_HANDLE_STMT, h, "Error al preparar la lectura de filas");
}

// Binds every column of a statement that has run to buffers of `rows` rows.
void bindBlock(SQLHSTMT h, int rows, Block::Buffers& b) {
    SQLSMALLINT ncols = 0;
    SQLNumResultCols(h, &ncols);
    setStatementAttr(h, SQL_ATTR_ROW_BIND_TYPE, SQL_BIND_BY_COLUMN);
    setStatementAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, static_cast<SQLULEN>(rows));
    // A driver may take fewer rows per fetch than asked: the buffers are made for what it took.
    SQLULEN taken = 0;
    SQLGetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, &taken, 0, nullptr);
    if (taken == 0 || taken > static_cast<SQLULEN>(rows)) taken = rows;
    setStatementAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, reinterpret_cast<SQLULEN>(&b.fetched));
    b.bound.resize(ncols);
    for (SQLUSMALLINT c = 1; c <= ncols; ++c) {
        SQLWCHAR name[256];
        SQLSMALLINT nlen = 0, type = 0, decimals = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeColW(h, c, name, 256, &nlen, &type, &size, &decimals, &nullable);
        b.columns.push_back({fromWide(name, std::min<int>(nlen, 255)), kindOf(type), static_cast<int>(size)});
        Block::Buffers::Bound& bound = b.bound[c - 1];
        bound.indicators.resize(taken);
        bound.integer = b.columns.back().kind == ColumnKind::Integer;
        SQLRETURN rc;
        if (bound.integer) {
            bound.integers.resize(taken);
            rc = SQLBindCol(h, c, SQL_C_SBIGINT, bound.integers.data(), sizeof(qint64), bound.indicators.data());
        } else {
            const SQLULEN declared = size == 0 ? Connection::kMaxTextChars : size;
            bound.width = static_cast<int>(
                std::clamp<SQLULEN>(declared, Connection::kMinTextChars, Connection::kMaxTextChars));
            bound.chars.resize(taken * (bound.width + 1));
            rc = SQLBindCol(h, c, SQL_C_WCHAR, bound.chars.data(),
                            static_cast<SQLLEN>((bound.width + 1) * sizeof(SQLWCHAR)), bound.indicators.data());
        }
        if (!SQL_SUCCEEDED(rc)) throw diagnostics(SQL_HANDLE_STMT, h, "Error al preparar la lectura de filas");
    }
}

// A text cut to its buffer is an error, not a shorter value.
void checkWhole(const Block::Buffers& b) {
    for (size_t c = 0; c < b.bound.size(); ++c) {
        const Block::Buffers::Bound& bound = b.bound[c];
        if (bound.integer) continue;
        const SQLLEN most = static_cast<SQLLEN>(bound.width * sizeof(SQLWCHAR));
        for (SQLULEN r = 0; r < b.fetched; ++r) {
            const SQLLEN ind = bound.indicators[r];
            if (ind == SQL_NO_TOTAL || ind > most)
                throw OdbcError("El valor de la columna " + b.columns[c].name + " es mas largo que " +
                                    QString::number(bound.width) + " caracteres",
                                "01004", 0);
        }
    }
}

}  // namespace

OdbcError::OdbcError(const QString& message, QString sqlState, int nativeCode)
    : std::runtime_error(message.toStdString()), state_(std::move(sqlState)), native_(nativeCode) {}

bool OdbcError::isDuplicateKey() const {
    if (state_ == "23505") return true;  // PostgreSQL's unique_violation
    // Other engines report every integrity failure under 23000 or, SQLite, a general state;
    // only the message tells a taken key from, say, a missing NOT NULL value.
    if (!state_.startsWith("23") && native_ != 19 && !state_.startsWith("HY")) return false;
    const QString t = text();
    for (const char* mark : {"UNIQUE constraint failed", "PRIMARY KEY must be unique", "is not unique", "duplicate"})
        if (t.contains(QLatin1String(mark), Qt::CaseInsensitive)) return true;
    return false;
}

// Class 08 is the connection's; 57P01-57P03 the server shutting down or starting up.
bool OdbcError::isConnectionLost() const {
    return state_.startsWith(QLatin1String("08")) || state_ == "57P01" || state_ == "57P02" || state_ == "57P03";
}

std::vector<DataSourceInfo> user_data_sources() { return dataSources(SQL_FETCH_FIRST_USER); }
std::vector<DataSourceInfo> system_data_sources() { return dataSources(SQL_FETCH_FIRST_SYSTEM); }

std::optional<QString> dsn_connection_string(const QString& dsn, const QString& user, const QString& password) {
    static const QRegularExpression unsafe(QStringLiteral("[;{}=]"));
    if (dsn.contains(unsafe) || user.contains(unsafe)) return std::nullopt;
    return "DSN=" + dsn + ";UID=" + user + ";PWD={" + QString(password).replace("}", "}}") + "}";
}

quint64 total_statements_sent() { return g_statements.load(); }
quint64 total_commits() { return g_commits.load(); }

void fail_statement_for_test(quint64 k) {
    g_failed = false;
    g_failAt = k == 0 ? 0 : g_programStatements.load() + k;
}

bool statement_failed_for_test() { return g_failed.load(); }

void kill_at_statement_for_test(quint64 k) { g_killAt = k == 0 ? 0 : g_programStatements.load() + k; }

void kill_at_commit_for_test(quint64 k) { g_commitsToKill = k; }

struct Connection::Handles {
    SQLHDBC dbc = SQL_NULL_HDBC;
};

Connection::Connection() : h_(std::make_unique<Handles>()) {}

Connection::~Connection() {
    close();
    if (h_->dbc) SQLFreeHandle(SQL_HANDLE_DBC, h_->dbc);
}

void Connection::open(const QString& connectionString) {
    close();
    connectionString_ = connectionString;
    name_ = sourceName(connectionString);
    connect();
}

void Connection::open() {
    close();
    connect();
}

void Connection::connect() {
    if (!h_->dbc && !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, environment(), &h_->dbc)))
        throw diagnostics(SQL_HANDLE_ENV, environment(), "No se pudo crear la conexion");
    SQLSetConnectAttr(h_->dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);
    // The SQLite driver waits on a lock for its "Timeout" without coming back: it gets one
    // turn's worth, and the turns add up to the data source's own.
    QString connectionString = connectionString_;
    lockWaitMs_ = 0;
    if (opensSqlite(connectionString_)) {
        lockWaitMs_ = sqliteLockWaitMs(connectionString_);
        static const QRegularExpression timeout(QStringLiteral("(^|;)Timeout=\\d*"), QRegularExpression::CaseInsensitiveOption);
        const QString turn = "Timeout=" + QString::number(kSqliteTurnTimeoutMs);
        if (connectionString.contains(timeout)) connectionString.replace(timeout, "\\1" + turn);
        else connectionString += ";" + turn;
    }
    std::u16string w = wide(connectionString);
    SQLRETURN rc = SQLDriverConnectW(h_->dbc, nullptr, wptr(w), static_cast<SQLSMALLINT>(w.size()), nullptr, 0,
                                     nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) throw diagnostics(SQL_HANDLE_DBC, h_->dbc, "No se pudo abrir la base de datos");
    open_ = true;
    lost_ = false;
    inTransaction_ = false;
    setAutocommit(true);
    setUpSession();
}

void Connection::setUpSession() {
    SQLWCHAR dbms[64] = {0};
    SQLSMALLINT len = 0;
    SQLGetInfoW(h_->dbc, SQL_DBMS_NAME, dbms, sizeof(dbms), &len);
    const QString engine = fromWide(dbms, std::min<int>(len / static_cast<int>(sizeof(SQLWCHAR)), 63));
    engine_ = engine.startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive)        ? Engine::Sqlite
              : engine.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) ? Engine::Postgres
                                                                                 : Engine::Other;
    explicitBegin_ = engine_ == Engine::Sqlite;
    // Read what others have written even while they are still writing it, where the driver allows.
    SQLSetConnectAttr(h_->dbc, SQL_ATTR_TXN_ISOLATION, reinterpret_cast<SQLPOINTER>(SQL_TXN_READ_UNCOMMITTED), 0);
    // A lock wait comes back to us every turn, so that it can be shown and cancelled.
    if (engine_ == Engine::Postgres) {
        Statement(h_->dbc).run("SET lock_timeout = " + QString::number(kLockTurnMs));
    }
    if (engine_ == Engine::Sqlite) useWriteAheadLog();
}

// With the write-ahead log a commit syncs the disk once (the log), where the rollback
// journal synced the journal, its folder and the database; readers no longer wait on a
// writer. The mode stays with the file, so only its first opening changes it; the sync
// level is the connection's own. The log needs the file on a local disk.
void Connection::useWriteAheadLog() {
    Statement(h_->dbc).run("PRAGMA synchronous=FULL");
    const ResultSet mode = query("PRAGMA journal_mode");
    const bool wal = !mode.rows.empty() && !mode.rows[0].empty() &&
                     mode.rows[0][0].value_or(QString()).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    if (!wal) query("PRAGMA journal_mode=WAL");
}

// Closing rolls back what a transaction left open.
void Connection::close() {
    if (open_) {
        if (inTransaction_ && !explicitBegin_) SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_ROLLBACK);
        SQLDisconnect(h_->dbc);
    }
    open_ = false;
    lost_ = false;
    inTransaction_ = false;
}

// The server's side is gone: the handle is dropped and the same connection string opens
// again. When it does not open, the next statement tries again.
void Connection::reopen(const OdbcError& reason) {
    if (open_) SQLDisconnect(h_->dbc);
    open_ = false;
    inTransaction_ = false;
    lost_ = true;
    lostReason_ = reason.text();
    try {
        connect();
    } catch (const OdbcError& e) {
        throw OdbcError("Se perdio la conexion con la base de datos " + name_ + " (" + lostReason_ +
                            ") y no se pudo abrir de nuevo: " + e.text(),
                        e.sqlState(), e.nativeCode());
    }
}

void Connection::reopenIfLost() {
    if (lost_ && !inTransaction_) reopen(OdbcError(lostReason_, "08003", 0));
}

// The PostgreSQL driver reports a server that went away under a general state; it
// knows the connection is dead all the same.
bool Connection::connectionDead() const {
    SQLUINTEGER dead = SQL_CD_FALSE;
    return SQL_SUCCEEDED(SQLGetConnectAttr(h_->dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) && dead == SQL_CD_TRUE;
}

bool Connection::isLockWait(const OdbcError& e) const {
    if (handedOver_) return false;
    switch (engine_) {
    case Engine::Sqlite:
        return e.nativeCode() == 5 || e.text().contains(QLatin1String("database is locked"), Qt::CaseInsensitive);
    case Engine::Postgres: return e.sqlState() == "55P03";
    case Engine::Other: break;
    }
    return false;
}

void Connection::waitingForLocks(const QString& sql, bool program, const std::function<void()>& turn) {
    // PostgreSQL may end a transaction at a failed statement: a program statement that can
    // wait on a row goes under a savepoint of its own, which the wait goes back to.
    // Transaction control never waits there (and a savepoint around a savepoint would
    // release it).
    const bool savepoint = program && engine_ == Engine::Postgres && inTransaction_ && !isPlainSelect(sql);
    const auto once = [&] {
        if (savepoint) Statement(h_->dbc).run("SAVEPOINT " + kWaitSavepoint);
        try {
            turn();
        } catch (const OdbcError& e) {
            if (savepoint && isLockWait(e)) {
                Statement(h_->dbc).run("ROLLBACK TO SAVEPOINT " + kWaitSavepoint);
                Statement(h_->dbc).run("RELEASE SAVEPOINT " + kWaitSavepoint);
            } else if (savepoint) {
                // Any other refusal stays what it was (a server that aborts the transaction
                // at it still does); the savepoint goes where the transaction still runs.
                try {
                    Statement(h_->dbc).run("RELEASE SAVEPOINT " + kWaitSavepoint);
                } catch (const OdbcError&) {
                }
            }
            throw;
        }
        if (savepoint) Statement(h_->dbc).run("RELEASE SAVEPOINT " + kWaitSavepoint);
    };
    try {
        once();
        return;
    } catch (const OdbcError& e) {
        if (!isLockWait(e)) throw;
    }
    QElapsedTimer waited;
    waited.start();
    const zarpel::Espera espera{kLockWait, lockWaitMs_, true, {}};
    zarpel::reintento(espera, [&](const zarpel::Cancelado& cancelled) {
        try {
            once();
            return true;
        } catch (const OdbcError& e) {
            const bool outOfTime = lockWaitMs_ > 0 && waited.elapsed() + kLockTurnMs >= lockWaitMs_;
            if (!isLockWait(e) || cancelled || outOfTime) throw;
            return false;
        }
    });
}

void Connection::setAutocommit(bool on) {
    if (!SQL_SUCCEEDED(SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT,
                                         reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0)))
        throw diagnostics(SQL_HANDLE_DBC, h_->dbc, "No se pudo cambiar el modo de confirmacion");
}

// Transaction control: sent as it is, outside the refusal count and the test seam.
void Connection::control(const QString& sql) {
    if (!open_) throw OdbcError("La base de datos " + name_ + " no esta abierta", "08003", 0);
    waitingForLocks(sql, false, [&] { Statement(h_->dbc).run(sql); });
    ++statements_;
}

void Connection::beginTransaction() {
    if (inTransaction_) throw std::logic_error("transaction already open on this connection");
    reopenIfLost();
    statementsInTransaction_ = 0;
    if (explicitBegin_) control("BEGIN IMMEDIATE");
    else setAutocommit(false);
    inTransaction_ = true;
}

void Connection::commitTransaction() {
    if (!inTransaction_) throw std::logic_error("no transaction open on this connection");
    if (g_commitsToKill.load() > 0 && --g_commitsToKill == 0) std::raise(SIGKILL);
    try {
        if (explicitBegin_) {
            control("COMMIT");
        } else {
            if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_COMMIT)))
                throw diagnostics(SQL_HANDLE_DBC, h_->dbc, "Error al confirmar");
            setAutocommit(true);
        }
    } catch (const OdbcError&) {
        try {
            rollbackTransaction();
        } catch (const OdbcError&) {
            // the connection is closed: nothing of the transaction remains
        }
        throw;
    }
    inTransaction_ = false;
    ++g_commits;
}

void Connection::rollbackTransaction() {
    if (!inTransaction_) return;
    if (!open_) {  // lost: the server rolled it back
        inTransaction_ = false;
        return;
    }
    try {
        if (explicitBegin_) {
            try {
                control("ROLLBACK");
            } catch (const OdbcError& e) {
                // Some failures (a full disk, say) end SQLite's transaction on their own.
                if (!e.text().contains(QLatin1String("no transaction is active"))) throw;
            }
        } else {
            if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_ROLLBACK)))
                throw diagnostics(SQL_HANDLE_DBC, h_->dbc, "Error al deshacer la transaccion");
            setAutocommit(true);  // only now: switching on auto-commit commits what is pending
        }
    } catch (const OdbcError&) {
        close();
        throw;
    }
    inTransaction_ = false;
}

// In manual-commit mode psqlODBC opens the transaction at the next statement it sends,
// but not for a SAVEPOINT, which then falls outside any transaction: the first failure
// after it aborted the whole unit instead of being undone. A transaction's first
// savepoint therefore follows a statement that opens the transaction.
void Connection::savepoint(const QString& name) {
    if (!explicitBegin_ && inTransaction_ && statementsInTransaction_ == 0) {
        control("SELECT 1");
        ++statementsInTransaction_;
    }
    control("SAVEPOINT " + name);
}
void Connection::rollbackToSavepoint(const QString& name) { control("ROLLBACK TO SAVEPOINT " + name); }
void Connection::releaseSavepoint(const QString& name) { control("RELEASE SAVEPOINT " + name); }

ResultSet Connection::query(const QString& sql) {
    ResultSet rs;
    const Reader reader = [&rs](void* h) {
        rs = {};
        fetchAll(static_cast<SQLHSTMT>(h), rs);
    };
    run(sql, &reader);
    return rs;
}

void Connection::queryBlocks(const QString& sql, int rowsPerBlock, const std::function<bool(const Block&)>& onBlock) {
    handedOver_ = false;
    const Reader reader = [&](void* handle) {
        const auto h = static_cast<SQLHSTMT>(handle);
        Block::Buffers buffers;
        bindBlock(h, std::max(1, rowsPerBlock), buffers);
        const Block block(buffers);
        for (;;) {
            buffers.fetched = 0;
            const SQLRETURN rc = SQLFetch(h);
            if (rc == SQL_NO_DATA) break;
            if (!SQL_SUCCEEDED(rc)) throw diagnostics(SQL_HANDLE_STMT, h, "Error al leer filas");
            checkWhole(buffers);
            if (buffers.fetched == 0) break;
            handedOver_ = true;
            if (!onBlock(block)) break;
        }
    };
    try {
        run(sql, &reader);
    } catch (...) {
        handedOver_ = false;
        throw;
    }
    handedOver_ = false;
}

std::unique_ptr<Connection> Connection::streamingTwin() const {
    // The SQLite driver reads a whole result into memory unless told to step through it;
    // the PostgreSQL driver does so unless it reads through a cursor.
    auto other = std::make_unique<Connection>();
    other->connectionString_ = connectionString_;
    if (engine_ == Engine::Sqlite) other->connectionString_ += QStringLiteral(";StepAPI=1");
    else if (engine_ == Engine::Postgres) other->connectionString_ += QStringLiteral(";UseDeclareFetch=1;Fetch=2048");
    other->name_ = name_;
    return other;
}

long Connection::execute(const QString& sql) { return run(sql, nullptr); }

// A program statement: counted, open to the test seam, and counted as refused when it fails.
long Connection::run(const QString& sql, const Reader* rs) {
    if (!open_ && !lost_) throw OdbcError("La base de datos " + name_ + " no esta abierta", "08003", 0);
    try {
        if (lost_ && inTransaction_)
            throw OdbcError("Se perdio la conexion con la base de datos " + name_ +
                                " durante la operacion: no se guardo nada de ella. Intente nuevamente",
                            "08S01", 0);
        reopenIfLost();
        failIfAskedByTest();
        try {
            return runOnce(sql, rs);
        } catch (const OdbcError& e) {
            if (handedOver_ || (!e.isConnectionLost() && !connectionDead())) throw;
            // Nothing of a transaction that had not sent anything yet is lost: it starts again.
            const bool freshTransaction = inTransaction_ && statementsInTransaction_ == 0;
            if (inTransaction_ && !freshTransaction) {
                SQLDisconnect(h_->dbc);
                open_ = false;
                lost_ = true;
                lostReason_ = e.text();
                throw OdbcError("Se perdio la conexion con la base de datos " + name_ +
                                    " durante la operacion: no se guardo nada de ella (" + e.text() +
                                    "). Intente nuevamente",
                                e.sqlState(), e.nativeCode());
            }
            reopen(e);
            if (freshTransaction) beginTransaction();
            return runOnce(sql, rs);
        }
    } catch (const OdbcError& e) {
        ++refused_;
        lastRefusal_ = e.text();
        throw;
    }
}

long Connection::runOnce(const QString& sql, const Reader* rs) {
    long rows = -1;
    waitingForLocks(sql, true, [&] {
        Statement st(h_->dbc);
        st.run(sql);
        if (rs) {
            (*rs)(st.h);
            return;
        }
        SQLLEN n = -1;
        SQLRowCount(st.h, &n);
        rows = static_cast<long>(n);
    });
    ++statements_;
    if (inTransaction_) ++statementsInTransaction_;
    else if (!rs) ++g_commits;
    return rows;
}

QStringList Connection::tableNames() {
    Statement st(h_->dbc);
    std::u16string types = u"TABLE";
    if (!SQL_SUCCEEDED(SQLTablesW(st.h, nullptr, 0, nullptr, 0, nullptr, 0, wptr(types), SQL_NTS)))
        throw diagnostics(SQL_HANDLE_STMT, st.h, "Error al listar tablas");
    QStringList out;
    while (SQL_SUCCEEDED(SQLFetch(st.h))) {
        auto v = readValue(st.h, 3);
        if (v) out << *v;
    }
    return out;
}

}  // namespace zarpel::odbc
