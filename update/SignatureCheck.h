#pragma once

#include <QByteArray>
#include <QString>

// The maker's signature on an installer: a detached Ed25519 signature (the
// 64 raw bytes of "<installer>.sig") checked with the public key built into
// the library (the build option SEGMO_UPDATE_PUBLIC_KEY names its PEM file).
namespace SignatureCheck {

constexpr int kSignatureSize = 64;

enum class Verdict
{
    Authentic,
    NotAuthentic,
    CannotCheck // OpenSSL cannot be loaded: nothing counts as authentic
};

// Authentic only when signature is the key's valid signature of bytes;
// CannotCheck with the reason in `why`.
Verdict check(const QByteArray& bytes, const QByteArray& signature, QString* why = nullptr);

} // namespace SignatureCheck
