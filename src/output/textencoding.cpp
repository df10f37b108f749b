#include "output/textencoding.h"

#include <iconv.h>

#include <cerrno>

namespace {

// The code page's default character for what it cannot represent.
constexpr char kReplacement = '?';
constexpr const char* kAnsiCodePage = "WINDOWS-1252";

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

// UTF-8 to Windows-1252, one "?" for every character the code page lacks.
// Windows-1252 never needs more bytes than UTF-8, so the output buffer is
// as large as the input.
bool toAnsi(const QByteArray& utf8, QByteArray& out)
{
    out = QByteArray(utf8.size(), Qt::Uninitialized);
    iconv_t cd = iconv_open(kAnsiCodePage, "UTF-8");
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
        *dst++ = kReplacement;
        --outLeft;
    }
    iconv_close(cd);
    out.truncate(dst - out.data());
    return ok;
}

} // namespace

bool EncodeText(const QString& text, TTextEncoding encoding, QByteArray& bytes)
{
    if (encoding == TTextEncoding::Utf8) {
        bytes = text.toUtf8();
        return true;
    }
    return toAnsi(text.toUtf8(), bytes);
}
