#pragma once
// A minus blurred at a scan's resolution comes back from Tesseract as a
// quotation mark, an apostrophe, a tilde or an equals sign glued to the
// amount ("“96.15" for "-96.15"). Such a word is no amount, so the minus
// repair (minussign.h) never looks at it, and the row loses its sign. The
// mark is taken off, and the ink decides: the minus repair then finds the
// dash in the word's box where there is one, and a real quotation mark
// (ink at the top, no dash) leaves the amount unsigned. A mark read as a
// word of its own just before an amount goes as well.

#include "pdfparser/ocr/ocrword.h"

#include <vector>

// `text` without the marks a minus is misread as before it, when what is
// left is an amount (amountreread.h's LooksLikeAmount); `text` otherwise.
QString WithoutMarkBeforeAmount(const QString& text);

// Takes those marks off every word; returns how many changed.
int StripMarksBeforeAmounts(std::vector<TOcrWord>& words);
