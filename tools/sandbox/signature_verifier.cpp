/*
 * Writes the message to a temporary file and has xmlsec1 verify it, with exit status 0 as the only
 * yes. A program that cannot start, is killed by a signal or reports failure counts as an invalid
 * signature.
 */
#include "signature_verifier.h"

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace sandbox {
namespace {

// Runs the program without a shell, its output discarded; answers its exit status (-1 when it did not run).
int runQuietly(const std::vector<QByteArray>& argv) {
    std::vector<char*> args;
    // The pointers borrow the bytes of argv, which must outlive the spawn; the list needs a
    // closing null pointer.
    for (const QByteArray& a : argv) args.push_back(const_cast<char*>(a.constData()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    // Waiting also reaps the child, which would otherwise remain as a zombie.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

bool signature_valid(const QByteArray& document, const QString& trustedCaFile) {
    QTemporaryDir dir;
    if (!dir.isValid()) return false;
    const QString path = dir.filePath(QStringLiteral("mensaje.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(document);
    // Closing flushes the buffered bytes before the other process reads them; the directory goes
    // away on return, once that process has ended.
    file.close();
    return runQuietly({"xmlsec1", "--verify", "--trusted-pem", QFile::encodeName(trustedCaFile),
                       QFile::encodeName(path)}) == 0;
}

}  // namespace sandbox
