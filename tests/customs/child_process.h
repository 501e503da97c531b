#pragma once
// Helper programs started by the tests. A program still running when its
// object goes is stopped by its own process id.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace ct {

class ChildProcess {
public:
    // Starts the program without a shell; its standard output comes through a pipe.
    ChildProcess(const QString& program, const QStringList& args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // The next line of standard output without its line end.
    QByteArray readLine();
    // The rest of standard output, then the exit status (-1 when it did not end normally).
    int finish(QByteArray* output = nullptr);

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

struct RunResult {
    int exitCode = -1;
    QByteArray output;
};
RunResult run_program(const QString& program, const QStringList& args);

// Waits until something listens on 127.0.0.1:port; false when nothing came up.
bool wait_for_listener(int port);

}  // namespace ct
