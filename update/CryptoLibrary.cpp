/*
 * Loads libssl and libcrypto (soname version 3) at run time and resolves the eleven OpenSSL
 * functions the update check uses into a CryptoLibrary table. loadOnce runs load a single time,
 * and instance hands out the table, or nullptr with the stored error. Because QLibrary's
 * destructor does not unload a library, the resolved pointers stay valid after the local QLibrary
 * objects go.
 */
#include "update/CryptoLibrary.h"

#include "platform/LibraryFunction.h"
#include "update/LoadedOnce.h"

#include <QLibrary>

namespace {

void load(LoadedLibrary<CryptoLibrary>& loaded)
{
    // libssl brings libcrypto with it; both stay loaded, like libcurl.
    // $ZTVERSION_LIBSSL names another libssl (tests make it unloadable).
    const QString other = qEnvironmentVariable("ZTVERSION_LIBSSL");
    QLibrary ssl(QStringLiteral("ssl"), 3);
    // The override replaces the whole file name, so the version number above no longer applies.
    if (!other.isEmpty())
        ssl.setFileName(other);
    QLibrary crypto(QStringLiteral("crypto"), 3);
    if (!ssl.load() || !crypto.load()) {
        // The error reported is libssl's when libssl failed to load, else libcrypto's.
        loaded.error = ssl.isLoaded() ? crypto.errorString() : ssl.errorString();
        return;
    }
    CryptoLibrary& f = loaded.functions;
    // Bitwise & instead of && tries every name, even after one fails, before the table is judged.
    const bool complete = resolveFunction(crypto, "OPENSSL_init_crypto", f.initCrypto) &
                          resolveFunction(ssl, "OPENSSL_init_ssl", f.initSsl) &
                          resolveFunction(crypto, "BIO_new_mem_buf", f.bioNewMemBuf) &
                          resolveFunction(crypto, "BIO_free", f.bioFree) &
                          resolveFunction(crypto, "PEM_read_bio_PUBKEY", f.readPublicKey) &
                          resolveFunction(crypto, "EVP_PKEY_get_id", f.keyId) &
                          resolveFunction(crypto, "EVP_PKEY_free", f.keyFree) &
                          resolveFunction(crypto, "EVP_MD_CTX_new", f.contextNew) &
                          resolveFunction(crypto, "EVP_MD_CTX_free", f.contextFree) &
                          resolveFunction(crypto, "EVP_DigestVerifyInit", f.verifyInit) &
                          resolveFunction(crypto, "EVP_DigestVerify", f.verify);
    // ok is true only when all eleven functions resolved; otherwise the error names libcrypto's
    // file.
    loaded.ok = complete;
    if (!complete)
        loaded.error = QStringLiteral("%1 lacks a function").arg(crypto.fileName());
}

} // namespace

const CryptoLibrary* CryptoLibrary::instance(QString* error)
{
    return loadOnce(load, error);
}
