#pragma once
// Where the workstation's gate camera gives its pictures. The setting "CAMARA" names the
// source; empty means the workstation has no camera, and nothing of the camera shows.
//   http://... or https://...   an IP camera's snapshot address (the project's transport)
//   video: or video:NAME        a local video device (the default one, or the one named)
//   /dev/videoN                 the same, by its device path
//   any other text              a path: a file, or a folder whose newest image is taken
//                               (a camera that drops its stills into a shared folder)
#include <QImage>
#include <QString>

namespace zarpel::vision {

inline constexpr const char* kSettingCamara = "CAMARA";

enum class TipoFuente { Ninguna, Archivo, Carpeta, Http, Dispositivo };

struct FuenteCamara {
    TipoFuente tipo = TipoFuente::Ninguna;
    QString direccion;  // the path, the address, or the device (empty: the default device)
    bool configurada() const { return tipo != TipoFuente::Ninguna; }
};

// How a setting's text reads as a source; a path is told apart as a file or a folder
// by what stands there now (a path that does not exist reads as a folder when it ends
// in "/", else as a file, and taking a picture from it then says it is missing).
FuenteCamara fuente_de(const QString& texto);
FuenteCamara fuente_configurada();

struct Instantanea {
    QImage imagen;
    QString origen;  // what the picture came from: the file, the address, the device
    QString error;   // why there is no picture, for the operator
};

// One picture from the source, decoded within the decoder's limits (imagen_acotada.h).
// Call it on the thread that owns the settings (the window's): what waits on the network
// or a device goes through the wait runner (util/espera.h) like every other exchange.
Instantanea tomo_instantanea(const FuenteCamara& fuente);

}  // namespace zarpel::vision
