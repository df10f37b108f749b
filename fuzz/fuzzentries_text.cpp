// Entries for the text recognisers. Inputs that need more than a text carry
// their options in the first byte; the rest is the text, read as UTF-8.
#include "fuzzentries.h"

#include "model/descriptioncleanup.h"
#include "recognition/amounthelper.h"
#include "recognition/datehelper.h"
#include "recognition/matchhelper.h"

#include <QString>

namespace {

QString Text(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The first byte as option bits, the rest as text; no options when empty.
struct TOptionsAndText {
    unsigned options = 0;
    QString text;
};

TOptionsAndText Split(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    return {data[0], Text(data + 1, size - 1)};
}

// The recogniser's learnt state must not carry from one input to the next,
// or a crash would depend on the inputs before it.
void FreshDateState(unsigned options)
{
    TDateHelper::ResetState();
    static const char* const kFormats[] = {"m/d/y", "d/m/y", "y/m/d"};
    TDateHelper::SetPreferredDateFormat(QString::fromLatin1(kFormats[options % 3]));
    TDateHelper::ConsiderDotAsSeparator((options & 4) != 0);
    TDateHelper::DateDotSeparatorConfirmed((options & 8) != 0);
}

} // namespace

int FuzzAmount(const std::uint8_t* data, std::size_t size)
{
    const QString s = Text(data, size);
    double value = 0;
    TryParseAmount(s, value, true);
    TryParseAmount(s, value, false);
    IsAmount(s);
    AmountValue(s);
    NormalizeAmountText(s);
    return 0;
}

int FuzzDate(const std::uint8_t* data, std::size_t size)
{
    const TOptionsAndText in = Split(data, size);
    FreshDateState(in.options);
    // Years around the edges the converter has to cope with: none, a
    // two-digit one, an ordinary one and the far end of QDate's range.
    static const int kYears[] = {0, -1, 26, 2026, 1, 9999, 99999};
    const int year = kYears[(in.options >> 4) % 7];
    double day = 0;
    TDateHelper::ConvertDate(in.text, day, year);
    TDateHelper::ConvertDate(in.text, day, QStringLiteral("d/m/y"), year);
    TDateHelper::ConvertDate(in.text, day, in.text.left(8), year);
    TDateHelper::IsDate(in.text);
    TDateHelper::ToQDate(day);
    TDateHelper::NormalizeDateFormat(in.text);
    TDateHelper::GetDateFormatIndex(in.text);
    return 0;
}

int FuzzDateSearch(const std::uint8_t* data, std::size_t size)
{
    const TOptionsAndText in = Split(data, size);
    FreshDateState(in.options);
    double d1 = 0;
    double d2 = 0;
    TDateHelper::FindDate(in.text, d1);
    TDateHelper::FindDateRange(in.text, d1, d2);
    QString t1;
    QString t2;
    TDateHelper::TwoDatesTogether(in.text, t1, t2);
    TDateHelper::MonthToEnglish(in.text);
    TDateHelper::LocateMonth(in.text);
    TDateHelper::HasMonth(in.text);
    return 0;
}

// Input: option byte, then the keyword list text, a line feed, the value.
// The extra value is the value's first word.
int FuzzMatch(const std::uint8_t* data, std::size_t size)
{
    const TOptionsAndText in = Split(data, size);
    const qsizetype cut = in.text.indexOf(u'\n');
    const QString listText = cut < 0 ? in.text : in.text.left(cut);
    const QString value = cut < 0 ? QString() : in.text.mid(cut + 1);
    const TKeywordList list(listText);
    const bool exact = (in.options & 1) != 0;
    const bool startsWith = (in.options & 2) != 0;
    const QString extra = (in.options & 4) != 0 ? value.section(u' ', 0, 0) : QString();
    TMatchHelper::Match(value, list, exact, startsWith, extra);
    TMatchHelper::Match(value, Keywords::AllHeaders(), exact, startsWith);
    list.hasItemAtStartOf(value);
    list.hasItemInside(value);
    QStringList taken;
    TMatchHelper::MatchList(value.split(u'|'), list, exact, startsWith, extra, &taken, &Keywords::NotHeaderPhrases(),
        (in.options & 8) != 0, QString(), (in.options & 16) != 0);
    return 0;
}

int FuzzPayee(const std::uint8_t* data, std::size_t size)
{
    const TOptionsAndText in = Split(data, size);
    // Date removal inside the clean-up reads the date recogniser's state.
    FreshDateState(in.options);
    ExtractPayee(in.text);
    StripPaymentPrefixes(in.text);
    ExtractCheckNumber(in.text);
    CleanCheckNumber(in.text);
    return 0;
}
