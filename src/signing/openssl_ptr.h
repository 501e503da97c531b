#pragma once
// Owning pointers for the OpenSSL objects the certificate code holds, with OpenSSL's
// headers, for the files that work on them.
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include "c_ptr.h"
#include "openssl_handles.h"

namespace zarpel::ssl {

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
