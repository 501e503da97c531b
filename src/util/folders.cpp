/*
 * Builds the per-user folder paths from environment variables, with folders below the home
 * directory as the fallback, and writes trace files. Most paths are only computed; the trace
 * folder is also created each time it is asked for, by the switch test as well as by the writer.
 */
#include "folders.h"

#include "codepage.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <sys/stat.h>

namespace zarpel {
namespace {

QString xdgBase(const char* var, const char* fallbackBelowHome) {
    const QByteArray v = qgetenv(var);
    if (!v.isEmpty()) return QString::fromLocal8Bit(v);
    return QDir::homePath() + "/" + fallbackBelowHome;
}

QString ensureDir(const QString& path, bool privateOnly) {
    QDir().mkpath(path);
    if (privateOnly) ::chmod(QFile::encodeName(path).constData(), 0700);
    return path;
}

}  // namespace

QString config_dir() { return xdgBase("XDG_CONFIG_HOME", ".config") + "/Velmora"; }
QString data_dir() { return xdgBase("XDG_DATA_HOME", ".local/share") + "/Velmora"; }
QString program_dir() { return data_dir() + "/zarpel"; }

QString trace_dir() {
    return ensureDir(xdgBase("XDG_CACHE_HOME", ".cache") + "/Velmora/temp", true);
}

bool trace_switch_on() { return QFile::exists(trace_dir() + "/ws.dat"); }

bool write_trace_file(const QString& fileName, const QString& text) {
    QSaveFile f(trace_dir() + "/" + fileName);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QString body = text;
    // CR LF pairs are first reduced to LF; otherwise they would come out as CR CR LF.
    body.replace("\r\n", "\n").replace("\n", "\r\n");
    f.write(to_ansi(body));
    return f.commit();
}

}  // namespace zarpel

QString directorio_windows() { return QStringLiteral("/etc"); }
