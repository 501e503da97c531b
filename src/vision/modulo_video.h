#pragma once
// What the video module (libzarpel_video.so, over Qt Multimedia) answers: the function
// that takes a still from a local video device, given the program's wait runner.
#include "espera.h"
#include "fuente_camara.h"

#include <functional>

namespace zarpel::vision {

// Runs the capture through the program's runner (util/espera.h), so that the window shows the wait.
using Espero = std::function<void(const Espera&, const Trabajo&)>;
using TomaVideo = Instantanea (*)(const QString& dispositivo, const Espero& espero);

inline constexpr const char* kEntradaVideo = "zarpel_toma_video";
using EntradaVideo = TomaVideo (*)();

}  // namespace zarpel::vision
