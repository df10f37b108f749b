#pragma once
// Dates of a table's date column that Tesseract read as letters: "11-07"
// as "Li 07.", "11/12" as "1l-1l2". The look-alike repair (numericrepair.h)
// mends a word with one odd mark, not these. A page whose dates stand one
// under the other shows where its date column is; a word there that is no
// date is cut out and read again as one line of digits and date marks, and
// becomes the date when that reading is one. Words outside a date column
// are never read again, so descriptions keep their letters.

#include "pdfparser/engines/pagepixels.h"
#include "pdfparser/ocr/ocrword.h"
#include "pdfparser/ocr/tesseractreader.h"

#include <vector>

// A column needs this many dates whose left edges agree.
inline constexpr int kMinDatesInColumn = 3;

// The left and right edge of a column of dates (image pixels).
struct TDateColumn {
    int Left = 0;
    int Right = 0;
};

// The date columns of `words`: dates (LooksLikeDate) that start a line's
// words at one left edge, at least kMinDatesInColumn of them.
std::vector<TDateColumn> DateColumns(const std::vector<TOcrWord>& words);

// The words of one line that stand in `column` when none of them is a
// date: their indexes in `words`, empty otherwise.
std::vector<size_t> UndatedCell(const std::vector<TOcrWord>& words, const std::vector<size_t>& line,
    const TDateColumn& column);

// Reads the undated cells of every date column again; a cell read as a
// date becomes one word with that text and the cell's box. Returns how many
// cells became dates.
int RereadDates(TTesseractReader& reader, const TGreyImage& image, std::vector<TOcrWord>& words);
