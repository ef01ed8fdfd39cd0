#pragma once

#include <QByteArray>
#include <QFile>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>

// Signs test installers with this build's private key, as the maker signs
// real ones; empty when the build names the maker's key and has no private one.
// $SEGMO_TEST_SIGNING_KEY names another private key (the release-key check
// signs with the maker's).
inline QByteArray signInstaller(const QByteArray& bytes)
{
#ifdef SEGMO_UPDATE_SIGNING_KEY
    const QString given = qEnvironmentVariable("SEGMO_TEST_SIGNING_KEY");
    QFile file(given.isEmpty() ? QStringLiteral(SEGMO_UPDATE_SIGNING_KEY) : given);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray pem = file.readAll();
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), pem.size()),
                                                  BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    EVP_MD_CTX_free);
    size_t size = 64;
    QByteArray signature(int(size), '\0');
    if (!key || !context ||
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(bytes.constData()),
                       size_t(bytes.size())) != 1)
        return QByteArray();
    return signature.left(int(size));
#else
    Q_UNUSED(bytes);
    return QByteArray();
#endif
}
