// The registry stand-in's file: parsed, written back and parsed again, which must
// give the same text (nothing is lost or changed by a round trip); a file read as a
// whole is written as one that reads whole.
#include "fuzz_input.h"
#include "registry_file.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QString fault;
    const QByteArray once = zarpel::RegistryHive::parse(fuzz::bytes(data, size), &fault).serialize();
    QString faultOnce;
    const QByteArray twice = zarpel::RegistryHive::parse(once, &faultOnce).serialize();
    if (fault.isEmpty() && !faultOnce.isEmpty()) {
        std::fprintf(stderr, "a file read whole is written as one that is not (%s):\n%s\n", qPrintable(faultOnce),
                     once.constData());
        std::abort();
    }
    if (once != twice) {
        std::fprintf(stderr, "the registry file changes when written again:\n%s\n---\n%s\n", once.constData(),
                     twice.constData());
        std::abort();
    }
    return 0;
}
