// Cost of one recogniser call over the texts a statement page delivers.
//
// The parser asks every text element whether it is a date, an amount or a
// column title, so these calls run hundreds of thousands of times per
// statement. Each benchmark cycles through the same mix of texts; the time
// shown is per call.

#include "recognition/amounthelper.h"
#include "recognition/clock.h"
#include "recognition/datehelper.h"
#include "recognition/matchhelper.h"
#include "recognition/regional.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Column titles, descriptions, dates, amounts and page furniture in roughly
// the mix of a US bank statement, with a few European notations.
const std::vector<QString>& StatementTexts()
{
    static const std::vector<QString> texts = {
        // Column titles.
        u"Date"_s,
        u"Description"_s,
        u"Amount"_s,
        u"Balance"_s,
        u"Withdrawals"_s,
        u"Deposits"_s,
        u"Check No."_s,
        u"Posting Date"_s,
        u"Transaction Date (MM/DD)"_s,
        u"Date de l'opération"_s,
        u"Buchungsdatum"_s,
        // Descriptions.
        u"POS PURCHASE WALMART #1234 ANYTOWN"_s,
        u"ACH DEBIT NETFLIX.COM 866-579-7172 CA"_s,
        u"ONLINE TRANSFER TO SAVINGS XXXXXX1234"_s,
        u"CHECK 1045"_s,
        u"ATM WITHDRAWAL 123 MAIN ST"_s,
        u"DIRECT DEPOSIT ACME CORP PAYROLL"_s,
        u"VISA PURCHASE STARBUCKS STORE 0456 SEATTLE WA"_s,
        u"Monthly Service Fee"_s,
        u"Payment schedule"_s,
        // Dates.
        u"01/15/2024"_s,
        u"15.01.2024"_s,
        u"2024-01-15"_s,
        u"15 Jan 2024"_s,
        u"JAN 15"_s,
        u"15 janvier 2024"_s,
        u"Thu Jan 15 2024 10:30:00 EST"_s,
        u"20240115"_s,
        u"12/31"_s,
        u"Dec 31, 2023"_s,
        // Amounts.
        u"1,234.56"_s,
        u"(45.00)"_s,
        u"12.50 CR"_s,
        u"45.00-"_s,
        u"$2,500.00"_s,
        u"1.234,56"_s,
        u"-89.99"_s,
        u"0.00"_s,
        u"12,345.67"_s,
        // Page furniture.
        u"Balance"_s,
        u"Page 1 of 3"_s,
        u"Statement Period 01/01/2024 to 01/31/2024"_s,
        u"Account Number: XXXX1234"_s,
        u"Beginning Balance"_s,
        u"Continued on next page"_s,
    };
    return texts;
}

// The regional settings, the clock and the date recogniser's state the
// date benchmarks start from; restored afterwards.
class DateState {
public:
    DateState()
        : FSaved(Regional())
    {
        SetRegional(TRegionalSettings::english());
        SetClock(std::make_shared<TFixedClock>(QDate(2026, 12, 14)));
    }
    ~DateState()
    {
        SetRegional(FSaved);
        SetClock(nullptr);
    }

private:
    TRegionalSettings FSaved;
};

// Runs `call` once per iteration on the next text of the mix.
template <typename Call> void OverTexts(benchmark::State& state, Call call)
{
    const std::vector<QString>& texts = StatementTexts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(texts[i]));
        if (++i == texts.size())
            i = 0;
    }
}

void BM_MatchAllHeadersContains(benchmark::State& state)
{
    const TKeywordList& all = Keywords::AllHeaders();
    OverTexts(state, [&](const QString& t) { return TMatchHelper::Match(t, all, false, false); });
}
BENCHMARK(BM_MatchAllHeadersContains);

void BM_MatchAllHeadersStartsWith(benchmark::State& state)
{
    const TKeywordList& all = Keywords::AllHeaders();
    OverTexts(state, [&](const QString& t) { return TMatchHelper::Match(t, all, false, true); });
}
BENCHMARK(BM_MatchAllHeadersStartsWith);

void BM_MatchAllHeadersExact(benchmark::State& state)
{
    const TKeywordList& all = Keywords::AllHeaders();
    OverTexts(state, [&](const QString& t) { return TMatchHelper::Match(t, all, true, false); });
}
BENCHMARK(BM_MatchAllHeadersExact);

void BM_ConvertDate(benchmark::State& state)
{
    const DateState dates;
    TRecognitionContext ctx(Regional(), Today());
    OverTexts(state, [&ctx](const QString& t) {
        double d = 0;
        TDateHelper::ConvertDate(ctx, t, d, 0);
        return d;
    });
}
BENCHMARK(BM_ConvertDate);

void BM_TryParseAmountStrict(benchmark::State& state)
{
    const TRecognitionContext ctx(TRegionalSettings::english(), QDate(2026, 12, 14));
    OverTexts(state, [&ctx](const QString& t) {
        double v = 0;
        TryParseAmount(ctx, t, v, true);
        return v;
    });
}
BENCHMARK(BM_TryParseAmountStrict);

void BM_TryParseAmountLenient(benchmark::State& state)
{
    const TRecognitionContext ctx(TRegionalSettings::english(), QDate(2026, 12, 14));
    OverTexts(state, [&ctx](const QString& t) {
        double v = 0;
        TryParseAmount(ctx, t, v, false);
        return v;
    });
}
BENCHMARK(BM_TryParseAmountLenient);

// A list built once and reused, as the parser does, against the same list
// text split and normalised again on every call. The gap between the two is
// the work a prebuilt TKeywordList saves per call.
void BM_MatchPrebuiltList(benchmark::State& state)
{
    const TKeywordList& list = Keywords::DateHeaders();
    OverTexts(state, [&](const QString& t) { return TMatchHelper::Match(t, list, false, false); });
}
BENCHMARK(BM_MatchPrebuiltList);

void BM_MatchListBuiltPerCall(benchmark::State& state)
{
    const QString listText = Keywords::DateHeaders().text();
    OverTexts(state,
        [&](const QString& t) { return TMatchHelper::Match(t, TKeywordList(listText), false, false); });
}
BENCHMARK(BM_MatchListBuiltPerCall);

// The same for the largest list: what every AllHeaders call above would cost
// if the list were split again each time.
void BM_MatchAllHeadersBuiltPerCall(benchmark::State& state)
{
    const QString listText = Keywords::AllHeaders().text();
    OverTexts(state,
        [&](const QString& t) { return TMatchHelper::Match(t, TKeywordList(listText), false, false); });
}
BENCHMARK(BM_MatchAllHeadersBuiltPerCall);

} // namespace
