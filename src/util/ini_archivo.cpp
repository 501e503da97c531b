/*
 * Finds an INI file by name and looks up one key in it. Each lookup opens and decodes the whole
 * file again, finds the section header and scans down from there, ignoring letter case.
 */
#include "ini_archivo.h"

#include "folders.h"
#include "text_decoding.h"
#include "texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zarpel {
namespace {

QString fileNamePart(const QString& archivo) {
    // A missing slash gives -1, so a bare name is cut from position 0 and comes back whole.
    const qsizetype slash = std::max(archivo.lastIndexOf(QLatin1Char('/')), archivo.lastIndexOf(QLatin1Char('\\')));
    return archivo.mid(slash + 1);
}

QString existingFile(const QString& path) {
    const QFileInfo info(path);
    if (info.isFile()) return path;
    const QDir dir = info.dir();
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    }
    return {};
}

qsizetype sectionHeaderLine(const QStringList& lines, const QString& seccion) {
    const QString header = QLatin1Char('[') + seccion.toUpper() + QLatin1Char(']');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The whole line has to equal the header, and the first such line wins.
        if (lines[i].toUpper() == header) return i;
    }
    return -1;
}

}  // namespace

QString ini_base_name(const QString& archivo) {
    const QString name = fileNamePart(archivo);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString find_ini_file(const QString& archivo) {
    if (archivo.isEmpty()) return {};
    const QString here = existingFile(archivo);
    if (!here.isEmpty()) return here;
    // The folder part is dropped here: "c:\x\RARUVO.INI" is looked for as "/etc/RARUVO.INI".
    return existingFile(directorio_windows() + QLatin1Char('/') + fileNamePart(archivo));
}

std::optional<QString> read_ini_value(const QString& path, const QString& seccion, const QString& clave) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QStringList lines = split_lines(decode_text_file(file.readAll()));
    const qsizetype header = sectionHeaderLine(lines, seccion);
    if (header < 0) return std::nullopt;
    const QString wanted = clave.toUpper();
    // The search runs on past later section headers, to the end of the file.
    for (qsizetype i = header + 1; i < lines.size(); ++i) {
        // Later equals signs belong to the value: for the key "Ruta", the line "RUTA=a=b" is cut
        // at position 5 and gives "a=b".
        if (doy_campo(lines[i], 1, QLatin1Char('='), true).toUpper() == wanted)
            return lines[i].mid(clave.size() + 1);  // the rest after "clave=", as it stands
    }
    return std::nullopt;
}

}  // namespace zarpel
