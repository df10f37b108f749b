#pragma once
// Verification of a downloaded executable before anything starts it.
//
// The update archive carries, beside the executable, a detached Ed25519
// signature of the executable's bytes (64 bytes, as made by libsodium's
// crypto_sign_detached). It must verify against the publisher's public key,
// which is compiled into the program; a build without a key verifies
// nothing, so it never installs an update.

#include <QByteArray>

// Sizes fixed by Ed25519.
inline constexpr int kUpdatePublicKeyBytes = 32;
inline constexpr int kUpdateSignatureBytes = 64;

// The publisher's public key compiled into this build (CMake cache variable
// LEDGERLIFT_UPDATE_PUBLIC_KEY, 64 hexadecimal digits); empty when the build
// has none or the value is not a valid key.
QByteArray PublisherPublicKey();

// True only when `signature` is a valid Ed25519 signature of `data` made
// with the secret key belonging to `publicKey`. A key or signature of the
// wrong size, or a crypto library that cannot start, gives false.
bool VerifyUpdateSignature(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey);
