#pragma once
// A still from a local video device, where the platform's multimedia support offers one.
#include "fuente_camara.h"

namespace zarpel::vision {

// `dispositivo`: empty for the default video input, else a device path ("/dev/video0")
// or the name the platform gives the device. The wait for the frame goes through the
// wait runner (util/espera.h). Call it on a thread that lasts (the window's, zarpelctl's
// main one): the platform's watch on plugged cameras starts there the first time.
// Qt Multimedia lives in the video module, loaded at the first call.
Instantanea tomo_de_dispositivo(const QString& dispositivo);

// Whether the video module was loaded in this process (the start-up test asks it).
bool modulo_video_cargado();

}  // namespace zarpel::vision
