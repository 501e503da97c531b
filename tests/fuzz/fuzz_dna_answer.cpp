// The customs authority's answer to a trip message.
#include "fuzz_input.h"
#include "respuesta_dna.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const zarpel::RespuestaDna respuesta = zarpel::leo_respuesta_dna(QString::fromUtf8(fuzz::bytes(data, size)));
    (void)respuesta;
    return 0;
}
