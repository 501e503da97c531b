#pragma once
// A small RAII wrapper over the ODBC API of the driver manager.
// Every failure raises OdbcError with the SQLSTATE and native code of the first diagnostic.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace zarpel::odbc {

class OdbcError : public std::runtime_error {
public:
    OdbcError(const QString& message, QString sqlState, int nativeCode);
    const QString& sqlState() const { return state_; }
    int nativeCode() const { return native_; }
    QString text() const { return QString::fromUtf8(what()); }
    // A unique or primary key refused the statement: the key is taken.
    bool isDuplicateKey() const;
    // The connection to the server is gone (a restart, a cut network): the statement did not run.
    bool isConnectionLost() const;

private:
    QString state_;
    int native_;
};

enum class ColumnKind { Text, Integer, Real, Date, Time, Timestamp, Binary };

struct Column {
    QString name;
    ColumnKind kind;
    int size;
};

// A whole result, fetched on opening (so the row count is exact).
struct ResultSet {
    std::vector<Column> columns;
    std::vector<std::vector<std::optional<QString>>> rows;  // values as text; nullopt is NULL
};

// Rows fetched a block at a time straight into the statement's bound buffers: what a
// caller makes of a row is made from the driver's bytes, with no copy of the result
// in between. Valid only inside the call that hands it over.
class Block {
public:
    int rows() const;
    const std::vector<Column>& columns() const;
    bool isNull(int row, int column) const;
    // An integer column's value; a text column gives its leading whole number. 0 for NULL.
    qint64 integer(int row, int column) const;
    // Any column as text (an integer column in decimal digits); empty for NULL.
    QString text(int row, int column) const;

    struct Buffers;
    explicit Block(const Buffers& b) : b_(b) {}

private:
    const Buffers& b_;
};

struct DataSourceInfo {
    QString name;
    QString description;  // the driver name of the data source
};

// User data sources first, then the system ones.
std::vector<DataSourceInfo> user_data_sources();
std::vector<DataSourceInfo> system_data_sources();

// "DSN=..;UID=..;PWD={..}". The password is braced (an inner "}" doubled) so that a
// ";" in it cannot add attributes; not every driver unbraces names, so a data-source
// name or user holding ";", "{", "}" or "=" gives no connection string at all.
std::optional<QString> dsn_connection_string(const QString& dsn, const QString& user, const QString& password);

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens with an ODBC connection string (e.g. "DSN=zarpel;UID=..;PWD=..").
    void open(const QString& connectionString);
    // Opens again with the connection string it was given last.
    void open();
    void close();
    bool isOpen() const { return open_; }
    // The data source (or database file) it opens, for messages.
    const QString& name() const { return name_; }

    // A statement that another program's lock holds waits in turns of a quarter second,
    // through util's wait runner (which shows the wait after a second), for as long as
    // the data source allows (SQLite's "Timeout"; PostgreSQL: until the lock goes or the
    // operator cancels). A connection found lost (the server restarted) is opened again
    // once: outside a transaction the statement then runs; inside one the transaction is
    // gone on the server, so the statement raises and the next unit of work starts on
    // the new connection.

    ResultSet query(const QString& sql);
    // Runs a query and hands its rows over as they come, `rowsPerBlock` at a time (the
    // last block may be shorter), until the rows end or `onBlock` answers false. A text
    // longer than its column's buffer (the column's declared size, at least
    // kMinTextChars and at most kMaxTextChars) raises rather than being cut. Once a block
    // has been handed over, a lost connection or a lock is not waited out or retried:
    // the rows already given would come again.
    static constexpr int kMinTextChars = 255;
    static constexpr int kMaxTextChars = 8000;
    void queryBlocks(const QString& sql, int rowsPerBlock, const std::function<bool(const Block&)>& onBlock);
    // Another connection to the same database, not open yet (open() opens it, on the
    // thread that is to use it); its queries hand their rows over as the database
    // produces them instead of the driver reading the whole result first.
    std::unique_ptr<Connection> streamingTwin() const;
    // Runs a statement without a result; answers the affected row count (-1 when unknown).
    long execute(const QString& sql);
    QStringList tableNames();

    // One transaction at a time; nesting is the caller's (DBConn). On SQLite the
    // transaction starts with "BEGIN IMMEDIATE", the driver staying in auto-commit:
    // in manual-commit mode the driver opens a deferred transaction, and two
    // workstations that both read and then write would meet as "database is locked"
    // at once, where a writer that takes the lock first makes the other wait under
    // the driver's busy time-out. Other engines use the manual-commit mode of ODBC.
    void beginTransaction();
    // Raises when the database refuses the commit; the transaction is rolled back then.
    void commitTransaction();
    // Raises when the rollback fails; the connection is closed then, so that nothing
    // of the transaction can be committed later by accident.
    void rollbackTransaction();
    bool inTransaction() const { return inTransaction_; }
    // Whether the server is PostgreSQL, whose locks some writers take themselves.
    bool isPostgres() const { return engine_ == Engine::Postgres; }
    // Savepoints inside the transaction (names are the caller's).
    void savepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);
    void releaseSavepoint(const QString& name);

    // Statements the database refused on this connection, the first one's reason kept.
    // A rollback to a savepoint winds the count back to what it was at the savepoint.
    quint64 refusedStatements() const { return refused_; }
    void setRefusedStatements(quint64 n) { refused_ = n; }
    const QString& lastRefusal() const { return lastRefusal_; }

    // Counts the statements sent, for benchmarks and diagnostics.
    quint64 statementsSent() const { return statements_; }

