#pragma once
// Owning pointers for the OpenSSL objects the certificate code holds.
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include "c_ptr.h"

namespace zarpel::ssl {

using X509Ptr = CPtr<X509, X509_free>;
using EvpKeyPtr = CPtr<EVP_PKEY, EVP_PKEY_free>;
using BioPtr = CPtr<BIO, BIO_free_all>;
using Pkcs12Ptr = CPtr<PKCS12, PKCS12_free>;
using BignumPtr = CPtr<BIGNUM, BN_free>;

inline X509Ptr share(X509* x) {
    if (x) X509_up_ref(x);
    return X509Ptr(x);
}
inline EvpKeyPtr share(EVP_PKEY* k) {
    if (k) EVP_PKEY_up_ref(k);
    return EvpKeyPtr(k);
}

}  // namespace zarpel::ssl
