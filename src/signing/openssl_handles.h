#pragma once
// Owning handles of a certificate and a key, for the headers that hold them: the
// OpenSSL types stay opaque here (their tags are OpenSSL's own), so the code that only
// passes certificates around does not read OpenSSL's headers. openssl_ptr.h, for the
// code that works on them, brings the rest.
#include <memory>

struct x509_st;      // X509
struct evp_pkey_st;  // EVP_PKEY

namespace zarpel::ssl {

struct X509Free {
    void operator()(x509_st* cert) const;
};
struct EvpKeyFree {
    void operator()(evp_pkey_st* key) const;
};

using X509Ptr = std::unique_ptr<x509_st, X509Free>;
using EvpKeyPtr = std::unique_ptr<evp_pkey_st, EvpKeyFree>;

}  // namespace zarpel::ssl
