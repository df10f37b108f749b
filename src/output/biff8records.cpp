#include "output/biff8records.h"

#include <cstring>

namespace Biff8 {

void putDouble(QByteArray& out, double v)
{
    quint64 bits = 0;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    put32(out, static_cast<quint32>(bits & 0xFFFFFFFFu));
    put32(out, static_cast<quint32>(bits >> 32));
}

void patch32(QByteArray& out, qsizetype pos, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out[pos + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void putRecord(QByteArray& out, quint16 number, const QByteArray& body)
{
    Q_ASSERT(body.size() <= kMaxRecordData);
    put16(out, number);
    put16(out, static_cast<quint16>(body.size()));
    out.append(body);
}

bool isCompressible(QStringView s)
{
    for (QChar c : s) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

void putChars(QByteArray& out, QStringView s, bool compressed)
{
    for (QChar c : s) {
        if (compressed)
            put8(out, static_cast<quint8>(c.unicode()));
        else
            put16(out, c.unicode());
    }
}

void putString16(QByteArray& out, const QString& s)
{
    const bool compressed = isCompressible(s);
    put16(out, static_cast<quint16>(s.size()));
    put8(out, compressed ? 0x00 : 0x01);
    putChars(out, s, compressed);
}

void putString8(QByteArray& out, const QString& s)
{
    const bool compressed = isCompressible(s);
    put8(out, static_cast<quint8>(s.size()));
    put8(out, compressed ? 0x00 : 0x01);
    putChars(out, s, compressed);
}

} // namespace Biff8
