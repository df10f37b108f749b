#pragma once
// The process-wide format state behind TParsedTransactionView: the view and
// output format texts, the current ones, and the separators that go with
// them. Internal to the output layer.

#include "output/numberformat.h"
#include "output/parsedtransactionview.h"

namespace ViewFormatState {

TViewFormats& View();
TViewFormats& Output();
TViewFormats& Current();
bool& CurrentIsOutput();

// Separators of written files: "." decimal point, "," grouping.
TNumberSeparators OutputSeparators();
// The separators that go with the current formats: the output ones, or the
// regional ones as they are now.
TNumberSeparators CurrentSeparators();
// The regional date separator, for an unquoted "/" in a date pattern.
QString DateSeparator();

} // namespace ViewFormatState

// Keeps the current formats of the grid across a conversion: the writers ask
// for output formats, and the grid's cells keep showing view formats after.
class TCurrentFormatsGuard {
public:
    TCurrentFormatsGuard()
        : FSaved(ViewFormatState::Current())
        , FSavedIsOutput(ViewFormatState::CurrentIsOutput())
    {
    }
    ~TCurrentFormatsGuard()
    {
        ViewFormatState::Current() = FSaved;
        ViewFormatState::CurrentIsOutput() = FSavedIsOutput;
    }
    TCurrentFormatsGuard(const TCurrentFormatsGuard&) = delete;
    TCurrentFormatsGuard& operator=(const TCurrentFormatsGuard&) = delete;

private:
    TViewFormats FSaved;
    bool FSavedIsOutput;
};
