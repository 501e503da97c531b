#pragma once
// Templates mark the movement code as a barcode by setting it in a Code 39 font
// ("Free 3 of 9", "IDAutomationHC39M", "C39HrP24DhTt", "Code 39"...).
#include <QString>

namespace zarpel::report {

bool is_code39_font_name(const QString& fontName);

}  // namespace zarpel::report
