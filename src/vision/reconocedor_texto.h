#pragma once
// The words of an image, by the recognition the reading module brings (motor_lectura.h).
// The module is loaded by the first recognizer made, not at the program's start.
#include "motor_lectura.h"

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

namespace zarpel::vision {

class ReconocedorTexto {
public:
    ReconocedorTexto();
    ~ReconocedorTexto();
    ReconocedorTexto(const ReconocedorTexto&) = delete;
    ReconocedorTexto& operator=(const ReconocedorTexto&) = delete;

    // Empty when the recognition is ready; else why not (the module or its data missing).
    QString error() const { return error_; }
    using Corte = vision::Corte;
    std::vector<Palabra> palabras(const QImage& gris, Corte corte);
    double giro(const QImage& trazos);

private:
    std::unique_ptr<MotorLectura> motor_;
    QString error_;
};

}  // namespace zarpel::vision
