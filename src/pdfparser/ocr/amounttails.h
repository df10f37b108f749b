#pragma once
// Amounts whose whole part Tesseract read as letters ("ad.99" for
// "11.99"). Such a word is no amount, so the second look at unsure amounts
// (amountreread.h) passed it by and its row had no amount. A word read
// unsurely that ends as an amount ends (a decimal mark and two digits) but
// holds letters before the mark is read again on its own, restricted to
// digits and money marks; an amount read so replaces it and stays doubtful
// unless read surely.

#include "pdfparser/engines/pagepixels.h"
#include "pdfparser/ocr/amountreread.h"
#include "pdfparser/ocr/ocrword.h"
#include "pdfparser/ocr/tesseractreader.h"

#include <QString>

#include <vector>

// Letters before a decimal mark and two digits: "ad.99", "Di.89", "l1,50".
bool LooksLikeAmountTail(const QString& text);

// Reads the unsure amount tails of `words` again (below kRereadConfidence)
// and keeps a reading that is an amount; returns the number replaced.
// Appends those that stay doubtful to `doubtful` with page number `page`.
int RereadAmountTails(TTesseractReader& reader, const TGreyImage& image, std::vector<TOcrWord>& words, int page,
    std::vector<TDoubtfulAmount>& doubtful);
