#pragma once
// The last stage of the main pass: rows. Under a table header the rows
// follow its columns; without one the stage looks for a header row first and
// otherwise takes every line that begins with a date as a table of its own,
// with a header made from the row itself. A listing that repeats the full
// account listing is skipped.

#include "pdfparser/elements/page.h"
#include "pdfparser/elements/textline.h"
#include "pdfparser/walk/statementparser_walk.h"
#include "pdfparser/walk/walkstate.h"

#include <memory>

class TRowStage {
public:
    explicit TRowStage(TWalkState& walk) : FWalk(walk) {}

    // The step of the main pass for the element at `i`: Resume with `i` at
    // the element after the row or header read, Next when there was none.
    TFlow Run(TPage& page, int& i);

private:
    TFlow RowsUnderHeader(TPage& page, int& i);
    void AddRowUnderHeader(std::unique_ptr<TLine> row);
    TFlow RowsWithoutHeader(TPage& page, int& i);
    void PrepareHeaderCandidate(TPage& page, int i);
    TFlow SearchHeader(TPage& page, int& i);
    bool StartsHeaderlessRow(const TPage& page, int i);
    void AddHeaderlessRow(std::unique_ptr<TLine> row);

    TWalkState& FWalk;
};
