#pragma once
// Gate camera pictures painted for the tests: a container door with its number, or a
// truck's front with its plate, degraded as a camera degrades them.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace zt {

enum class Fondo { Puerta, Camion, Liso };

struct Escena {
    Fondo fondo = Fondo::Puerta;
    QStringList lineas;  // painted top to bottom; on a truck, the plate's one line
    QString fuente = "DejaVu Sans";
    bool negrita = true;
    int alto = 44;  // pixels of a capital letter
    QColor tinta = Qt::white;
    QColor color = QColor(160, 40, 30);  // the door's or the plate's
    double giro = 0;                     // degrees, about the text's centre
    int desenfoque = 0;                  // 1, 2...: stronger
    int ruido = 0;                       // amplitude of the grain added to each pixel
    int calidadJpeg = -1;                // -1: not compressed
    QSize tamano{960, 540};
};

struct Pintada {
    QImage imagen;
    std::vector<QRect> lineas;  // where each line was painted (before the turn)
};

Pintada pinto(const Escena& escena);

}  // namespace zt
