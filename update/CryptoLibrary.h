#pragma once

#include <QString>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

// OpenSSL, loaded when a check starts instead of with ZtVersion.dll, for the
// same reason as libcurl: a host loads the library at its start, and
// libcrypto is the largest library that the update library uses. The
// functions are OpenSSL's own; only their loading is ours.
struct CryptoLibrary
{
    decltype(&OPENSSL_init_crypto) initCrypto = nullptr;
    decltype(&OPENSSL_init_ssl) initSsl = nullptr;
    decltype(&BIO_new_mem_buf) bioNewMemBuf = nullptr;
    decltype(&BIO_free) bioFree = nullptr;
    decltype(&PEM_read_bio_PUBKEY) readPublicKey = nullptr;
    decltype(&EVP_PKEY_get_id) keyId = nullptr;
    decltype(&EVP_PKEY_free) keyFree = nullptr;
    decltype(&EVP_MD_CTX_new) contextNew = nullptr;
    decltype(&EVP_MD_CTX_free) contextFree = nullptr;
    decltype(&EVP_DigestVerifyInit) verifyInit = nullptr;
    decltype(&EVP_DigestVerify) verify = nullptr;

    // The loaded libraries (libssl with libcrypto), or nullptr with the
    // reason; safe on any thread, loaded once.
    static const CryptoLibrary* instance(QString* error = nullptr);
};
