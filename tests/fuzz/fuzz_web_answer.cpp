// The remote data service's answer: its root, its refusal and its result set.
#include "fuzz_input.h"
#include "web_answer.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QDomDocument doc;
    try {
        const auto root = zarpel::web::root_of(doc, QString::fromUtf8(fuzz::bytes(data, size)));
        if (!root) return 0;
        (void)zarpel::web::error_of(*root);
        (void)zarpel::web::result_of(*root);
    } catch (const std::runtime_error&) {
        // An answer beyond the limits is refused this way; the refusal is the behaviour.
    }
    return 0;
}
