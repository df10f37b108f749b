// Entries for the text recognisers. Inputs that need more than a text carry
// their options in the first byte; the rest is the text, read as UTF-8.
#include "fuzzentries.h"

#include "model/descriptioncleanup.h"
#include "recognition/amounthelper.h"
#include "recognition/datehelper.h"
#include "recognition/matchhelper.h"
#include "recognition/clock.h"
#include "recognition/regional.h"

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

// Each input is read in a fresh context, so a crash never depends on the
// inputs before it.
TRecognitionContext FreshContext(unsigned options)
{
    TRecognitionContext ctx(Regional(), Today());
    static const char* const kFormats[] = {"m/d/y", "d/m/y", "y/m/d"};
    TDateHelper::SetPreferredDateFormat(ctx, QString::fromLatin1(kFormats[options % 3]));
    TDateHelper::ConsiderDotAsSeparator(ctx, (options & 4) != 0);
    TDateHelper::DateDotSeparatorConfirmed(ctx, (options & 8) != 0);
    return ctx;
}

} // namespace

int FuzzAmount(const std::uint8_t* data, std::size_t size)
{
    const QString s = Text(data, size);
    const TRecognitionContext ctx(Regional(), Today());
    double value = 0;
    TryParseAmount(ctx, s, value, true);
    TryParseAmount(ctx, s, value, false);
    IsAmount(ctx, s);
    AmountValue(ctx, s);
    NormalizeAmountText(s);
    return 0;
}

int FuzzDate(const std::uint8_t* data, std::size_t size)
{
    const TOptionsAndText in = Split(data, size);
    TRecognitionContext ctx = FreshContext(in.options);
    // Years around the edges the converter has to cope with: none, a
    // two-digit one, an ordinary one and the far end of QDate's range.
    static const int kYears[] = {0, -1, 26, 2026, 1, 9999, 99999};
    const int year = kYears[(in.options >> 4) % 7];
    double day = 0;
    TDateHelper::ConvertDate(ctx, in.text, day, year);
    TDateHelper::ConvertDate(ctx, in.text, day, QStringLiteral("d/m/y"), year);
    TDateHelper::ConvertDate(ctx, in.text, day, in.text.left(8), year);
    TDateHelper::IsDate(ctx, in.text);
    TDateHelper::ToQDate(day);
    TDateHelper::NormalizeDateFormat(in.text);
    TDateHelper::GetDateFormatIndex(ctx, in.text);
    return 0;
}

int FuzzDateSearch(const std::uint8_t* data, std::size_t size)
{
    const TOptionsAndText in = Split(data, size);
    TRecognitionContext ctx = FreshContext(in.options);
    double d1 = 0;
    double d2 = 0;
    TDateHelper::FindDate(ctx, in.text, d1);
    TDateHelper::FindDateRange(ctx, in.text, d1, d2);
    QString t1;
    QString t2;
    TDateHelper::TwoDatesTogether(ctx, in.text, t1, t2);
    TDateHelper::MonthToEnglish(in.text);
    TDateHelper::LocateMonth(ctx, in.text);
    TDateHelper::HasMonth(ctx, in.text);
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
    // Date removal inside the clean-up reads the context's learnt state.
    TRecognitionContext ctx = FreshContext(in.options);
    ExtractPayee(ctx, in.text);
    StripPaymentPrefixes(ctx, in.text);
    ExtractCheckNumber(in.text);
    CleanCheckNumber(in.text);
    return 0;
}
