#pragma once
// Signed update archives for tests: a key pair of the test's own, detached
// Ed25519 signatures, and ZIP files written with libzip.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sodium.h>
#include <vector>
#include <zip.h>

struct TKeyPair {
    QByteArray publicKey;
    QByteArray secretKey;
};

inline TKeyPair MakeKeyPair()
{
    EXPECT_GE(sodium_init(), 0);
    TKeyPair k;
    k.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    k.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(k.publicKey.data()),
        reinterpret_cast<unsigned char*>(k.secretKey.data()));
    return k;
}

inline QByteArray Sign(const QByteArray& data, const TKeyPair& key)
{
    QByteArray sig(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
        reinterpret_cast<const unsigned char*>(data.constData()),
        static_cast<unsigned long long>(data.size()),
        reinterpret_cast<const unsigned char*>(key.secretKey.constData()));
    return sig;
}

// Bytes that do not compress, so a stored archive is as large as its entry.
inline QByteArray NoiseBytes(int size, unsigned seed)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        b[i] = char(seed >> 16);
    }
    return b;
}

struct TZipEntry {
    QString name;
    QByteArray bytes;
};

// A ZIP file as libzip writes it: entries stored or Deflate-compressed.
inline QByteArray MakeZip(const std::vector<TZipEntry>& entries, bool deflate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return {};
    for (const TZipEntry& e : entries) {
        zip_source_t* src = zip_source_buffer(z, e.bytes.constData(), zip_uint64_t(e.bytes.size()), 0);
        const zip_int64_t index = zip_file_add(z, e.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(z, zip_uint64_t(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    if (zip_close(z) != 0)
        return {};
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
