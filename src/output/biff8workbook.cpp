#include "output/biff8workbook.h"

#include "output/biff8records.h"

#include <array>
#include <utility>

using namespace Biff8;

namespace {

constexpr quint16 kBiff8Version = 0x0600;
constexpr quint16 kBofGlobals = 0x0005;
constexpr quint16 kBofWorksheet = 0x0010;
// Build and year of the Excel version the stream claims to come from (Excel
// 97), as every BIFF8 writer does.
constexpr quint16 kBofBuild = 0x0DBB;
constexpr quint16 kBofYear = 0x07CC;
constexpr quint32 kBofHistory = 0x00000000;
constexpr quint32 kBofLowestVersion = 0x00000006;
// Strings are stored as UTF-16 (or compressed Latin-1), whatever the code page.
constexpr quint16 kCodePageUtf16 = 1200;
// Excel needs fonts 0-3 (font number 4 is never used); all four alike.
constexpr int kFontCount = 4;
constexpr quint16 kFontHeight = 200; // twips: 10 points
constexpr quint16 kFontWeightNormal = 400;
constexpr quint16 kAutomaticColor = 0x7FFF;
// Cell formats 0-14 are the style formats, 15 the default cell format.
constexpr int kStyleXfCount = 15;
constexpr quint16 kDefaultCellXf = 15;
constexpr quint16 kFirstCustomFormat = 164;
// XF option bits: locked; style with no parent (0xFFF).
constexpr quint16 kStyleXfFlags = 0xFFF5;
constexpr quint16 kCellXfFlags = 0x0001;
constexpr quint8 kAlignBottom = 0x20;
// XF "used attributes": a style XF ignores all but its number format; a cell
// XF with its own number format says so.
constexpr quint8 kStyleXfUsed = 0xF4;
constexpr quint8 kCellXfOwnFormat = 0x04;
// Pattern colours: system window text and background.
constexpr quint16 kXfColors = 0x40 | (0x41 << 7);
// WINDOW2: grid, headers, zeros, default header colour, outline symbols,
// sheet selected, page-break preview off.
constexpr quint16 kWindow2Flags = 0x06B6;
constexpr quint16 kHeaderColor = 0x40;

// Number formats that have built-in numbers.
constexpr std::array<std::pair<const char*, quint16>, 4> kBuiltinFormats { {
    { "0", 1 },
    { "0.00", 2 },
    { "#,##0", 3 },
    { "#,##0.00", 4 },
} };

QByteArray bof(quint16 kind)
{
    QByteArray b;
    put16(b, kBiff8Version);
    put16(b, kind);
    put16(b, kBofBuild);
    put16(b, kBofYear);
    put32(b, kBofHistory);
    put32(b, kBofLowestVersion);
    return b;
}

QByteArray font()
{
    QByteArray b;
    put16(b, kFontHeight);
    put16(b, 0); // no bold, italic, ...
    put16(b, kAutomaticColor);
    put16(b, kFontWeightNormal);
    put16(b, 0); // no super- or subscript
    put8(b, 0); // no underline
    put8(b, 0); // font family
    put8(b, 0); // character set
    put8(b, 0);
    putString8(b, QStringLiteral("Arial"));
    return b;
}

QByteArray xf(quint16 format, quint16 flags, quint8 usedAttributes)
{
    QByteArray b;
    put16(b, 0); // font
    put16(b, format);
    put16(b, flags);
    put8(b, kAlignBottom);
    put8(b, 0); // rotation
    put8(b, 0); // indent, shrink, reading order
    put8(b, usedAttributes);
    put32(b, 0); // no borders
    put32(b, 0); // no border colours, no fill
    put16(b, kXfColors);
    return b;
}

QByteArray window1()
{
    QByteArray b;
    put16(b, 0); // left
    put16(b, 0); // top
    put16(b, 0x3A5C); // width, twips
    put16(b, 0x23BE); // height, twips
    put16(b, 0x0038); // horizontal and vertical scroll bars, sheet tabs
    put16(b, 0); // active sheet
    put16(b, 0); // first visible tab
    put16(b, 1); // selected sheets
    put16(b, 0x0258); // tab bar width ratio (600 per mille)
    return b;
}

QByteArray window2()
{
    QByteArray b;
    put16(b, kWindow2Flags);
    put16(b, 0); // top row
    put16(b, 0); // left column
    put16(b, kHeaderColor);
    put16(b, 0);
    put16(b, 0); // zoom in page-break preview: default
    put16(b, 0); // zoom in normal view: default
    put32(b, 0);
    return b;
}

QByteArray u16(quint16 v)
{
    QByteArray b;
    put16(b, v);
    return b;
}

} // namespace

bool TBiff8Workbook::track(int row, int col)
{
    if (row < 0 || row >= kMaxRows || col < 0 || col >= kMaxColumns)
        return false;
    if (FFirstRow < 0 || row < FFirstRow)
        FFirstRow = row;
    FLastRow = qMax(FLastRow, row);
    if (FFirstCol < 0 || col < FFirstCol)
        FFirstCol = col;
    FLastCol = qMax(FLastCol, col);
    return true;
}

