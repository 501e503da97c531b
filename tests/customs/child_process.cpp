/*
 * Starts a program with its standard output on a pipe, reads that output by line or to its end,
 * and collects the exit status. The process id and the pipe's read end are the shared state: an id
 * of -1 means there is no child to signal or wait for. Callers that need the status use finish(),
 * while the destructor stops a child still running.
 */
#include "child_process.h"

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace ct {

ChildProcess::ChildProcess(const QString& program, const QStringList& args) {
    std::vector<QByteArray> storage{program.toLocal8Bit()};
    for (const QString& a : args) storage.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    // Pointers are taken only once storage is full, since a growing vector may move its elements.
    for (QByteArray& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // A failed spawn leaves the id unspecified, so it is set back to -1.
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    out_ = pipeFds[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
}

QByteArray ChildProcess::readLine() {
    QByteArray line;
    char c = 0;
    while (out_ >= 0 && ::read(out_, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

int ChildProcess::finish(QByteArray* output) {
    char buffer[4096];
    ssize_t n = 0;
    // The pipe is drained before waiting, as a child blocked on a full pipe would never exit.
    while (out_ >= 0 && (n = ::read(out_, buffer, sizeof buffer)) > 0)
        if (output) output->append(buffer, n);
    int status = 0;
    const bool ended = pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_;
    // Keeps the destructor from signalling an id already collected.
    pid_ = -1;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

RunResult run_program(const QString& program, const QStringList& args) {
    RunResult result;
    ChildProcess child(program, args);
    if (child.started()) result.exitCode = child.finish(&result.output);
    return result;
}

// Tries 400 times, 25 ms apart: about 10 seconds.
bool wait_for_listener(int port) {
    for (int attempt = 0; attempt < 400; ++attempt) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        if (up) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

}  // namespace ct
