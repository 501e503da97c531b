#pragma once
// The camera's still of a truck, kept with the gate movement it was registered under:
// a file named by the movement code in the workstation's still folder, its SHA-256 in
// the movement's row, so that a file changed or swapped afterwards is told.
#include <QByteArray>
#include <QString>

class DBConn;

// The folder the stills go to: the setting DIRECTORIO / FOTOS (a folder several
// workstations share, when they should see each other's), else "fotos" under the
// program's own data folder.
QString carpeta_fotos();

struct [[nodiscard]] FotoGuardada {
    QString archivo;  // where it was written
    QString sha256;   // hexadecimal, as stored with the movement
    QString error;    // why it was not kept, for the operator; empty when it was
};

// Writes the still (the image file's bytes) as the movement's, replacing an earlier one,
// readable by its owner only, and records its hash with the movement.
[[nodiscard]] FotoGuardada guardo_foto_movimiento(DBConn& db, int idMovimiento, const QByteArray& imagen,
                                                  const QString& extension = QStringLiteral("jpg"));

struct [[nodiscard]] FotoLeida {
    QByteArray imagen;
    QString archivo;
    QString error;  // why there is none to show: no still, the file is missing or not the one recorded
};

// The movement's still, once its bytes match the hash recorded with the movement.
[[nodiscard]] FotoLeida leo_foto_movimiento(DBConn& db, int idMovimiento);
