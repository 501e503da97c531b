#pragma once
// A truck is at the gate once at a time: before a registration the operator is told
// of a movement of the same plate that has not ended ("FIN"), whatever its document,
// since a second movement for a truck still inside is almost always a wrong exit or
// a plate read wrong.
#include <QString>
#include <optional>

class DBConn;

// The movement that keeps the truck inside.
struct CamionAdentro {
    int idMovimiento = 0;
    QString estado;
    QString documento;  // "DUA 100234/2024", or the entry-document type's name with its number
};

// The first unfinished movement of the truck with plate `matricula` (as the gate keeps
// plates), leaving out the planned exit `ordinal` of document `idDocumento`, whose
// own pending movement a registration takes over. Nothing when the truck is not inside.
[[nodiscard]] std::optional<CamionAdentro> camion_adentro(DBConn& base, const QString& matricula, int idDocumento,
                                                          int ordinal);

// What the operator is asked before a registration of a truck inside.
QString pregunta_camion_adentro(const QString& matricula, const CamionAdentro& adentro);
