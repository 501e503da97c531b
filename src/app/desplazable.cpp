#include "desplazable.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zarpel {

void desplazable(QWidget* pagina, QWidget* contenido) {
    contenido->setObjectName(contenido->objectName() + QStringLiteral("Contenido"));
    auto* area = new QScrollArea(pagina);
    area->setObjectName(contenido->objectName() + QStringLiteral("Desplazamiento"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // A key the content does not take (Enter on a label, say) goes on to the page.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(contenido);
    auto* capa = new QVBoxLayout(pagina);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(area);
}

}  // namespace zarpel
