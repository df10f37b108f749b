#include "pdfparser/engines/poppler/popplerwordtext.h"

#include <GlobalParams.h>
#include <UnicodeMap.h>
#include <poppler-global.h>

#include <string>

bool IsPlainCodePoint(unsigned int c)
{
    // Left to the round trip: 0 (the end of a C string), surrogates (no
    // UTF-8 for them), the byte order mark and the noncharacters (iconv may
    // read or refuse them) and anything past U+10FFFF.
    if (c == 0 || c > 0x10FFFF)
        return false;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    if (c == 0xFEFF || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE)
        return false;
    return true;
}

QString PopplerWordText(std::span<const unsigned int> chars)
{
    qsizetype units = 0;
    for (const unsigned int c : chars) {
        if (!IsPlainCodePoint(c))
            return PopplerWordTextThroughUtf8(chars);
        units += c > 0xFFFF ? 2 : 1;
    }
    QString text(units, Qt::Uninitialized);
    QChar* out = text.data();
    for (const unsigned int c : chars) {
        if (c > 0xFFFF) {
            *out++ = QChar(QChar::highSurrogate(c));
            *out++ = QChar(QChar::lowSurrogate(c));
        } else {
            *out++ = QChar(char16_t(c));
        }
    }
    return text;
}

QString PopplerWordTextThroughUtf8(std::span<const unsigned int> chars)
{
    // As TextWord::getText writes a word: each code point through the text
    // encoding's map (UTF-8 unless configured otherwise).
    std::string utf8;
    if (const UnicodeMap* map = globalParams ? globalParams->getTextEncoding() : nullptr) {
        char buffer[8];
        for (const unsigned int c : chars)
            utf8.append(buffer, size_t(map->mapUnicode(c, buffer, int(sizeof(buffer)))));
    }
    const poppler::ustring wide = poppler::ustring::from_utf8(utf8.c_str());
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(wide.data()), qsizetype(wide.size()));
}
