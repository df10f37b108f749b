#include "services/updatesignature.h"

#include <cctype>
#include <sodium.h>

#ifndef LEDGERLIFT_UPDATE_PUBLIC_KEY
#error "LEDGERLIFT_UPDATE_PUBLIC_KEY must be defined by the build (src/CMakeLists.txt)"
#endif

QByteArray PublisherPublicKey()
{
    const QByteArray hex = QByteArrayLiteral(LEDGERLIFT_UPDATE_PUBLIC_KEY).trimmed();
    if (hex.size() != 2 * kUpdatePublicKeyBytes)
        return QByteArray();
    for (const char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return QByteArray();
    }
    return QByteArray::fromHex(hex);
}

bool VerifyUpdateSignature(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey)
{
    static_assert(kUpdatePublicKeyBytes == crypto_sign_PUBLICKEYBYTES);
    static_assert(kUpdateSignatureBytes == crypto_sign_BYTES);
    if (publicKey.size() != kUpdatePublicKeyBytes || signature.size() != kUpdateSignatureBytes)
        return false;
    // sodium_init is safe to call more than once; below 0 the library is unusable.
    if (sodium_init() < 0)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
               reinterpret_cast<const unsigned char*>(data.constData()),
               static_cast<unsigned long long>(data.size()),
               reinterpret_cast<const unsigned char*>(publicKey.constData()))
        == 0;
}
