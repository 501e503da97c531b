/*
 * Writes the log lines and reads them back. Exchanges, actions and errors meet in one function
 * that stamps the time, flattens the text to a single line, masks credentials and appends the
 * result to the file; details skip the file and go to standard error. Before each append the
 * file's size is checked, and a full file becomes the \".1\" part. Reading relies on the date that
 * opens each line.
 */
#include "bitacora.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace zarpel::bitacora {
namespace {

constexpr qint64 kTamanoNormal = 2 * 1024 * 1024;

std::mutex g_mutex;  // the transport writes from the thread that waits on the wire
QString g_programa = QStringLiteral("zarpel");
std::atomic<bool> g_detallado{false};
std::atomic<qint64> g_tamanoDePrueba{0};

qint64 tamanoMaximo() {
    const qint64 prueba = g_tamanoDePrueba.load();
    return prueba > 0 ? prueba : kTamanoNormal;
}

// Runs with g_mutex held, or two threads could both turn the file over and the second would delete
// what the first had just kept. The size is checked before the new line is added, so a file can
// pass the limit by one line.
void turnoSiHaceFalta(const QString& file) {
    if (QFileInfo(file).size() < tamanoMaximo()) return;
    // QFile::rename does not overwrite, so the earlier part has to go first; one old part is kept.
    QFile::remove(file + ".1");
    QFile::rename(file, file + ".1");
}

// Opened for each line with mode 0600 from the start, so no other user ever reads a line
// even for a moment; a line is one write, so two programs' lines never interleave.
void escribo(const QString& linea) {
    const QString dir = carpeta();
    QDir().mkpath(dir);
    ::chmod(QFile::encodeName(dir).constData(), 0700);
    const QString file = ruta();
    std::lock_guard lock(g_mutex);
    turnoSiHaceFalta(file);
    // O_APPEND puts each write at the current end even when another process has added lines. The
    // mode given here counts only when the file is created, so fchmod then sets it on a file that
    // already existed.
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;  // a log that cannot be written never stops the work it records
    ::fchmod(fd, 0600);
    const QByteArray bytes = linea.toUtf8() + '\n';
    [[maybe_unused]] const ssize_t n = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    ::close(fd);
}

// A line break inside a message would split its record in two: \"a\\r\\nb\" becomes \"a  | b\",
// and simplified() leaves \"a | b\".
QString una_linea(const QString& texto) { return QString(texto).replace('\r', ' ').replace('\n', " | ").simplified(); }

void registro(const QString& clase, const QString& texto) {
    const QString linea = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss") + ' ' + g_programa + ' ' + clase +
                          ' ' + sin_secretos(una_linea(texto));
    escribo(linea);
    if (g_detallado) std::fprintf(stderr, "%s\n", qPrintable(linea));
}

}  // namespace

QString carpeta() {
    const QByteArray v = qgetenv("XDG_STATE_HOME");
    const QString base = v.isEmpty() ? QDir::homePath() + "/.local/state" : QString::fromLocal8Bit(v);
    return base + "/Velmora";
}

QString ruta() { return carpeta() + "/zarpel.log"; }

void set_programa(const QString& nombre) {
    std::lock_guard lock(g_mutex);
    g_programa = nombre;
}
void set_detallado(bool on) { g_detallado = on; }

void intercambio(const QString& servicio, const QString& direccion, long estado, qint64 bytes, qint64 ms,
                 const QString& resultado) {
    registro("intercambio", QString("%1 %2 http=%3 bytes=%4 ms=%5 %6")
                                .arg(servicio, direccion_visible(direccion))
                                .arg(estado)
                                .arg(bytes)
                                .arg(ms)
                                .arg(resultado));
}

void accion(const QString& que, const QString& resultado) { registro("accion", que + ": " + resultado); }

void error(const QString& texto, const QString& sqlstate) {
    registro("error", (sqlstate.isEmpty() ? QString() : "SQLSTATE " + sqlstate + " ") + texto);
}

void detalle(const QString& texto) {
    if (g_detallado) std::fprintf(stderr, "%s: %s\n", qPrintable(g_programa), qPrintable(sin_secretos(texto)));
}

QString sin_secretos(const QString& texto) {
    static const QRegularExpression userinfo(QStringLiteral("(\\b[a-zA-Z][a-zA-Z0-9+.-]*://)[^/\\s@]*@"));
    // A value is either a braced one, where }} stands for a literal brace, or runs up to a
    // semicolon, ampersand or white space. Thus PWD={a;b}}c};UID=z becomes PWD=***;UID=z; without
    // the braced form the mask would end at the first semicolon and leave the rest readable.
    static const QRegularExpression pares(QStringLiteral("\\b(pwd|password|passwd|pass|clave|contrasena|key|token)=("
                                                          "\\{(?:[^}]|\\}\\})*\\}|[^;&\\s]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString t = texto;
    t.replace(userinfo, QStringLiteral("\\1"));
    t.replace(pares, QStringLiteral("\\1=***"));
    return t;
}

QString direccion_visible(const QString& url) {
    QUrl u(url);
    // Text that does not parse as an address with a scheme has no parts to remove, so it gets the
    // pattern masking instead.
    if (!u.isValid() || u.scheme().isEmpty()) return sin_secretos(url);
    return u.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QStringList lineas(const QDate& desde) {
    QStringList out;
    const QString desdeTexto = desde.isValid() ? desde.toString("yyyy-MM-dd") : QString();
    // The turned-over part holds the older lines, so it is read first; a file that does not open
    // is passed over.
    for (const QString& file : {ruta() + ".1", ruta()}) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            if (raw.isEmpty()) continue;
            const QString linea = QString::fromUtf8(raw);
            // The first ten characters are the yyyy-MM-dd date, whose text order is also date
            // order: \"2026-03-09\" sorts before \"2026-03-10\".
            if (!desdeTexto.isEmpty() && linea.left(10) < desdeTexto) continue;
            out << linea;
        }
    }
    return out;
}

void tamano_maximo_para_prueba(qint64 bytes) { g_tamanoDePrueba = bytes; }

}  // namespace zarpel::bitacora
