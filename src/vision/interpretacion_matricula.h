#pragma once
// A truck's plate from the characters read on one line. A plate carries no check digit:
// the country's plate forms (which positions hold letters, which digits) are all there
// is to go by.
#include "lectura.h"

#include <optional>

namespace zarpel::vision {

// One candidate's characters, without spaces ("ABC1234"); nothing when they cannot be a
// plate of the given forms.
std::optional<Lectura> como_matricula(const QString& caracteres, const QStringList& formas);

}  // namespace zarpel::vision
