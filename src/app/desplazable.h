#pragma once
// A tab's form inside a scroll area: on a small screen, or at a large scale factor
// (QT_SCALE_FACTOR=1.5 on 1024x768 leaves 683x512), the form keeps the size its
// fields need and the tab scrolls, so no field is ever cut off or out of reach.
class QWidget;

namespace zarpel {

// Makes `contenido` (a form set up on its own) the scrolled content of `pagina`,
// which takes no other layout. The content is named after the page, so that a
// search by the page's name finds the page itself.
void desplazable(QWidget* pagina, QWidget* contenido);

}  // namespace zarpel