quint16 TBiff8Workbook::xfFor(const QString& numberFormat)
{
    if (numberFormat.isEmpty() || numberFormat == u"General")
        return kDefaultCellXf;
    auto it = FXfByFormat.constFind(numberFormat);
    if (it != FXfByFormat.constEnd())
        return it.value();
    quint16 format = 0;
    for (const auto& [text, number] : kBuiltinFormats) {
        if (numberFormat == QLatin1String(text))
            format = number;
    }
    if (format == 0) {
        format = static_cast<quint16>(kFirstCustomFormat + FCustomFormats.size());
        FCustomFormats.append(numberFormat);
    }
    const auto xfIndex = static_cast<quint16>(kDefaultCellXf + 1 + FCellXfFormats.size());
    FCellXfFormats.push_back(format);
    FXfByFormat.insert(numberFormat, xfIndex);
    return xfIndex;
}

void TBiff8Workbook::putCellHeader(QByteArray& body, int row, int col, quint16 xf) const
{
    put16(body, static_cast<quint16>(row));
    put16(body, static_cast<quint16>(col));
    put16(body, xf);
}

bool TBiff8Workbook::AddText(int row, int col, const QString& text)
{
    if (!track(row, col))
        return false;
    QByteArray body;
    putCellHeader(body, row, col, kDefaultCellXf);
    put32(body, FStrings.Add(text));
    putRecord(FCells, RecLabelSST, body);
    return true;
}

bool TBiff8Workbook::AddNumber(int row, int col, double value, const QString& numberFormat)
{
    if (!track(row, col))
        return false;
    QByteArray body;
    putCellHeader(body, row, col, xfFor(numberFormat));
    putDouble(body, value);
    putRecord(FCells, RecNumber, body);
    return true;
}

QByteArray TBiff8Workbook::globals(const QString& sheetName, qsizetype& boundSheetPos) const
{
    QByteArray out;
    putRecord(out, RecBOF, bof(kBofGlobals));
    putRecord(out, RecCodePage, u16(kCodePageUtf16));
    putRecord(out, RecWindow1, window1());
    putRecord(out, RecDate1904, u16(0)); // day counts from 30 December 1899
    for (int i = 0; i < kFontCount; ++i)
        putRecord(out, RecFont, font());
    for (qsizetype i = 0; i < FCustomFormats.size(); ++i) {
        QByteArray b;
        put16(b, static_cast<quint16>(kFirstCustomFormat + i));
        putString16(b, FCustomFormats[i]);
        putRecord(out, RecFormat, b);
    }
    for (int i = 0; i < kStyleXfCount; ++i)
        putRecord(out, RecXF, xf(0, kStyleXfFlags, i == 0 ? 0 : kStyleXfUsed));
    putRecord(out, RecXF, xf(0, kCellXfFlags, 0));
    for (quint16 format : FCellXfFormats)
        putRecord(out, RecXF, xf(format, kCellXfFlags, kCellXfOwnFormat));
    QByteArray style;
    put16(style, 0x8000); // built-in style, cell format 0
    put8(style, 0); // "Normal"
    put8(style, 0xFF);
    putRecord(out, RecStyle, style);

    QByteArray sheet;
    put32(sheet, 0); // stream position of the sheet's BOF, patched by Stream
    put8(sheet, 0); // visible
    put8(sheet, 0); // worksheet
    putString8(sheet, sheetName.left(31));
    boundSheetPos = out.size() + kRecordHeader;
    putRecord(out, RecBoundSheet, sheet);

    FStrings.Write(out);
    putRecord(out, RecEOF, QByteArray());
    return out;
}

QByteArray TBiff8Workbook::sheet() const
{
    QByteArray out;
    putRecord(out, RecBOF, bof(kBofWorksheet));
    QByteArray dim;
    const bool empty = FFirstRow < 0;
    put32(dim, empty ? 0 : static_cast<quint32>(FFirstRow));
    put32(dim, empty ? 0 : static_cast<quint32>(FLastRow + 1));
    put16(dim, empty ? 0 : static_cast<quint16>(FFirstCol));
    put16(dim, empty ? 0 : static_cast<quint16>(FLastCol + 1));
    put16(dim, 0);
    putRecord(out, RecDimensions, dim);
    out.append(FCells);
    putRecord(out, RecWindow2, window2());
    putRecord(out, RecEOF, QByteArray());
    return out;
}

QByteArray TBiff8Workbook::Stream(const QString& sheetName) const
{
    qsizetype boundSheetPos = 0;
    QByteArray stream = globals(sheetName, boundSheetPos);
    patch32(stream, boundSheetPos, static_cast<quint32>(stream.size()));
    stream.append(sheet());
    return stream;
}
