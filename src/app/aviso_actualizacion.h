#pragma once
// What a long schema update at the start shows before the main window can: a small
// window of its own with "Actualizando la base zarpel (paso 3 de 4): N de M", painted
// after each statement, so that a gate with years of history never starts frozen and
// windowless. Nothing shows for a start with no such update.
#include "actualizaciones.h"

#include <memory>

class QLabel;

class AvisoActualizacion {
public:
    AvisoActualizacion();
    ~AvisoActualizacion();

    // The function the schema update calls; it lives as long as this object.
    Actualizaciones::Avance avance();

private:
    void muestro(int paso, int hecho, int total);

    std::unique_ptr<QLabel> ventana_;
};
