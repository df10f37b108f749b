#include "fuzzentries.h"

#include "recognition/clock.h"
#include "recognition/datehelper.h"
#include "recognition/regional.h"
#include "services/log/applog.h"

#include <QDate>

#include <cstring>
#include <memory>

namespace {

// Log lines are not part of what is checked; keeping them would grow the
// process over millions of inputs.
class TDiscardLogSink : public TLogSink {
public:
    void Append(const QString&) override { }
};

const TFuzzEntry kEntries[] = {
    { "amount", FuzzAmount },
    { "date", FuzzDate },
    { "datesearch", FuzzDateSearch },
    { "match", FuzzMatch },
    { "payee", FuzzPayee },
    { "languagefile", FuzzLanguageFile },
    { "settingsfile", FuzzSettingsFile },
    { "versionfile", FuzzVersionFile },
    { "pdf_mupdf", FuzzPdfMuPdf },
    { "pdf_poppler", FuzzPdfPoppler },
    { "pdf_index", FuzzPdfIndex },
};

} // namespace

void FuzzInitialize()
{
    SetRegional(TRegionalSettings::english());
    // A fixed day keeps a replayed input on the same path every run.
    SetClock(std::make_shared<TFixedClock>(QDate(2026, 12, 14)));
    SetLogSink(std::make_shared<TDiscardLogSink>());
}

const TFuzzEntry* FindFuzzEntry(const char* name)
{
    for (const TFuzzEntry& e : kEntries) {
        if (std::strcmp(e.name, name) == 0)
            return &e;
    }
    return nullptr;
}
