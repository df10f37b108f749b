// The check of a PDF file's cross-reference index.

#include "pdfparser/engines/pdffilecheck.h"

#include <QByteArrayView>
#include <QFile>

#include <cstring>
#include <optional>

namespace {

// Object and generation numbers and offsets have at most this many digits
// in any file a reader accepts (offsets fit in ten digits, 15 leaves room
// for leading zeros and stays far below the range of qint64).
constexpr qsizetype kMaxDigits = 15;

bool IsBlank(char c)
{
    // PDF's white-space characters.
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

qsizetype SkipBlanks(QByteArrayView d, qsizetype i)
{
    while (i < d.size() && IsBlank(d[i]))
        ++i;
    return i;
}

// The decimal number at `i` (blanks before it skipped); `i` moves past it.
std::optional<qint64> ReadNumber(QByteArrayView d, qsizetype& i)
{
    i = SkipBlanks(d, i);
    qint64 value = 0;
    qsizetype digits = 0;
    while (i < d.size() && d[i] >= '0' && d[i] <= '9' && digits < kMaxDigits) {
        value = value * 10 + (d[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || (i < d.size() && d[i] >= '0' && d[i] <= '9'))
        return std::nullopt;
    return value;
}

// Where the last `word` in `d` starts; -1 when there is none. Not
// QByteArrayView::lastIndexOf: Qt 6.4's reads before the data when the data
// are shorter than the word, which crashes on a mapped file of a few bytes.
qsizetype LastIndexOf(QByteArrayView d, QByteArrayView word)
{
    for (qsizetype i = d.size() - word.size(); i >= 0; --i) {
        if (d[i] == word[0] && std::memcmp(d.data() + i, word.data(), size_t(word.size())) == 0)
            return i;
    }
    return -1;
}

bool HasWordAt(QByteArrayView d, qsizetype i, QByteArrayView word)
{
    return i >= 0 && i <= d.size() && d.sliced(i).startsWith(word);
}

// "N G obj" at `offset` (blanks before it allowed); with `number`, N must
// be that number.
bool IsObjectAt(QByteArrayView d, qint64 offset, std::optional<qint64> number)
{
    if (offset < 0 || offset >= d.size())
        return false;
    qsizetype i = qsizetype(offset);
    const std::optional<qint64> n = ReadNumber(d, i);
    if (!n || (number && *n != *number) || i >= d.size() || !IsBlank(d[i]))
        return false;
    if (!ReadNumber(d, i))
        return false;
    return HasWordAt(d, SkipBlanks(d, i), "obj");
}

// A classic table from just after "xref" up to "trailer": sections of
// "first count" followed by `count` entries "offset generation n|f". Every
// entry in use must point at its object.
bool IsSoundTable(QByteArrayView d, qsizetype i)
{
    for (;;) {
        i = SkipBlanks(d, i);
        if (HasWordAt(d, i, "trailer"))
            return true;
        const std::optional<qint64> first = ReadNumber(d, i);
        const std::optional<qint64> count = ReadNumber(d, i);
        if (!first || !count)
            return false;
        for (qint64 k = 0; k < *count; ++k) {
            const std::optional<qint64> offset = ReadNumber(d, i);
            if (!offset || !ReadNumber(d, i))
                return false;
            i = SkipBlanks(d, i);
            if (i >= d.size() || (d[i] != 'n' && d[i] != 'f'))
                return false;
            if (d[i] == 'n' && !IsObjectAt(d, *offset, *first + k))
                return false;
            ++i;
        }
    }
}

} // namespace

TPdfFileState CheckPdfBytes(QByteArrayView d)
{
    const qsizetype start = LastIndexOf(d, "startxref");
    if (start < 0)
        return TPdfFileState::NoEnd;
    qsizetype i = start + 9;
    const std::optional<qint64> offset = ReadNumber(d, i);
    if (!offset || *offset >= d.size())
        return TPdfFileState::BrokenIndex;
    const qsizetype table = SkipBlanks(d, qsizetype(*offset));
    if (HasWordAt(d, table, "xref"))
        return IsSoundTable(d, table + 4) ? TPdfFileState::Sound : TPdfFileState::BrokenIndex;
    // A cross-reference stream: its entries are compressed; that it is an
    // object where startxref says is as far as a quick look goes.
    return IsObjectAt(d, *offset, std::nullopt) ? TPdfFileState::Sound : TPdfFileState::BrokenIndex;
}

TPdfFileState CheckPdfFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return TPdfFileState::Unreadable;
    const uchar* mapped = file.map(0, file.size());
    if (mapped != nullptr)
        return CheckPdfBytes(QByteArrayView(mapped, file.size()));
    // Some file systems cannot map; a statement fits in memory anyway.
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return TPdfFileState::Unreadable;
    return CheckPdfBytes(bytes);
}

QString PdfFileStateText(TPdfFileState state)
{
    switch (state) {
    case TPdfFileState::Sound:
        return {};
    case TPdfFileState::Unreadable:
        return QStringLiteral("it cannot be read");
    case TPdfFileState::NoEnd:
        return QStringLiteral("its end is missing");
    case TPdfFileState::BrokenIndex:
        return QStringLiteral("its cross-reference table is broken");
    }
    return {};
}
