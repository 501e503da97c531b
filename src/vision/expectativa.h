#pragma once
// A camera reading against what the gate expects (the plates and container numbers the
// planned exits name). The reading alone can be wrong; an expected value it fits, and no
// other, is what the truck most likely carries. A reading that fits none is a truck or a
// container the gate does not expect, and one that fits two cannot tell them apart: the
// operator decides in both cases.
#include "lectura.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zarpel::vision {

enum class Encaje {
    Ninguno,  // the reading fits no expected value
    Uno,      // exactly one: the proposal
    Varios,   // more than one: none is chosen
};

struct Cotejo {
    Encaje encaje = Encaje::Ninguno;
    // The positions in the expected list of every value the reading fits, in list order.
    std::vector<int> indices;
    // For one fit: the characters where the reading differs from the value (look-alikes).
    int diferencias = 0;
};

// How a reading fits the expected values (container numbers and plates, written with or
// without blanks and dashes; a value may stand more than once, as two exits may plan one
// truck). A container number fits an expected number whose check digit is right: a sure
// reading only the very number; a doubtful one also a number it differs from by look-alike
// characters, at most as many as the reader corrects in a number. A plate fits a plate
// of the same length differing by at most as many look-alikes as the reader corrects in a
// plate (a doubtful plate by what is sure of it, its "?" counted as such). A plate never
// fits a container number, nor the other way round. Of the values
// it fits, only those needing the fewest look-alikes count: a plate read whole is that
// plate, even when another one a look-alike away is expected too.
Cotejo cotejo(const Lectura& lectura, const QStringList& esperados);

// The readings with the expected values that no reading fits but that the text of one
// look carries nearly whole (a number read in part or across lines the reading did not
// join, a plate with a character lost or misread): at most one character wrong, lost or
// added in a plate, two in a number, and every other expected value clearly further from
// that text. Each is added as a doubtful reading of that value, with no place in the
// picture, so that cotejo proposes it as expected; where two values come as near,
// neither is added.
std::vector<Lectura> con_lo_esperado(std::vector<Lectura> lecturas, const QStringList& textos,
                                     const QStringList& esperados);

// The value without blanks, dashes or case, as readings and plans are compared.
QString normalizo(const QString& valor);
// Whether the value is written as a container number (four letters, seven digits).
bool es_numero_contenedor(const QString& valor);

// A doubtful container number or plate as the operator may see it: only what the reading
// is sure of, "?" where the recognition may have misread ("MSCU 16043?5", "ZVC6?49");
// never a whole number or plate that could be copied as if it had been read.
QString texto_dudoso(const Lectura& lectura);

}  // namespace zarpel::vision
