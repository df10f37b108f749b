// The window's options and what changing them does to the rows.

#include "app/converterworkflow.h"

#include "model/parsedtransaction.h"
#include "pdfparser/extraction/pdflibraries.h"
#include "recognition/clock.h"
#include "recognition/datehelper.h"
#include "recognition/regional.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace {

// The year box reaches this far beyond the current year.
constexpr int kYearsAhead = 100;
// The year box's lowest year.
constexpr int kFirstYear = 1900;

// `day` (a day count, possibly with a time part) moved to `year`, keeping
// month, day and time; 29 February of a common year becomes 28 February.
double MoveToYear(double day, int year)
{
    const QDate d = TDateHelper::ToQDate(day);
    if (!d.isValid())
        return day;
    const int dayOfMonth = std::min(d.day(), QDate(year, d.month(), 1).daysInMonth());
    const double time = day - std::floor(day);
    return TDateHelper::DayCount(QDate(year, d.month(), dayOfMonth)) + time;
}

} // namespace

const QStringList& TConverterWorkflow::InputDateFormats()
{
    static const QStringList list { QStringLiteral("M/D/Y"), QStringLiteral("D/M/Y"),
        QStringLiteral("Y/M/D") };
    return list;
}

const QStringList& TConverterWorkflow::ShowDateFormats()
{
    static const QStringList list { QStringLiteral("MM/DD/YYYY"), QStringLiteral("DD/MM/YYYY"),
        QStringLiteral("YYYY-MM-DD"), QStringLiteral("DD.MM.YYYY") };
    return list;
}

const QStringList& TConverterWorkflow::OutputDateFormats()
{
    static const QStringList list { QStringLiteral("YYYY-MM-DD"), QStringLiteral("MM/DD/YYYY"),
        QStringLiteral("DD/MM/YYYY") };
    return list;
}

QStringList TConverterWorkflow::PDFLibraries()
{
    QStringList list;
    FillPDFLibraries(list);
    return list;
}

QStringList TConverterWorkflow::TargetNames() const
{
    return FOutput->TargetNames();
}

int TConverterWorkflow::MinYear()
{
    return kFirstYear;
}

int TConverterWorkflow::MaxYear()
{
    return Today().year() + kYearsAhead;
}

bool TConverterWorkflow::SetInputDateFormat(const QString& format)
{
    if (FBusy)
        return false;
    if (format == FOptions.inputDateFormat)
        return true;
    return Cancellable([this, &format] {
        FOptions.inputDateFormat = format;
        return Reparse();
    });
}

bool TConverterWorkflow::SetPDFLibrary(int index)
{
    if (FBusy)
        return false;
    if (index == FOptions.pdfLibrary)
        return true;
    return Cancellable([this, index] {
        FOptions.pdfLibrary = index;
        return Reparse();
    });
}

bool TConverterWorkflow::SetOcrMode(TOcrMode mode)
{
    if (FBusy)
        return false;
    if (mode == FOptions.ocr.Mode)
        return true;
    FOptions.ocr.Mode = mode;
    return Reparse();
}

bool TConverterWorkflow::SetYear(int year)
{
    if (FBusy)
        return false;
    const TYearState before = YearState();
    FOptions.year = std::clamp(year, MinYear(), MaxYear());
    if (!FTransactions.empty())
        FYearSet = true;
    AdjustYear(FOptions.year);
    if (!FTransactions.empty()) {
        const TYearState after = YearState();
        FHistory.Push({ [this, before] { ApplyYearState(before); }, [this, after] { ApplyYearState(after); } });
    }
    return true;
}

void MoveTransactionToYear(TParsedTransaction& t, int year)
{
    if (t.Date() > 0)
        t.SetDate(MoveToYear(t.Date(), year));
}

// The rows stay as the user left them (ticks, signs, order): only their
// dates and cells change.
void TConverterWorkflow::AdjustYear(int newyear)
{
    for (const auto& t : FTransactions)
        MoveTransactionToYear(*t, newyear);
    // Descriptions are read with the year as the rows now have it.
    TDateHelper::SetCurrentYear(DescriptionContext(), FOptions.year);
    TDateHelper::SetStatementYear(DescriptionContext(), newyear);
    RepopulateItems();
    RecheckBalances();
}

void TConverterWorkflow::SetShowDates(const QString& format)
{
    FOptions.showDates = format;
    FOutput->SetViewDateFormat(TDateHelper::NormalizeDateFormat(format));
    RepopulateItems();
}

void TConverterWorkflow::SetCSVTarget(TCSVTarget target)
{
    FOptions.csvTarget = target;
    const QString format
        = OutputDateFormatForTarget(target, FOptions.outputDateFormat, Regional().shortDateFormat);
    if (format != FOptions.outputDateFormat) {
        FOptions.outputDateFormat = format;
        if (FListener)
            FListener->OptionsChanged();
    }
}

void TConverterWorkflow::SetSwitchPayeeMemo(bool on)
{
    FOptions.names.switchPayeeAndMemo = on;
    if (!FTransactions.empty() && !FBusy)
        UpdateTransactionsView();
}

void TConverterWorkflow::SetDuplicatePayeeMemo(bool on)
{
    FOptions.names.duplicateNameAsMemo = on;
    if (!FTransactions.empty() && !FBusy)
        UpdateTransactionsView();
}
