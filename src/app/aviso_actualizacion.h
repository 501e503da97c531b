#pragma once
// What a long schema update at the start shows before the main window can: a small
// window of its own with "Actualizando la base zarpel (paso 3 de 4): N de M", painted
// after each statement, so that a gate with years of history never starts frozen and
// windowless. Nothing shows for a start with no such update, nor for one that ends
// before a third of a second.
#include "actualizaciones.h"

#include <QElapsedTimer>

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

    static constexpr int kEsperaAntesDeMostrar = 300;  // ms

    QElapsedTimer reloj_;
    std::unique_ptr<QLabel> ventana_;
};
