#pragma once

#include <QByteArray>

// The maker's signature on an installer: a detached Ed25519 signature (the
// 64 raw bytes of "<installer>.sig") checked with the public key built into
// the library (the build option SEGMO_UPDATE_PUBLIC_KEY names its PEM file).
namespace SignatureCheck {

constexpr int kSignatureSize = 64;

// True only when signature is the key's valid signature of bytes.
bool isAuthentic(const QByteArray& bytes, const QByteArray& signature);

} // namespace SignatureCheck
