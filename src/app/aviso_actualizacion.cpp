#include "aviso_actualizacion.h"

#include <QCoreApplication>
#include <QLabel>

AvisoActualizacion::AvisoActualizacion() = default;
AvisoActualizacion::~AvisoActualizacion() = default;

Actualizaciones::Avance AvisoActualizacion::avance() {
    return [this](int paso, int hecho, int total) { muestro(paso, hecho, total); };
}

void AvisoActualizacion::muestro(int paso, int hecho, int total) {
    // An update of a few statements on a small database would only flash a window.
    if (!reloj_.isValid()) reloj_.start();
    if (!ventana_ && reloj_.elapsed() < kEsperaAntesDeMostrar) return;
    if (!ventana_) {
        ventana_ = std::make_unique<QLabel>();
        ventana_->setObjectName("avisoActualizacion");
        ventana_->setWindowTitle("Movimientos en Zarpel");
        ventana_->setMargin(24);
        ventana_->setMinimumWidth(420);
        ventana_->show();
    }
    ventana_->setText(texto_avance(paso, hecho, total));
    ventana_->repaint();
    // The window manager's own events (mapping, exposing) arrive only this way while the
    // start holds the thread; nothing of the workstation listens yet.
    QCoreApplication::processEvents();
}
