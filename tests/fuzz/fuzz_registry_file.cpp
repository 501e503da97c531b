// The registry stand-in's file: parsed, written back and parsed again, which must
// give the same text (nothing is lost or changed by a round trip).
#include "fuzz_input.h"
#include "registry_file.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray once = zarpel::RegistryHive::parse(fuzz::bytes(data, size)).serialize();
    const QByteArray twice = zarpel::RegistryHive::parse(once).serialize();
    if (once != twice) {
        std::fprintf(stderr, "the registry file changes when written again:\n%s\n---\n%s\n", once.constData(),
                     twice.constData());
        std::abort();
    }
    return 0;
}