private:
    enum class Engine { Other, Sqlite, Postgres };

    // Reads the result of a statement that has run (its ODBC handle).
    using Reader = std::function<void(void* statement)>;
    long run(const QString& sql, const Reader* reader);
    long runOnce(const QString& sql, const Reader* reader);
    void control(const QString& sql);
    void setAutocommit(bool on);
    void connect();
    void setUpSession();
    void useWriteAheadLog();
    void reopenIfLost();
    void reopen(const OdbcError& reason);
    bool isLockWait(const OdbcError& e) const;
    bool connectionDead() const;
    // Runs `turn` (one try of `sql`: a program statement or transaction control), waiting
    // out other programs' locks.
    void waitingForLocks(const QString& sql, bool program, const std::function<void()>& turn);

    struct Handles;
    std::unique_ptr<Handles> h_;
    bool open_ = false;
    QString connectionString_;
    QString name_;
    Engine engine_ = Engine::Other;
    int lockWaitMs_ = 0;          // how long a statement may wait on a lock (0: no bound)
    bool lost_ = false;           // the server dropped the connection: open again on next use
    QString lostReason_;
    bool explicitBegin_ = false;  // SQLite: BEGIN IMMEDIATE / COMMIT / ROLLBACK statements
    bool inTransaction_ = false;
    bool handedOver_ = false;     // rows of the running query have reached the caller
    quint64 statementsInTransaction_ = 0;
    quint64 statements_ = 0;
    quint64 refused_ = 0;
    QString lastRefusal_;
};

// The number of statements sent over every connection of the process.
quint64 total_statements_sent();
// The number of commits over every connection of the process: each transaction
// committed and each statement run with execute() outside a transaction (which the
// driver commits on its own). On SQLite each one is a disk sync.
quint64 total_commits();

// Tests only: the k-th statement the program sends from now on, over any connection,
// fails as if the database had refused it, before it reaches the driver (k = 1 is the
// next one; 0 disarms). Transaction control (begin, commit, rollback, savepoints) is
// not counted and never fails here.
void fail_statement_for_test(quint64 k);
// Tests only: whether the statement asked for has been reached, and failed.
bool statement_failed_for_test();
// Tests only: the process kills itself (SIGKILL) at the k-th statement it sends from
// now on, before that statement reaches the driver (0 disarms): what a crash or a
// kill leaves behind, at a chosen point.
void kill_at_statement_for_test(quint64 k);
// Tests only: the same at the k-th commit from now on, once every statement of its
// transaction has run and before the commit reaches the driver (0 disarms).
void kill_at_commit_for_test(quint64 k);

}  // namespace zarpel::odbc
