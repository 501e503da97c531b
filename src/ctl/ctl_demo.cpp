/*
 * Runs the demo script through bash and hands its exit code back as the command's own. The paths
 * come from the installed package when its script is there and from the source tree otherwise.
 */
#include "ctl_demo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

namespace {

// Where the script and the sandbox's files are: the package's share folders beside the
// program's bin folder, else the sources this program was built from.
struct Lugares {
    QString script;
    QString sandbox;
    QString duas;
};

Lugares lugares() {
    const QString bin = QCoreApplication::applicationDirPath();
    const QString share = QDir::cleanPath(bin + "/../share");
    // The script alone decides for all three paths, so package and source folders are never mixed.
    if (QFileInfo::exists(share + "/zarpel/demo_puesto.sh")) return {share + "/zarpel/demo_puesto.sh", share + "/zarpel-sandbox", share + "/zarpel-sandbox/fixtures/dua"};
    return {QStringLiteral(ZARPEL_SOURCE_DIR "/scripts/demo_puesto.sh"), QStringLiteral(ZARPEL_SOURCE_DIR "/scripts"),
            QStringLiteral(ZARPEL_SOURCE_DIR "/tools/sandbox/fixtures/dua")};
}

}  // namespace

int ctl_demo(const QStringList& args) {
    if (!args.isEmpty()) {
        std::fprintf(stderr, "uso: zarpelctl demo\n");
        return 2;
    }
    const Lugares l = lugares();
    // Only the source path can be missing here, since the package path is returned after its
    // script was found.
    if (!QFileInfo::exists(l.script)) {
        std::fprintf(stderr, "zarpelctl demo: falta %s (reinstale el paquete zarpel)\n", qPrintable(l.script));
        return 1;
    }
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start("bash", {l.script, QCoreApplication::applicationFilePath(), l.sandbox, l.duas});
    // The -1 lifts QProcess's default limit of 30 seconds. A bash that cannot start also ends
    // here, and a crash is caught before exitCode(), which has meaning only after a normal exit.
    if (!script.waitForFinished(-1) || script.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "zarpelctl demo: %s no termino\n", qPrintable(l.script));
        return 1;
    }
    return script.exitCode();
}
