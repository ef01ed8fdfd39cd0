/*
 * Checks an Ed25519 signature over a byte buffer with the built-in PEM public key, calling OpenSSL
 * through the function table that CryptoLibrary loads at run time. The key is parsed anew for each
 * check and owned by a unique_ptr whose deleter frees it through that same table.
 */
#include "update/SignatureCheck.h"

#include "UpdatePublicKey.h"
#include "update/CryptoLibrary.h"

#include <memory>

namespace SignatureCheck {

namespace {

struct KeyFree
{
    const CryptoLibrary* ssl;
    void operator()(EVP_PKEY* key) const { ssl->keyFree(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

Key publicKey(const CryptoLibrary& ssl)
{
    BIO* pem = ssl.bioNewMemBuf(kUpdatePublicKeyPem, -1);
    Key key(pem ? ssl.readPublicKey(pem, nullptr, nullptr, nullptr) : nullptr, KeyFree{&ssl});
    if (pem)
        ssl.bioFree(pem);
    // A key of any other type is dropped, so it gives NotAuthentic rather than a check with
    // another algorithm.
    if (key && ssl.keyId(key.get()) != EVP_PKEY_ED25519)
        key.reset();
    return key;
}

} // namespace

Verdict check(const QByteArray& bytes, const QByteArray& signature, QString* why)
{
    const CryptoLibrary* ssl = CryptoLibrary::instance(why);
    if (!ssl)
        return Verdict::CannotCheck;
    // A wrong length is refused before any key is parsed.
    if (signature.size() != kSignatureSize)
        return Verdict::NotAuthentic;
    const Key key = publicKey(*ssl);
    EVP_MD_CTX* context = ssl->contextNew();
    // The whole message goes to a single verify call. Any failing step, a missing key or context
    // included, counts as NotAuthentic.
    const bool authentic =
        key && context && ssl->verifyInit(context, nullptr, nullptr, nullptr, key.get()) == 1 &&
        ssl->verify(context, reinterpret_cast<const unsigned char*>(signature.constData()),
                    size_t(signature.size()),
                    reinterpret_cast<const unsigned char*>(bytes.constData()),
                    size_t(bytes.size())) == 1;
    ssl->contextFree(context);
    return authentic ? Verdict::Authentic : Verdict::NotAuthentic;
}

} // namespace SignatureCheck
