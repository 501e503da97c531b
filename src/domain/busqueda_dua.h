#pragma once
// The search of a DUA at the gate ("Buscar"), the same from the entry tab and from
// zarpelctl: the number read, the stored document looked up, the DUA downloaded and
// stored, and what came of it: the document found travels in the result.
#include "resultado_dua.h"

#include <QString>

class Puesto;

// The DUA number of what the operator typed: blanks, an optional sign, then the
// decimal digits up to the first other character ("12a" is 12). 0 unless it is
// from 1 to 999999, the numbers a DUA can have.
int numero_dua(const QString& texto);

// "Buscar": reads the number, takes the key of the DUA already stored under that
// number, year and type, and downloads the DUA. Found: the result's document is the
// one stored, with its key and planned movements; otherwise nothing was stored.
// Database errors raise.
ResultadoDua busco_dua(Puesto& puesto, const QString& numero, int ano);
