#pragma once
// The text of one of Poppler's words as a QString, the same string
// poppler-cpp's word list delivers (which the extractor's results were
// settled on): Poppler hands each word over as UTF-8 made from its code
// points and poppler-cpp turns that into UTF-16 with iconv, which ends the
// text at a code point 0 and at one it cannot convert (a surrogate, one
// beyond U+10FFFF), and may read a byte order mark.
//
// Most words hold only code points that the round trip keeps as they are;
// those are written into the QString directly. Any other word takes the
// round trip itself.

#include <QString>

#include <span>

// The word of `chars` (Poppler's code points, one per character).
QString PopplerWordText(std::span<const unsigned int> chars);

// The same through the round trip always: UTF-8 as Poppler's text encoding
// writes it, then poppler-cpp's conversion.
QString PopplerWordTextThroughUtf8(std::span<const unsigned int> chars);

// Does `c` come through the round trip as itself?
bool IsPlainCodePoint(unsigned int c);
