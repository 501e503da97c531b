#pragma once
// The check digit of a container number (ISO 6346): four letters (owner code and
// category), six serial digits and the check digit. A mistyped number at the gate
// is common and costly; the digit catches one wrong character and most swaps.
#include <QString>

namespace zarpel {

// The check digit of a number written with or without its dashes ("ABCD-123456-7",
// "ABCD1234567", or without the last digit); -1 when it does not start with four
// letters and six digits.
int digito_control_contenedor(const QString& numero);

// The remainder of the weighted sum that digit comes from, 0 to 10; -1 as above. A
// remainder of 10 is written 0, so that a 0 then stands for two sums: owners are asked
// not to give out such serials.
int resto_control_contenedor(const QString& numero);

// The check digit the number carries after its four letters and six digits; -1 when it has none.
int digito_escrito_contenedor(const QString& numero);

}  // namespace zarpel
