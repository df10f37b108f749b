#pragma once
// A misread amount is no garbage but a silent digit swap (5 read as 9, 3 as
// 0) with a confidence a little below the words around it. So an amount
// read with less than kRereadConfidence is read once more on its own, cut
// out of the page as a single line restricted to digits and money marks,
// which mends most of them; what stays below the threshold is doubtful and
// reported, so that the user checks it against the statement (and the
// balance check tells whether the result holds).

#include "pdfparser/engines/pagepixels.h"
#include "pdfparser/ocr/ocrword.h"
#include "pdfparser/ocr/tesseractreader.h"

#include <QString>

#include <vector>

// Measured on simulated scans: below about 90 lay 10 of 12 wrong amounts,
// and few right ones.
inline constexpr double kRereadConfidence = 90;
// A sure word may still hold one unsure digit (a 3 that may be an 8): an
// amount one of whose digits was read with less than this is read again
// too, and stays doubtful unless the second reading gives the same digits.
inline constexpr double kDoubtfulDigitConfidence = 75;

// An amount as statements print them: digits with thousands and decimal
// marks, a sign, brackets, a currency mark or a CR/DR mark; at least one
// digit, and a decimal part of two digits.
bool LooksLikeAmount(const QString& text);

// A doubtful amount, for the user.
struct TDoubtfulAmount {
    int Page = 0;
    QString Text;
    double Confidence = 0;
};

// The part of `image` under `word`, with a margin of half its height.
TGreyImage CutOut(const TGreyImage& image, const TOcrWord& word);

// The digits of `text`, in order: what two readings of one amount must
// agree on.
QString AmountDigits(const QString& text);

// Whether an amount read as `first` (with its word and lowest digit
// confidence) and read again as `again` (empty: no amount) stays doubtful:
// its word is still unsure, or a digit was unsure and the second reading
// does not give the same digits, or the two readings give other digits.
bool StaysDoubtful(const TOcrWord& first, const QString& again, double finalConfidence);

// Re-reads the unsure amounts of `words` (those LooksLikeAmount accepts,
// below kRereadConfidence or with a digit below kDoubtfulDigitConfidence)
// and keeps the second reading when it is an amount read with more
// confidence. Appends those StaysDoubtful holds to `doubtful` with page
// number `page`.
void RereadAmounts(TTesseractReader& reader, const TGreyImage& image, std::vector<TOcrWord>& words, int page,
    std::vector<TDoubtfulAmount>& doubtful);
