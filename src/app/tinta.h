#pragma once
// A line that speaks in a colour (green: done, red: wrong) in a shade that reads on the
// window's background, light or dark, and again when the desktop switches palettes.
#include <QColor>

class QLabel;

namespace zarpel {

void tinta_legible(QLabel* etiqueta, const QColor& sobreClaro, const QColor& sobreOscuro);

}  // namespace zarpel
