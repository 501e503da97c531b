#pragma once
// zarpelctl run as a child process of a test, with the test's data sources and
// settings in its environment: its exit code and what it wrote.
#include "test_env.h"

#include <QProcess>
#include <QStringList>

namespace zt {

struct CtlRun {
    int exitCode = -1;  // -1 when it crashed
    QString out;
    QString err;
};

inline CtlRun run_program(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

#ifdef ZARPEL_CTL_BIN
// The program built beside the tests.
inline CtlRun zarpelctl(const QStringList& args) { return run_program(ZARPEL_CTL_BIN, args); }
#endif

// zarpelctl opens the data sources "zarpel" and "ze1920" by name: the test's
// databases are listed under those names for the child process.
inline void list_gate_databases_for_zarpelctl(TestEnv& env) {
    env.setSystemDataSources("[zarpel]\nDriver=SQLite3\nDatabase=" + env.path("zarpel.db") +
                             "\nTimeout=30000\n\n[ze1920]\nDriver=SQLite3\nDatabase=" + env.path("ze1920.db") +
                             "\nTimeout=30000\n");
}

}  // namespace zt
