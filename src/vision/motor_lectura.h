#pragma once
// What the reading asks of the text recognition, behind a module of our own that the
// program loads at its first reading (modulo_lectura.h): the window starts without the
// recognition's libraries, and a workstation without a camera never loads them.
#include "lectura.h"

#include <QImage>
#include <QString>
#include <vector>

namespace zarpel::vision {

// How the picture is cut into lines before they are read: the full layout analysis
// finds codes anywhere but can miss a plate inside its frame, which the reading of the
// picture as one block of text finds; the sparse cut takes short groups that stand
// apart; one line is a strip the reader cut out itself.
enum class Corte { Paginas, Bloque, Disperso, Linea };

class MotorLectura {
public:
    virtual ~MotorLectura() = default;
    // Empty when the recognition is ready; else why not (its data is missing).
    virtual QString error() const = 0;
    // The words of a grey (8-bit) image, boxes in its pixels.
    virtual std::vector<Palabra> palabras(const QImage& gris, Corte corte) = 0;
    // The angle in degrees the lines of a strokes image (black on white) stand at, what
    // a turn by it sets straight; 0 when the strokes say nothing sure.
    virtual double giro(const QImage& trazos) = 0;
};

// The module's one entry point, looked up by this name.
inline constexpr const char* kFabricaMotor = "zarpel_motor_lectura_nuevo";
using FabricaMotor = MotorLectura* (*)();

}  // namespace zarpel::vision
