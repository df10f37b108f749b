#pragma once
// A date followed by a stray mark. A dot of a dotted leader, a speck of the
// scan or the tail of a rule sits right after a date of a date column
// ("12/31." for "12/31"): the cell is no date and its row is lost. A date
// written with slashes or dashes never ends in a point, comma or colon, so
// such a mark after one is dropped. Dates written with points ("19.01.")
// keep theirs.

#include "pdfparser/ocr/ocrword.h"

#include <vector>

// Drops the stray mark after the slashed or dashed dates of `words`;
// returns the number of dates mended.
int DropMarksAfterDates(std::vector<TOcrWord>& words);
