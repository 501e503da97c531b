#pragma once
// Owning pointers for the objects of the C libraries (OpenSSL, libxml2, xmlsec,
// libcurl), each released with its library's own free function.
#include <memory>

namespace zarpel {

template <auto Free>
struct FreeWith {
    template <typename T>
    void operator()(T* p) const { Free(p); }
};

template <typename T, auto Free>
using CPtr = std::unique_ptr<T, FreeWith<Free>>;

}  // namespace zarpel
