#pragma once
// zarpelctl run as a child process of a test, with the test's data sources and
// settings in its environment: its exit code and what it wrote.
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

}  // namespace zt
