#pragma once
// A small RAII wrapper over the ODBC API of the driver manager.
// Every failure raises OdbcError with the SQLSTATE and native code of the first diagnostic.
#include <QString>
#include <QStringList>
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
    void close();
    bool isOpen() const { return open_; }

    ResultSet query(const QString& sql);
    // Runs a statement without a result; answers the affected row count (-1 when unknown).
    long execute(const QString& sql);
    QStringList tableNames();
    void setAutocommit(bool on);
    void commit();
    // Counts the statements sent, for benchmarks and diagnostics.
    quint64 statementsSent() const { return statements_; }

private:
    struct Handles;
    std::unique_ptr<Handles> h_;
    bool open_ = false;
    quint64 statements_ = 0;
};

// The number of statements sent over every connection of the process.
quint64 total_statements_sent();

}  // namespace zarpel::odbc
