#pragma once
// The reconciliation of the gate with customs: every DUA movement with where its
// trip stands (accepted with its number, accepted without one, recorded by hand,
// refused, waiting to go, sent without answer since when, answer kept), and how many
// of each, so that the operator settles the unknown ones against the authority's own
// records instead of sending them blindly again.
#include "fecha.h"
#include "transmision_dna.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class DBConn;

struct FilaConciliacion {
    int idMovimiento = 0;
    TDateTime entrada = 0;
    QString estado;          // the movement's gate state
    EstadoAduana aduana = EstadoAduana::NoEnviado;
    int numeroDna = 0;
    TDateTime desde = 0;     // when the trip went (sent without answer, waiting: the last try)
    QString detalle;         // the cause, or who recorded the number by hand
};

struct Conciliacion {
    QList<FilaConciliacion> filas;
    std::array<int, kEstadosAduana> cuenta{};  // per EstadoAduana
    int de(EstadoAduana e) const { return cuenta[static_cast<size_t>(e)]; }
};

// The DUA movements entered from `desde` to `hasta` (both days included; 0 leaves
// that side open), oldest first.
[[nodiscard]] Conciliacion concilio(DBConn& db, TDateTime desde = 0, TDateTime hasta = 0);

// The heading and one line per movement, for the screen, the terminal and CSV.
QStringList cabecera_conciliacion();
QStringList columnas_conciliacion(const FilaConciliacion& f);
// "aceptado: 12, aceptado sin numero: 1, ..."; only the states with a count above 0,
// then the total.
QString resumen_conciliacion(const Conciliacion& c);
