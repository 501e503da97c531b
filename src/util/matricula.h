#pragma once
// A plate as the gate keeps it: one rule for every way a plate comes in (typed at
// the window, given to zarpelctl, read by the camera, saved with a truck), so that
// " scd5678 " and "SCD5678" are the same truck and go to customs alike.
#include <QString>

namespace zarpel {

// Blanks and control characters off both ends, upper case, and every run of blanks
// inside (spaces, tabs, line breaks) folded into one space ("sba  1234" -> "SBA 1234").
// Another control character inside stays, for the input check to refuse. Empty for a
// plate of blanks only.
QString normalizo_matricula(const QString& matricula);

}  // namespace zarpel
