#pragma once
// Building blocks of BIFF8, the record stream of an Excel 97-2003 workbook:
// record numbers, little-endian fields and record framing. Internal to the
// XLS writer.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace Biff8 {

// Record numbers used by the writer.
enum : quint16 {
    RecBOF = 0x0809,
    RecEOF = 0x000A,
    RecCodePage = 0x0042,
    RecWindow1 = 0x003D,
    RecDate1904 = 0x0022,
    RecFont = 0x0031,
    RecFormat = 0x041E,
    RecXF = 0x00E0,
    RecStyle = 0x0293,
    RecBoundSheet = 0x0085,
    RecSST = 0x00FC,
    RecContinue = 0x003C,
    RecExtSST = 0x00FF,
    RecDimensions = 0x0200,
    RecWindow2 = 0x023E,
    RecLabelSST = 0x00FD,
    RecNumber = 0x0203,
};

// Longest record body; longer data continues in CONTINUE records.
inline constexpr int kMaxRecordData = 8224;
// Bytes of a record header: number and length.
inline constexpr int kRecordHeader = 4;

inline void put8(QByteArray& out, quint8 v)
{
    out.append(static_cast<char>(v));
}

inline void put16(QByteArray& out, quint16 v)
{
    put8(out, static_cast<quint8>(v & 0xFF));
    put8(out, static_cast<quint8>(v >> 8));
}

inline void put32(QByteArray& out, quint32 v)
{
    put16(out, static_cast<quint16>(v & 0xFFFF));
    put16(out, static_cast<quint16>(v >> 16));
}

void putDouble(QByteArray& out, double v);

// Overwrites four bytes at `pos`.
void patch32(QByteArray& out, qsizetype pos, quint32 v);

// Appends a record: header and `body` (at most kMaxRecordData bytes).
void putRecord(QByteArray& out, quint16 number, const QByteArray& body);

// True when every character fits in one byte (Latin-1): such strings are
// stored "compressed", one byte per character.
bool isCompressible(QStringView s);

// The characters of `s`: one byte each when `compressed`, else UTF-16LE.
void putChars(QByteArray& out, QStringView s, bool compressed);

// A string with a 16-bit (XLUnicodeString) or 8-bit (ShortXLUnicodeString)
// character count, its option byte and its characters.
void putString16(QByteArray& out, const QString& s);
void putString8(QByteArray& out, const QString& s);

} // namespace Biff8
