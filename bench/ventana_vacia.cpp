// The references for the gate's start-up, linked with Qt Widgets alone and timed from the
// process's start to the first paint (primer_pintado.h): a bare QWidget shown, and with
// `--texto` a bare window that shows one line of text, which loads the fonts any window
// with a word in it loads (the bare QWidget paints nothing and never does).
#include "primer_pintado.h"

#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget ventana;
    ventana.resize(800, 600);
    if (argc > 1 && QByteArray(argv[1]) == "--texto") {
        auto* capas = new QVBoxLayout(&ventana);
        capas->addWidget(new QLabel(QStringLiteral("Movimientos en Zarpel")));
    }
    return zb::muestro_hasta_primer_pintado(app, ventana);
}
