#pragma once
// A movement's voucher as a PDF file instead of the printer: the commands' way to the page.
#include <QString>

class Puesto;

namespace ctl {

// Fills the workstation's template for the movement and writes the PDF; false,
// with the reason on standard error, when it could not be written. A missing
// template, movement or folder raises.
bool escribo_voucher_pdf(Puesto& puesto, int idMov, const QString& pdf);

}  // namespace ctl
