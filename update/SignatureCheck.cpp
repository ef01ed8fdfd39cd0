#include "update/SignatureCheck.h"

#include "UpdatePublicKey.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace SignatureCheck {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

Key publicKey()
{
    std::unique_ptr<BIO, decltype(&BIO_free)> pem(BIO_new_mem_buf(kUpdatePublicKeyPem, -1),
                                                  BIO_free);
    Key key(pem ? PEM_read_bio_PUBKEY(pem.get(), nullptr, nullptr, nullptr) : nullptr,
            EVP_PKEY_free);
    if (key && EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
        key.reset();
    return key;
}

} // namespace

bool isAuthentic(const QByteArray& bytes, const QByteArray& signature)
{
    if (signature.size() != kSignatureSize)
        return false;
    const Key key = publicKey();
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    EVP_MD_CTX_free);
    if (!key || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(
               context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
               size_t(signature.size()), reinterpret_cast<const unsigned char*>(bytes.constData()),
               size_t(bytes.size())) == 1;
}

} // namespace SignatureCheck
