#pragma once
// The trucks the gate expects: the planned exits of the documents downloaded today that
// no gate movement carries out yet, with the plate and the containers each one plans.
// The camera's reading is matched against them when no exit is picked.
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class DBConn;

struct SalidaEsperada {
    int idDocumento = 0;
    QString documento;  // as the operator reads it: "100234/2024"
    QString numero;     // the document's number and year, to search it again
    int ano = 0;
    int ordinal = 0;
    QString matricula;         // the truck's plate it plans
    QStringList contenedores;  // the containers it plans, in the document's order
};

// Those of `documentos` (keys of "documentos"), by document and ordinal.
std::vector<SalidaEsperada> salidas_sin_movimiento(DBConn& db, const QList<int>& documentos);
