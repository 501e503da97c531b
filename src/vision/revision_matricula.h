#pragma once
// A plate read is checked before it is proposed: a plate carries no check digit, so a
// character misread makes another valid plate. A plate is doubtful, with "?" where it is
// not sure (Lectura::seguro), when its form does not tell a letter from a digit at a
// place where the country's forms differ (a Mercosur plate's fifth character read as a
// digit), when the reading's groups do not stand as a plate's are painted (a gap inside
// the letters: a frame's edge read as a character, a character lost), or when a second
// look at the plate alone reads another plate there.
#include "lectura.h"
#include "reconocedor_texto.h"

#include <QImage>
#include <vector>

namespace zarpel::vision {

// The form's own check of one plate reading, from what was read (`leido`, with its gaps).
void reviso_forma(Lectura& placa, const QStringList& formas);

// Every plate of `lecturas` checked: its form, then a second look at the grey picture
// (`gris`, the image scaled by `escala`) around it.
std::vector<Lectura> reviso_matriculas(std::vector<Lectura> lecturas, const QImage& gris, double escala,
                                       ReconocedorTexto& reconocedor, const OpcionesLectura& opciones);

}  // namespace zarpel::vision
