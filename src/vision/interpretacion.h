#pragma once
// From the words the recognition saw to container numbers and plates. A number may be
// painted in groups ("MSCU 123456 5") and the recognition takes look-alike characters
// for each other; each position's class (letter or digit) decides what a look-alike is
// taken for, and the check digit confirms the number or leaves it doubtful.
#include "lectura.h"

#include <optional>
#include <vector>

namespace zarpel::vision {

std::vector<Lectura> interpreto_palabras(const std::vector<Palabra>& palabras, const OpcionesLectura& opciones);

// The recognition's confidence from which a container number that checks is sure on one
// reading; under it a second reading of its own must say the same. A misread of two or
// three characters checks one time in eleven, and the recognition is seldom sure of one.
inline constexpr int kConfianzaConfirmada = 80;

// The readings of several passes over one image as one list: where two stand on the
// same place or say the same, the better stays (sure before doubtful, fewer corrections,
// higher confidence).
std::vector<Lectura> combino_lecturas(const std::vector<std::vector<Lectura>>& pasadas);

// One candidate's characters, without spaces ("MSCU1234565"); nothing when they cannot
// be a container number (plates: interpretacion_matricula.h).
std::optional<Lectura> como_contenedor(const QString& caracteres);

}  // namespace zarpel::vision
