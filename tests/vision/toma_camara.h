#pragma once
// Gate camera shots made for the accuracy run and the reading's tests, apart from the
// scene painter (escena_sintetica.h) in everything: a flat door or truck front drawn
// full size in its own plane, then seen by a pinhole camera turned about it (yaw,
// pitch), under day light, a spotlight at night or infrared grey, with the camera's
// blur, grain and JPEG loss, at the camera's own size (640x480 to 1920x1080). Fonts come
// from Debian's font packages other than the painter's (Qt falls back to another one
// where a package is missing).
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <random>

namespace zg {

enum class Escena { Puerta, Frente, Vacia };

// How a door carries its number.
enum class Disposicion {
    UnaLinea,     // MSCU 123456 7            (size-type code beside, when there is one)
    DosLineas,    // MSCU / 123456 7
    TresLineas,   // MSCU / 123456 7 / 45G1
    Vertical,     // one character a line down the corner post, the check digit boxed
    DigitoEnCaja, // MSCU 123456 [7] on one line
    Par,          // a 20' pair: both doors' numbers, two lines each, side by side
};

enum class Placa { Mercosur, Blanca, Amarilla };
enum class Luz { Dia, Foco, Infrarrojo };

struct Toma {
    Escena escena = Escena::Puerta;
    Disposicion disposicion = Disposicion::UnaLinea;
    QStringList numeros;  // the door's one or two numbers, 11 characters each
    QString tipo;         // size-type code, "45G1"; empty: none
    bool pesos = true;    // the weight and capacity lines on the door
    bool varilla = false; // a locking rod in front of the number (else the rods stand left of it)
    QString matricula;    // Frente: the plate's characters ("ABC1D23")
    Placa placa = Placa::Mercosur;
    bool textoTrampa = false;  // Frente and Vacia: a sign and weight-like texts near it
    QString fuente = "Nimbus Sans";
    bool negrita = true;
    QColor pintura = QColor(25, 70, 140);  // the door's or truck's
    QColor tinta = Qt::white;
    double letra = 0.075;  // a capital's height, a share of the door panel's height
    double yaw = 0;        // degrees the camera stands off the door's axis
    double pitch = 0;      // degrees the camera looks down at it
    double distancia = 1.0;  // 1: the panel fills most of the frame's height
    Luz luz = Luz::Dia;
    double desgaste = 0;  // 0..1: faded paint
    double desenfoque = 0;  // pixels (box blur radius), 0 none
    double movido = 0;      // pixels of horizontal motion blur
    int ruido = 0;          // amplitude of the grain
    int calidad = 90;       // JPEG quality; 100 none
    QSize tamano{1280, 720};
    quint32 semilla = 39;
};

// The shot as the camera gives it.
QImage fotografio(const Toma& toma);

// A random number of ISO 6346 form: owner code, category U (mostly), J or Z, six digits
// and its right check digit (never a remainder of 10).
QString numero_al_azar(std::mt19937& azar);
// A plate of the given kind: Mercosur ABC1D23, the old white and yellow ABC1234.
QString matricula_al_azar(Placa placa, std::mt19937& azar);

// The fonts the shots are drawn with.
const QStringList& fuentes();

}  // namespace zg
