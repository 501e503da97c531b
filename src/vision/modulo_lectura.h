#pragma once
// The reading module (libzarpel_lectura.so): Tesseract and Leptonica live behind it, so
// the program loads them at its first reading. It stands in lib/zarpel beside the
// program's bin folder, in the build as installed.
#include "motor_lectura.h"

#include <QString>
#include <memory>

namespace zarpel::vision {

struct MotorCargado {
    std::unique_ptr<MotorLectura> motor;
    QString error;  // why there is no recognition, for the operator
};

// A new recognition of its own for the caller's thread; the module loads once per process.
MotorCargado cargo_motor();

// Whether the module was loaded in this process (the start-up test asks it).
bool modulo_cargado();

}  // namespace zarpel::vision
