#pragma once
// Owning pointers for the OpenSSL objects the certificate code holds.
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>

namespace zarpel::ssl {

template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* p) const { Free(p); }
};

using X509Ptr = std::unique_ptr<X509, Deleter<X509_free>>;
using EvpKeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO_free_all>>;
using Pkcs12Ptr = std::unique_ptr<PKCS12, Deleter<PKCS12_free>>;
using BignumPtr = std::unique_ptr<BIGNUM, Deleter<BN_free>>;

inline X509Ptr share(X509* x) {
    if (x) X509_up_ref(x);
    return X509Ptr(x);
}
inline EvpKeyPtr share(EVP_PKEY* k) {
    if (k) EVP_PKEY_up_ref(k);
    return EvpKeyPtr(k);
}

}  // namespace zarpel::ssl
