// A camera's picture as it arrives, from a folder or over the network: decoded within the
// decoder's limits whatever its bytes say.
#include "fuzz_input.h"
#include "imagen_acotada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ensure_gui_application();
    const zarpel::vision::ImagenDecodificada d = zarpel::vision::decodifico_imagen(fuzz::bytes(data, size), "fuzz");
    // A picture comes with no error, and within the pixel limit; a refusal with no picture.
    if (d.error.isEmpty() == d.imagen.isNull()) __builtin_trap();
    if (qint64(d.imagen.width()) * d.imagen.height() > zarpel::vision::kMaximoPixelesImagen) __builtin_trap();
    return 0;
}
