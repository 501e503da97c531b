#include "test_env.h"

#include "odbc.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <atomic>
#include <dlfcn.h>
#include <stdexcept>
#include <unistd.h>

namespace zt {
namespace {

QString env(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

void writeFile(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write " + path.toStdString());
    f.write(text.toUtf8());
}

QString pgConnectionString(const QString& database) {
    return "DRIVER={PostgreSQL Unicode};Servername=" + env("ZARPEL_PG_HOST") + ";Port=" + env("ZARPEL_PG_PORT") +
           ";Database=" + database + ";UID=" + env("ZARPEL_PG_USER") + ";PWD={" + env("ZARPEL_PG_PASSWORD") + "}";
}

std::atomic<int> g_counter{0};

// The driver manager remembers where its files are for the whole process, so every
// test environment of a process shares one ODBC folder and rewrites its files.
const QString& odbcDir() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.path();
        qputenv("ODBCSYSINI", p.toLocal8Bit());
        qputenv("ODBCINI", (p + "/user.ini").toLocal8Bit());
        // The drivers stay loaded until the process ends, so that a leak check at its end can
        // name their allocations (tests/lsan.supp) instead of finding an unknown module.
        writeFile(p + "/odbcinst.ini",
                  "[SQLite3]\nDriver=libsqlite3odbc.so\nDontDLClose=1\n\n"
                  "[PostgreSQL Unicode]\nDriver=psqlodbcw.so\nDontDLClose=1\n");
        // The SQLite driver opens the installer library itself at each connection to read its
        // settings and closes it at disconnection, taking the library's cache of those files
        // out of view; held here, it stays loaded and its cache is named too.
        dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
        return p;
    }();
    return path;
}

// Each rewrite gets a later modification time than the one before, so the driver
// manager's cache of the file never serves an earlier version.
void writeOdbcFile(const QString& path, const QString& text) {
    static qint64 stamp = QDateTime::currentSecsSinceEpoch();
    writeFile(path, text);
    QFile f(path);
    f.open(QIODevice::ReadWrite);
    f.setFileTime(QDateTime::fromSecsSinceEpoch(++stamp), QFileDevice::FileModificationTime);
}

}  // namespace

QString engine_name(Engine e) { return e == Engine::SQLite ? "SQLite" : "PostgreSQL"; }

QString sql_dir() { return QStringLiteral(ZARPEL_SOURCE_DIR "/sql"); }

bool postgres_configured() { return !env("ZARPEL_PG_PORT").isEmpty(); }
bool postgres_required() { return !env("ZARPEL_REQUIRE_PG").isEmpty(); }

TestEnv::TestEnv() : dir_(std::make_unique<QTemporaryDir>()) {
    root_ = dir_->path();
    for (const char* sub : {"config", "data", "cache", "state"}) QDir().mkpath(root_ + "/" + sub);
    qputenv("XDG_STATE_HOME", (root_ + "/state").toLocal8Bit());  // the technician's log
    qputenv("XDG_CONFIG_HOME", (root_ + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root_ + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root_ + "/cache").toLocal8Bit());
    writeOdbcFile(systemOdbcIni(), "");
    writeOdbcIni();
}

// A test's PostgreSQL databases go with it: a run of the suite creates some two thousand,
// and a server that kept them all would fill the disk of a machine running several suites.
TestEnv::~TestEnv() {
    if (pgDatabases_.isEmpty()) return;
    try {
        zarpel::odbc::Connection admin;
        admin.open(pgConnectionString("postgres"));
        for (const QString& name : pgDatabases_) admin.execute("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    } catch (const std::exception&) {
        // the server is gone or refuses: its data folder goes with the test run
    }
}

void TestEnv::writeOdbcIni() {
    writeOdbcFile(odbcDir() + "/user.ini", dsnSections_.join("\n"));
}

QString TestEnv::systemOdbcIni() const { return odbcDir() + "/odbc.ini"; }

void TestEnv::setSystemDataSources(const QString& text) { writeOdbcFile(systemOdbcIni(), text); }

QString TestEnv::dsn(const QString& base) const { return names_.value(base, base); }

QString TestEnv::addDataSource(const QString& base, const QString& driver, const QStringList& attributes) {
    const QString name = QString("%1_%2").arg(base).arg(g_counter++);
    names_[base] = name;
    dsnSections_ << "[" + name + "]\nDriver=" + driver + "\n" + attributes.join("\n") + "\n";
    writeOdbcIni();
    return name;
}

QString create_pg_database() {
    const QString name = QString("zt_%1_%2").arg(::getpid()).arg(g_counter++);
    zarpel::odbc::Connection admin;
    admin.open(pgConnectionString("postgres"));
    admin.execute("DROP DATABASE IF EXISTS " + name);
    admin.execute("CREATE DATABASE " + name);
    return name;
}

QString TestEnv::addDatabase(const QString& base, Engine engine, Schema schema) {
    QString dsn;
    if (engine == Engine::SQLite) {
        dsn = addDataSource(base, "SQLite3", {"Database=" + root_ + "/" + base + ".db", "Timeout=30000"});
    } else {
        const QString db = create_pg_database();
        pgDatabases_ << db;
        dsn = addDataSource(base, "PostgreSQL Unicode",
                            {"Servername=" + env("ZARPEL_PG_HOST"), "Port=" + env("ZARPEL_PG_PORT"), "Database=" + db});
    }
    if (schema == Schema::Gate) {
        load_sql(dsn, engine, "gate_schema.sql");
        load_sql(dsn, engine, "gate_reference.sql");
        load_sql(dsn, engine, "gate_demo_empresa.sql");  // the tests' gates work for the demo company
    } else if (schema == Schema::Deposit) {
        load_sql(dsn, engine, "deposit_schema.sql");
        load_sql(dsn, engine, "deposit_reference.sql");
    }
    return dsn;
}

QStringList sql_statements(const QString& text, Engine engine) {
    QString body = text;
    body.remove(QRegularExpression("--[^\n]*"));
    const bool pg = engine == Engine::PostgreSQL;
    body.replace(QRegularExpression("\\bNUMBER\\b"), pg ? "double precision" : "REAL");
    body.replace(QRegularExpression("\\bDATE\\b"), pg ? "date" : "TEXT");
    QStringList out;
    for (const QString& s : body.split(';')) {
        if (!s.trimmed().isEmpty()) out << s.trimmed();
    }
    return out;
}

void load_sql(const QString& dsn, Engine engine, const QString& fileName) {
    QFile f(sql_dir() + "/" + fileName);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("missing " + fileName.toStdString());
    zarpel::odbc::Connection c;
    QString cs = "DSN=" + dsn;
    if (engine == Engine::PostgreSQL) cs += ";UID=" + env("ZARPEL_PG_USER") + ";PWD={" + env("ZARPEL_PG_PASSWORD") + "}";
    c.open(cs);
    for (const QString& st : sql_statements(QString::fromUtf8(f.readAll()), engine)) c.execute(st);
}

}  // namespace zt
