#pragma once
// The DUA service's answer, read whole before anything of it is stored, so
// that an answer the gate cannot use leaves the database as it was.
#include "contenedores_documento.h"
#include "fecha.h"
#include "movimientos_dua.h"

#include <QString>
#include <vector>

struct DespachanteDua {
    QString codDespa;
    QString nombre;
    int tipoDoc = 0;
    QString numDoc;
};

struct ImportadorDua {
    int tipoDoc = 0;
    QString documento;
    QString nombre;
    QString direccion;
};

struct DatosDua {
    QString viaje;
    QString depDest;
    QString verificador;
    DespachanteDua despachante;
    ImportadorDua importador;
    double totBultos = 0;
    double totNeto = 0;
    double totBruto = 0;
    QString descripcion;
    QString marcas;
    TDateTime FechaNumerado = 0;
    std::vector<TContenedor> contenedores;
    std::vector<TMovimientoDua> movimientos;
};

struct [[nodiscard]] LecturaDua {
    enum Estado {
        Completa,    // every part is there
        NoEsXml,     // the text is not a well-formed XML document
        Desconocido, // an empty "NroViaje" and nothing else: the service does not have the DUA
        SinViaje,    // an empty "NroViaje" beside other data: the DUA has no trip yet
        Incompleta,  // "Importador", "Contenedores" or "Movimientos" is missing (`falta` names it)
        Excede,      // larger or deeper than any real answer: not read (`motivo` says why)
    };
    Estado estado = NoEsXml;
    DatosDua datos;  // as much as was read
    QString falta;
    QString motivo;
};

LecturaDua leo_respuesta_dua(const QString& texto);

// A planned movement's date and time: "Fecha" as yyyymmdd with any "-" removed,
// plus "Hora" as a time of day; each part that does not read counts as 0.
TDateTime fecha_hora_movimiento(const QString& fecha, const QString& hora);
