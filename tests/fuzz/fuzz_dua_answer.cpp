// The DUA service's answer, as text in any encoding the service might send.
#include "fuzz_input.h"
#include "respuesta_dua.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LecturaDua lectura = leo_respuesta_dua(QString::fromUtf8(fuzz::bytes(data, size)));
    (void)lectura;
    return 0;
}
