#pragma once
// A voucher template checked as the word processor left it. A word processor that
// re-saves a tag someone edited inside may split it over several RTF lines and runs
// ("[CAMIO}{\loch" / "N}{\loch" / "  ]}"); the line rule of the filling then leaves it
// unfilled, and a split code tag prints a voucher without its barcode. The review finds
// those leftovers so that the filling can warn about them and the check can list them.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TagDePlantilla {
    int linea = 0;  // 1-based line of the RTF file
    QString nombre;
    int ancho = 0;  // brackets and inner blanks included: the room for the value
};

struct RevisionPlantilla {
    QList<TagDePlantilla> tags;  // every bracketed span, in file order
    QStringList problemas;       // what will not be filled, each naming its line; the missing code tag first
};

RevisionPlantilla reviso_plantilla(const QList<QByteArray>& lineas);

// The warning after filling `plantilla`: its leftovers and how to mend them; empty when none.
QString aviso_de_plantilla(const QString& plantilla, const RevisionPlantilla& revision);
