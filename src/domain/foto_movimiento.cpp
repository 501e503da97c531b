/*
 * Stores one camera still per movement as a file and proves on reading that it is still the same
 * picture. Saving writes the file first and then records its SHA-256 in the movement's row;
 * reading goes the other way, from the recorded hash to the file, and hands out the bytes only
 * when both agree. The file name is not stored: it is found again from the movement's code,
 * whatever the extension. Failures handled here come back as text in the result's error field,
 * which callers must look at before using the rest.
 */
#include "foto_movimiento.h"

#include "codigos.h"
#include "folders.h"
#include "imp_query.h"
#include "settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>
#include <sys/stat.h>

namespace {

// SHA-256 gives 32 bytes, written as two hex digits each.
constexpr int kLargoSha256 = 64;

QString sha256_de(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The hash recorded with the movement; empty when it has none. Nothing when the
// movement does not exist.
std::optional<QString> sha256_guardado(TImpQuery& q, int idMovimiento) {
    // The caller's query may still hold an earlier result, so it is closed before its text is
    // replaced.
    q.Close();
    q.SQL() = {"select FotoSha256 from movimientos", "where id = " + QString::number(idMovimiento)};
    q.Open();
    if (q.Eof()) return std::nullopt;
    // Padding would make the length differ from 64, and leo_foto_movimiento would take the
    // movement for one without a photo.
    const QString sha = q.Fields(0).AsString().trimmed();
    q.Close();
    return sha;
}

// The file of a movement's still, whatever its extension: one still per movement.
QString archivo_existente(const QString& carpeta, int idMovimiento) {
    // The dot after the code keeps a longer code that begins with the same characters from
    // matching; sorting by name makes the choice stable should several files match.
    const QStringList archivos =
        QDir(carpeta).entryList({codigo_movimiento(idMovimiento) + ".*"}, QDir::Files, QDir::Name);
    return archivos.isEmpty() ? QString() : carpeta + "/" + archivos.first();
}

// Answers an empty text on success, otherwise the reason. QSaveFile writes to a temporary file and
// puts it in place at commit, so a return before that leaves a file already at this path as it
// was.
QString escribo(const QString& ruta, const QByteArray& bytes) {
    QSaveFile f(ruta);
    // Owner-only from the first byte: the truck, its plate and its driver are in the picture.
    if (!f.open(QIODevice::WriteOnly)) return f.errorString();
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return f.errorString();
    // A short write counts as a failure too, so a truncated picture never reaches commit.
    if (f.write(bytes) != bytes.size()) return f.errorString();
    if (!f.commit()) return f.errorString();
    // The replaced file's permissions may have come along with the new one.
    if (!QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return QStringLiteral("no se pudo dejar el archivo solo para su dueno");
    return {};
}

}  // namespace

QString carpeta_fotos() {
    const QString configurada = leo_ini(QString(), QStringLiteral("DIRECTORIO"), QStringLiteral("FOTOS")).trimmed();
    return configurada.isEmpty() ? zarpel::program_dir() + QStringLiteral("/fotos") : configurada;
}

FotoGuardada guardo_foto_movimiento(DBConn& db, int idMovimiento, const QByteArray& imagen, const QString& extension) {
    FotoGuardada g;
    const QString codigo = codigo_movimiento(idMovimiento);
    const QString carpeta = carpeta_fotos();
    // Asked before mkpath, because afterwards the folder exists either way. Only a folder created
    // here is closed to other users; one that was already there keeps its permissions.
    const bool nueva = !QFileInfo::exists(carpeta);
    if (!QDir().mkpath(carpeta)) {
        g.error = QStringLiteral("No se pudo guardar la foto del movimiento %1: no se pudo crear la carpeta %2")
                      .arg(codigo, carpeta);
        return g;
    }
    if (nueva) ::chmod(QFile::encodeName(carpeta).constData(), 0700);
    g.archivo = carpeta + "/" + codigo + "." + extension;
    // A still of another kind that an earlier registration of the exit left goes first.
    const QString anterior = archivo_existente(carpeta, idMovimiento);
    // With an old .jpg beside a new .png, archivo_existente would pick the .jpg by name and its
    // hash would not match the recorded one. A file of the same name is left for escribo to
    // replace.
    if (!anterior.isEmpty() && anterior != g.archivo) QFile::remove(anterior);
    if (const QString fallo = escribo(g.archivo, imagen); !fallo.isEmpty()) {
        g.error = QStringLiteral("No se pudo guardar la foto del movimiento %1 en %2: %3").arg(codigo, g.archivo, fallo);
        return g;
    }
    g.sha256 = sha256_de(imagen);
    TImpQuery q(&db, true);
    q.SQL() = {"update movimientos", "set FotoSha256 = " + q.StrQuoted(g.sha256),
               "where id = " + QString::number(idMovimiento)};
    try {
        q.ExecSQL();
    } catch (const std::exception& e) {
        // The file stays on disk and the result keeps its path and hash along with the error.
        // Reading goes by the hash in the row, so this picture is not accepted on the strength of
        // the file alone.
        g.error = QStringLiteral("La foto del movimiento %1 quedo en %2, pero no se pudo registrar en la base: %3")
                      .arg(codigo, g.archivo, QString::fromUtf8(e.what()));
    }
    return g;
}

FotoLeida leo_foto_movimiento(DBConn& db, int idMovimiento) {
    FotoLeida f;
    const QString codigo = codigo_movimiento(idMovimiento);
    TImpQuery q(&db, true);
    const std::optional<QString> sha = sha256_guardado(q, idMovimiento);
    if (!sha) {
        f.error = QStringLiteral("No existe el movimiento %1").arg(codigo);
        return f;
    }
    // An empty hash, or one of any other length, counts as no photo, and the folder is not
    // searched.
    if (sha->size() != kLargoSha256) {
        f.error = QStringLiteral("El movimiento %1 no tiene foto de la camara").arg(codigo);
        return f;
    }
    const QString carpeta = carpeta_fotos();
    f.archivo = archivo_existente(carpeta, idMovimiento);
    QFile archivo(f.archivo);
    if (f.archivo.isEmpty() || !archivo.open(QIODevice::ReadOnly)) {
        f.error = QStringLiteral("No se encuentra la foto del movimiento %1 en %2").arg(codigo, carpeta);
        return f;
    }
    const QByteArray bytes = archivo.readAll();
    // The hash is taken over the whole file as read, so a single changed byte is enough to refuse
    // it. Case is ignored because hex digits mean the same in either.
    if (sha256_de(bytes).compare(*sha, Qt::CaseInsensitive) != 0) {
        f.error = QStringLiteral("La foto %1 no es la que se guardo con el movimiento %2: fue cambiada o reemplazada")
                      .arg(f.archivo, codigo);
        return f;
    }
    // Filled only at this point, so a result with an error carries no image, though it may carry
    // the path.
    f.imagen = bytes;
    return f;
}
