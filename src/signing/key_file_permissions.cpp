/*
 * Checks a private key file's owner and mode with stat and answers a Spanish message naming the
 * first obstacle, owner before mode, or an empty text.
 */
#include "key_file_permissions.h"

#include <sys/stat.h>
#include <unistd.h>

namespace zarpel {

QString key_file_permission_problem(const QString& path) {
    struct stat st {};
    if (::stat(path.toLocal8Bit().constData(), &st) != 0) return {};  // reading it will report the problem
    if (st.st_uid != ::geteuid()) {
        return QStringLiteral("El archivo de clave privada '%1' pertenece a otro usuario: se ignora.").arg(path);
    }
    if ((st.st_mode & 077) != 0) {
        // Four octal digits padded with zeros, so mode 0640 reads "0640"; 0640 & 077 is 040, hence
        // refused.
        const QString mode = QStringLiteral("%1").arg(st.st_mode & 0777, 4, 8, QLatin1Char('0'));
        return QStringLiteral(
                   "Los permisos %1 del archivo de clave privada '%2' son demasiado abiertos: "
                   "el grupo y los demas usuarios no deben tener acceso. Se ignora. "
                   "Corrijalo con: chmod 600 '%2'")
            .arg(mode, path);
    }
    return {};
}

}  // namespace zarpel
