#pragma once
// Gate camera pictures painted for the tests and the accuracy run: a container door with
// its number, or a truck's front with its plate, degraded as a camera degrades them and
// partly hidden as things in front of a door hide it.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace zt {

enum class Fondo { Puerta, Camion, Liso };

// What stands between the camera and the text: a door's locking bar (upright, opaque
// metal), a strap across the door (level, opaque), a shadow band (level, darkens what
// it covers by `opacidad`), a smudge of dirt over part of one character.
enum class Tapa { Ninguna, Barra, Correa, Sombra, Mancha };

struct Oclusion {
    Tapa tapa = Tapa::Ninguna;
    int linea = 0;     // the painted line it crosses
    int caracter = 0;  // Barra and Mancha: the character (of the line's text) it stands on
    // Barra: its width in character widths; Correa and Sombra: their height in capital
    // heights; Mancha: the share of the character's box it covers.
    double cubre = 0.5;
    double altura = 0.5;    // Correa, Sombra, Mancha: where on the capital, 0 top to 1 foot
    double opacidad = 1.0;  // Sombra: how much darker; the others hide what is under them
    QColor color = QColor(110, 110, 110);
};

struct Escena {
    Fondo fondo = Fondo::Puerta;
    QStringList lineas;  // painted top to bottom; on a truck, the plate's one line
    QString fuente = "DejaVu Sans";
    bool negrita = true;
    int alto = 44;  // pixels of a capital letter
    QColor tinta = Qt::white;
    QColor color = QColor(160, 40, 30);  // the door's or the plate's
    double giro = 0;                     // degrees, about the picture's centre
    int desenfoque = 0;                  // 1, 2...: stronger
    int ruido = 0;                       // amplitude of the grain added to each pixel
    quint32 semillaRuido = 6346;         // the same grain every run
    int calidadJpeg = -1;                // -1: not compressed
    std::vector<Oclusion> oclusiones;
    QSize tamano{960, 540};
};

struct Pintada {
    QImage imagen;
    std::vector<QRect> lineas;  // where each line was painted (before the turn)
};

Pintada pinto(const Escena& escena);

}  // namespace zt
