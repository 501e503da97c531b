// The reference for the gate's start-up: a bare QWidget shown, linked with Qt Widgets
// alone, timed from the process's start to its first paint (primer_pintado.h).
#include "primer_pintado.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget ventana;
    ventana.resize(800, 600);
    return zb::muestro_hasta_primer_pintado(app, ventana);
}
