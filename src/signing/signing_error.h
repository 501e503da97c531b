#pragma once
// The failure of a signature: the document does not parse, no certificate is
// assigned, the key cannot sign, or the XML signature engine reports an error.
#include <stdexcept>
#include <string>

namespace zarpel {

class SigningError : public std::runtime_error {
public:
    explicit SigningError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace zarpel
