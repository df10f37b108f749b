#include "output/textencoding.h"

#include <QStringView>

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// The text in UTF-8, converted a piece at a time: QString::toUtf8 sets
// aside three bytes a character and keeps them, which for the file of a
// long statement is twice the file's size more than it needs. A piece never
// ends between the two halves of a surrogate pair, so the bytes are those
// of converting the whole text at once.
QByteArray Utf8Of(const QString& text)
{
    constexpr qsizetype kPiece = qsizetype(1) << 16;
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        qsizetype n = std::min(kPiece, text.size() - at);
        if (at + n < text.size() && text.at(at + n - 1).isHighSurrogate())
            ++n;
        out += QStringView(text).sliced(at, n).toUtf8();
        at += n;
    }
    return out;
}

// UTF-8 to the single-byte `codePage`; counts the characters it lacks in
// `missing` (each skipped). A single-byte code page never needs more bytes
// than UTF-8, so the output buffer is as large as the input.
bool toCodePage(const QByteArray& utf8, const QByteArray& codePage, QByteArray& out, int& missing)
{
    missing = 0;
    out = QByteArray(utf8.size(), Qt::Uninitialized);
    iconv_t cd = iconv_open(codePage.constData(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = static_cast<size_t>(utf8.size());
    char* dst = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<size_t>(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL) {
            ok = false; // E2BIG cannot happen (see above)
            break;
        }
        const size_t skip = qMin(utf8SequenceLength(static_cast<unsigned char>(*in)), inLeft);
        in += skip;
        inLeft -= skip;
        ++missing;
    }
    iconv_close(cd);
    out.truncate(dst - out.data());
    return ok;
}

} // namespace

QByteArray LegacyCodePage(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Russian:
    case QLocale::Ukrainian:
    case QLocale::Belarusian:
    case QLocale::Bulgarian:
    case QLocale::Macedonian:
        return "WINDOWS-1251";
    case QLocale::Serbian:
        return locale.script() == QLocale::LatinScript ? "WINDOWS-1250" : "WINDOWS-1251";
    case QLocale::Polish:
    case QLocale::Czech:
    case QLocale::Slovak:
    case QLocale::Hungarian:
    case QLocale::Slovenian:
    case QLocale::Croatian:
    case QLocale::Romanian:
    case QLocale::Albanian:
    case QLocale::Bosnian:
        return "WINDOWS-1250";
    case QLocale::Greek:
        return "WINDOWS-1253";
    case QLocale::Turkish:
    case QLocale::Azerbaijani:
        return "WINDOWS-1254";
    case QLocale::Hebrew:
        return "WINDOWS-1255";
    case QLocale::Arabic:
    case QLocale::Persian:
    case QLocale::Urdu:
        return "WINDOWS-1256";
    case QLocale::Lithuanian:
    case QLocale::Latvian:
    case QLocale::Estonian:
        return "WINDOWS-1257";
    case QLocale::Vietnamese:
        return "WINDOWS-1258";
    case QLocale::Thai:
        return "WINDOWS-874";
    default:
        return "WINDOWS-1252";
    }
}

namespace {

// The UTF-8 `utf8` in `encoding`, as EncodeText describes.
bool EncodeUtf8(const QByteArray& utf8, TTextEncoding encoding, QByteArray& bytes, TEncodingOutcome* outcome,
    const QByteArray& codePage)
{
    if (encoding == TTextEncoding::Utf8) {
        bytes = utf8;
        return true;
    }
    TEncodingOutcome done;
    done.codePage = codePage.isEmpty() ? LegacyCodePage(QLocale::system()) : codePage;
    if (!toCodePage(utf8, done.codePage, bytes, done.unwritable))
        return false;
    if (done.unwritable > 0) {
        bytes = QByteArray(kUtf8Bom) + utf8;
        done.wroteUtf8 = true;
    }
    if (outcome)
        *outcome = done;
    return true;
}

} // namespace

bool EncodeText(const QString& text, TTextEncoding encoding, QByteArray& bytes, TEncodingOutcome* outcome,
    const QByteArray& codePage)
{
    return EncodeUtf8(Utf8Of(text), encoding, bytes, outcome, codePage);
}

bool EncodeLines(const QStringList& lines, QStringView lineEnd, TTextEncoding encoding, QByteArray& bytes,
    TEncodingOutcome* outcome, const QByteArray& codePage)
{
    const QByteArray end = lineEnd.toUtf8();
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + end.size();
    QByteArray utf8;
    utf8.reserve(size);
    for (const QString& line : lines) {
        utf8 += line.toUtf8();
        utf8 += end;
    }
    return EncodeUtf8(utf8, encoding, bytes, outcome, codePage);
}

bool EncodeInCodePage(const QString& text, const QByteArray& codePage, QByteArray& bytes)
{
    const QByteArray utf8 = text.toUtf8();
    // Transliteration may spell one character with several ("EUR", "..."),
    // so the buffer grows while iconv asks for more.
    iconv_t cd = iconv_open((codePage + "//TRANSLIT").constData(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    QByteArray out(utf8.size() * 2 + 16, Qt::Uninitialized);
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = static_cast<size_t>(utf8.size());
    size_t used = 0;
    bool ok = true;
    while (inLeft > 0) {
        char* dst = out.data() + used;
        size_t outLeft = static_cast<size_t>(out.size()) - used;
        const size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
        used = static_cast<size_t>(dst - out.data());
        if (r != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
        } else if (errno == EILSEQ || errno == EINVAL) {
            const size_t skip = qMin(utf8SequenceLength(static_cast<unsigned char>(*in)), inLeft);
            in += skip;
            inLeft -= skip;
            if (used >= static_cast<size_t>(out.size()))
                out.resize(out.size() * 2);
            out[static_cast<qsizetype>(used++)] = '?';
        } else {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    out.truncate(static_cast<qsizetype>(used));
    bytes = out;
    return ok;
}
