#include "pdfparser/period/statementperiod.h"

#include "pdfparser/period/statementdate.h"
#include "recognition/datehelper.h"
#include "recognition/parallelparts.h"
#include "services/log/applog.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

// The head and the foot of a page: this share of its height at the top and
// at the bottom.
constexpr double kPageBandShare = 0.12;

// One printed line of a page: its elements in reading order and their text.
struct TPrintedLine {
    std::vector<const TTextElement*> elements;
    QString text;
    int top = 0;
    int bottom = 0;
};

// The printed lines of one page, made once for all the evidence searches.
struct TPrintedPage {
    std::vector<TPrintedLine> lines;
    int height = 0;
};
using TPrintedPages = std::vector<TPrintedPage>;

std::vector<TPrintedLine> LinesOf(const TPage& page)
{
    std::vector<TPrintedLine> lines;
    const TTextElement* previous = nullptr;
    for (const std::unique_ptr<TTextElement>& e : page.Texts) {
        if (previous == nullptr || !OnSameLine(*previous, *e)) {
            lines.emplace_back();
            lines.back().top = e->Top;
            lines.back().bottom = e->Bottom();
        } else {
            lines.back().text += u' ';
        }
        TPrintedLine& line = lines.back();
        line.elements.push_back(e.get());
        line.text += e->Value();
        line.top = std::min(line.top, e->Top);
        line.bottom = std::max(line.bottom, e->Bottom());
        previous = e.get();
    }
    return lines;
}

// `s` is one full date and nothing else.
double DateAlone(TRecognitionContext& ctx, const QString& s)
{
    double d = 0;
    return TDateHelper::ConvertDate(ctx, s.trimmed(), d, -1) && d > 0 ? std::floor(d) : 0;
}

// A full date that is `s` or its first word ("03/05/2023 Transfer", a date
// printed together with its description); 0 when none.
double LeadingDate(TRecognitionContext& ctx, const QString& s)
{
    if (const double d = DateAlone(ctx, s); d > 0)
        return d;
    const qsizetype blank = s.indexOf(u' ');
    return blank > 0 ? DateAlone(ctx, s.left(blank)) : 0;
}

bool IsPeriodSpan(double from, double to)
{
    return from > 0 && to - from >= kPeriodMinSpanDays && to - from <= kPeriodMaxSpanDays;
}

// The expressions below are read on several threads at once (the shapes and
// the readings of the pages are worked out in parts); one expression shared
// by all of them would have its reference count bounced between the cores
// on every match, so each thread has its own.

// The words that join the two days of a period and that the date search
// reads only as "through": German "bis", Spanish and Italian "al", French
// "au" without its "du", English "until".
const QRegularExpression& OtherJoiningWords()
{
    thread_local const QRegularExpression re(QStringLiteral("\\s(bis|al|au|until)\\s"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// A line that ends in the middle of a period: a dash or a joining word last.
const QRegularExpression& OpenPeriodEnd()
{
    thread_local const QRegularExpression re(QStringLiteral("(-|\u2013|\\s(to|through|thru|bis|au|al|until))\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Both years of a range read from `text` are printed in it (four digits,
// or the last two): the date search reads some runs of figures, such as
// amounts, as a date of a year the text never names.
bool PrintsYearsOf(const QString& text, double from, double to)
{
    for (const double day : { from, to }) {
        const int y = TDateHelper::ToQDate(day).year();
        if (!text.contains(QString::number(y)) && !text.contains(QString::number(y % 100).rightJustified(2, u'0')))
            return false;
    }
    return true;
}

bool ReadPeriod(TRecognitionContext& ctx, const QString& text, double& from, double& to)
{
    if (TDateHelper::FindDateRange(ctx, text, from, to) && IsPeriodSpan(std::floor(from), std::floor(to))
        && PrintsYearsOf(text, from, to)) {
        from = std::floor(from);
        to = std::floor(to);
        return true;
    }
    if (!text.contains(OtherJoiningWords()))
        return false;
    QString joined = text;
    joined.replace(OtherJoiningWords(), QStringLiteral(" through "));
    return ReadPeriod(ctx, joined, from, to);
}

// Two full dates, each an element of its own, are the only dates of the line
// and lie weeks apart: a period printed as two values.
bool TwoDatesApart(TRecognitionContext& ctx, const TPrintedLine& line, double& from, double& to)
{
    // A label, the two dates and a word between them at most; a longer line
    // is a row.
    constexpr std::size_t kMaxElements = 4;
    if (line.elements.size() > kMaxElements)
        return false;
    std::vector<double> dates;
    for (const TTextElement* e : line.elements) {
        if (const double d = DateAlone(ctx, e->Value()); d > 0)
            dates.push_back(d);
    }
    if (dates.size() != 2 || !IsPeriodSpan(dates[0], dates[1]) || dates[1] - dates[0] < kPeriodMinSpanDays * 3)
        return false;
    from = dates[0];
    to = dates[1];
    return true;
}

// A line with an amount on it is a row or a balance, not a period: its
// figures would only mislead the date search.
bool HoldsAmount(const TPrintedLine& line)
{
    return std::any_of(line.elements.begin(), line.elements.end(), [](const TTextElement* e) { return e->isAmount(); });
}

// Could `text` hold a period of full dates? Two dates of figures, or a year
// with a joining word or a month name. Most lines of a statement (rows with
// one date and an amount) have neither and are passed over without the
// date search.
bool MayHoldPeriod(const QString& text)
{
    thread_local const QRegularExpression figures(QStringLiteral("\\d[/.\\-]\\d{1,2}[/.\\-]\\d\\d"));
    thread_local const QRegularExpression year(QStringLiteral("(^|\\D)(19|20)\\d\\d(\\D|$)"));
    thread_local const QRegularExpression words(
        QStringLiteral("\\b(to|through|thru|bis|al|au|until|from|du|vom|del|jan|feb|mar|apr|may|jun|jul|aug|sep|"
                       "oct|nov|dec)"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatchIterator it = figures.globalMatch(text);
    int dates = 0;
    while (it.hasNext() && dates < 2) {
        it.next();
        ++dates;
    }
    return dates >= 2 || (text.contains(year) && text.contains(words));
}

// What the text of a line, and of the line joined with the next one, may
// hold (MayHoldPeriod, OpenPeriodEnd). These read the text alone and teach
// the context nothing, so they are worked out for every line beforehand and
// on several threads; the dates are then read in reading order.
struct TLineShape {
    bool openEnd = false; // the line ends in the middle of a period, and a line follows
    bool joinedMay = false; // MayHoldPeriod of the line joined with the next
    bool lineMay = false; // MayHoldPeriod of the line
};

// Pages per thread below which the shapes are worked out on one thread.
constexpr std::size_t kMinPagesPerPart = 50;

QString JoinedWithNext(const std::vector<TPrintedLine>& lines, std::size_t i)
{
    return lines[i].text + u' ' + lines[i + 1].text;
}

std::vector<std::vector<TLineShape>> ShapesOf(const TPrintedPages& pages)
{
    std::vector<std::vector<TLineShape>> shapes(pages.size());
    ForEachPart(pages.size(), kMinPagesPerPart, [&](std::size_t begin, std::size_t end) {
        for (std::size_t p = begin; p < end; ++p) {
            const std::vector<TPrintedLine>& lines = pages[p].lines;
            shapes[p].resize(lines.size());
            for (std::size_t i = 0; i < lines.size(); ++i) {
                TLineShape& shape = shapes[p][i];
                shape.openEnd = i + 1 < lines.size() && lines[i].text.contains(OpenPeriodEnd());
                shape.joinedMay = shape.openEnd && MayHoldPeriod(JoinedWithNext(lines, i));
                shape.lineMay = MayHoldPeriod(lines[i].text);
            }
        }
    });
    return shapes;
}

// A period read from line `i` alone, or joined with the next line when `i`
// ends in the middle of one; `shape` is the line's.
bool PeriodAt(TRecognitionContext& ctx, const std::vector<TPrintedLine>& lines, std::size_t i, const TLineShape& shape,
    double& from, double& to)
{
    const TPrintedLine& line = lines[i];
    if (shape.joinedMay && ReadPeriod(ctx, JoinedWithNext(lines, i), from, to) && !HoldsAmount(lines[i + 1]))
        return !HoldsAmount(line);
    if (!shape.lineMay)
        return false;
    return (ReadPeriod(ctx, line.text, from, to) || TwoDatesApart(ctx, line, from, to)) && !HoldsAmount(line);
}

// What the dates of one line read, worked out ahead: the line joined with
// the next one read as a period (`joined`), and the line alone read as a
// period or as two dates apart (`alone`), each with its days. Which lines
// hold an amount is left to the reading in order.
struct TLineReading {
    bool joined = false;
    double joinedFrom = 0;
    double joinedTo = 0;
    bool alone = false;
    double aloneFrom = 0;
    double aloneTo = 0;
};

// The readings of one page's lines in `ctx`; false when a question taught
// `ctx` something, so that later answers came from another state.
bool ReadPageAhead(TRecognitionContext& ctx, const TPrintedPage& page, const std::vector<TLineShape>& shapes,
    std::vector<TLineReading>& readings)
{
    const TDateHelper::TStateIdentity before = TDateHelper::StateIdentity(ctx);
    const std::vector<TPrintedLine>& lines = page.lines;
    readings.assign(lines.size(), TLineReading {});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TLineReading& r = readings[i];
        if (shapes[i].joinedMay)
            r.joined = ReadPeriod(ctx, JoinedWithNext(lines, i), r.joinedFrom, r.joinedTo);
        if (shapes[i].lineMay) {
            r.alone = ReadPeriod(ctx, lines[i].text, r.aloneFrom, r.aloneTo)
                || TwoDatesApart(ctx, lines[i], r.aloneFrom, r.aloneTo);
        }
    }
    return TDateHelper::StateIdentity(ctx) == before;
}

// PeriodAt from the line's reading worked out ahead: the same questions'
// answers, taken in the same order.
bool PeriodFromReading(const std::vector<TPrintedLine>& lines, std::size_t i, const TLineReading& r, double& from,
    double& to)
{
    if (r.joined && !HoldsAmount(lines[i + 1])) {
        from = r.joinedFrom;
        to = r.joinedTo;
        return !HoldsAmount(lines[i]);
    }
    from = r.aloneFrom;
    to = r.aloneTo;
    return r.alone && !HoldsAmount(lines[i]);
}

// Every page's readings, on a few threads, each in a copy of `ctx` (which
// is only read); `pure[p]` tells whether page p's questions left its copy
// as they found it. After a page that taught its copy something the next
// page starts from a fresh copy, so every pure page's answers are those of
// `ctx` in its present state.
void ReadPagesAhead(const TRecognitionContext& ctx, const TPrintedPages& pages,
    const std::vector<std::vector<TLineShape>>& shapes, std::vector<std::vector<TLineReading>>& readings,
    std::vector<char>& pure)
{
    readings.assign(pages.size(), {});
    pure.assign(pages.size(), 0);
    ForEachPart(pages.size(), kMinPagesPerPart, [&](std::size_t begin, std::size_t end) {
        std::optional<TRecognitionContext> copy;
        for (std::size_t p = begin; p < end; ++p) {
            if (!copy)
                copy.emplace(ctx);
            pure[p] = ReadPageAhead(*copy, pages[p], shapes[p], readings[p]) ? 1 : 0;
            if (!pure[p])
                copy.reset();
        }
    });
}

// Every period printed on the pages, in reading order. The dates are read
// ahead, page by page on a few threads (ReadPagesAhead); a page's answers
// are taken while `ctx` is still in the state they were read in and the
// page taught nothing, and every other page is read here, in order, as it
// always was.
std::vector<std::pair<double, double>> PrintedPeriods(TRecognitionContext& ctx, const TPrintedPages& pages)
{
    const std::vector<std::vector<TLineShape>> shapes = ShapesOf(pages);
    std::vector<std::vector<TLineReading>> readings;
    std::vector<char> pure;
    const bool ahead = ParallelPartCount(pages.size(), kMinPagesPerPart) > 1;
    if (ahead)
        ReadPagesAhead(ctx, pages, shapes, readings, pure);
    const TDateHelper::TStateIdentity start = TDateHelper::StateIdentity(ctx);
    std::vector<std::pair<double, double>> found;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<TPrintedLine>& lines = pages[p].lines;
        const bool taken = ahead && pure[p] && TDateHelper::StateIdentity(ctx) == start;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            double from = 0;
            double to = 0;
            const bool period = taken ? PeriodFromReading(lines, i, readings[p][i], from, to)
                                      : PeriodAt(ctx, lines, i, shapes[p][i], from, to);
            if (period)
                found.emplace_back(from, to);
        }
    }
    return found;
}

// The period printed most often; the first of equals.
bool MostPrintedPeriod(const std::vector<std::pair<double, double>>& periods, double& from, double& to)
{
    std::map<std::pair<double, double>, int> counts;
    int best = 0;
    for (const auto& p : periods) {
        const int n = ++counts[p];
        if (n > best) {
            best = n;
            from = p.first;
            to = p.second;
        }
    }
    return best > 0;
}

// The full dates alone on a line in the head or the foot of `page`.
std::set<double> BandDates(TRecognitionContext& ctx, const TPrintedPage& page)
{
    std::set<double> dates;
    const double band = page.height * kPageBandShare;
    for (const TPrintedLine& line : page.lines) {
        if (line.elements.size() != 1 || (line.bottom > band && line.top < page.height - band))
            continue;
        if (const double d = DateAlone(ctx, line.text); d > 0)
            dates.insert(d);
    }
    return dates;
}

// A full date printed alone in the head or foot of most pages (more than
// half of them: an insert or a page of check images may lack the head); the
// latest of equals. 0 when none.
double PageHeaderDate(TRecognitionContext& ctx, const TPrintedPages& pages)
{
    std::map<double, std::size_t> pagesWith;
    for (const TPrintedPage& page : pages) {
        for (const double d : BandDates(ctx, page))
            ++pagesWith[d];
    }
    double best = 0;
    std::size_t bestCount = 0;
    for (const auto& [day, count] : pagesWith) {
        if (count * 2 > pages.size() && count >= bestCount) {
            best = day;
            bestCount = count;
        }
    }
    return best;
}

// The first and last full date that begins a line with more on it (a row
// that prints its year); false when none.
bool RowYearDates(TRecognitionContext& ctx, const TPrintedPages& pages, double& from, double& to)
{
    // The first and the last pages give the first and the last rows; the
    // pages between add nothing to the range but time.
    constexpr std::size_t kEndPages = 10;
    from = 0;
    to = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p == kEndPages && pages.size() > 2 * kEndPages)
            p = pages.size() - kEndPages;
        for (const TPrintedLine& line : pages[p].lines) {
            if (line.elements.size() < 2)
                continue;
            const double d = LeadingDate(ctx, line.elements.front()->Value());
            if (d <= 0)
                continue;
            from = from > 0 ? std::min(from, d) : d;
            to = std::max(to, d);
        }
    }
    return to > 0;
}

// Reads every figure of the statement as a date once, so that a date that
// can be read only one way ("13/07") proves the statement's order of day and
// month, and takes that order for the evidence: "01-07-2023" beside
// "STATEMENT DATE" is the first of July on a statement that prints "13/07".
// The rows are read in the same order after the walk.
void LearnDateOrder(TRecognitionContext& ctx, const TPageList& pages)
{
    // The first pages prove the order as well as all of them; a long
    // statement is not read twice for it.
    constexpr int kSampledFigures = 600;
    int sampled = 0;
    for (const std::unique_ptr<TPage>& page : pages) {
        for (const std::unique_ptr<TTextElement>& e : page->Texts) {
            const QString& v = e->Value();
            if (v.isEmpty() || !v.front().isDigit())
                continue;
            TDateHelper::IsDate(ctx, v);
            if (++sampled >= kSampledFigures)
                break;
        }
        if (sampled >= kSampledFigures)
            break;
    }
    if (TDateHelper::RescanNeeded(ctx))
        TDateHelper::SetConfirmedAsPreferredDateFormat(ctx);
}

TStatementPeriod Anchored(double day, TPeriodSource source)
{
    return { day - kAnchorDaysBefore, day + kAnchorDaysAfter, source };
}

TStatementPeriod Evidence(TRecognitionContext& ctx, const TPageList& pageList)
{
    TPrintedPages pages;
    pages.reserve(pageList.size());
    for (const std::unique_ptr<TPage>& page : pageList)
        pages.push_back({ LinesOf(*page), page->Height });
    double from = 0;
    double to = 0;
    if (MostPrintedPeriod(PrintedPeriods(ctx, pages), from, to))
        return { from, to, TPeriodSource::PrintedPeriod };
    if (const double d = FindStatementDate(pageList); d > 0)
        return Anchored(d, TPeriodSource::StatementDate);
    if (const double d = PageHeaderDate(ctx, pages); d > 0)
        return Anchored(d, TPeriodSource::PageHeaderDate);
    if (RowYearDates(ctx, pages, from, to)) {
        if (to - from <= kPeriodMaxSpanDays)
            return { from, to, TPeriodSource::RowYears };
        return Anchored(to, TPeriodSource::RowYears);
    }
    return {};
}

} // namespace

const char* PeriodSourceName(TPeriodSource source)
{
    switch (source) {
    case TPeriodSource::PrintedPeriod:
        return "printed period";
    case TPeriodSource::StatementDate:
        return "statement date";
    case TPeriodSource::PageHeaderDate:
        return "date on most pages";
    case TPeriodSource::RowYears:
        return "dates of the rows";
    case TPeriodSource::None:
        break;
    }
    return "none";
}

TStatementPeriod FindStatementPeriod(TRecognitionContext& ctx, const TPageList& pages)
{
    const TRecognitionContext saved(ctx);
    // The evidence is read with full dates only; a date read without its
    // year must not take one from an earlier statement's period.
    TDateHelper::SetStatementPeriod(ctx, 0, 0);
    LearnDateOrder(ctx, pages);
    const TStatementPeriod period = Evidence(ctx, pages);
    TDateHelper::RestoreLearning(ctx, saved);
    return period;
}

TStatementPeriod SettleStatementPeriod(TRecognitionContext& ctx, const TPageList& pages)
{
    const TStatementPeriod period = FindStatementPeriod(ctx, pages);
    if (!period.Known()) {
        LogText("statement period: none printed");
        return period;
    }
    const QDate last = TDateHelper::ToQDate(period.To);
    LogText("statement period (", PeriodSourceName(period.Source), "): ",
        TDateHelper::ToQDate(period.From).toString(Qt::ISODate), " - ", last.toString(Qt::ISODate));
    TDateHelper::SetStatementPeriod(ctx, period.From, period.To);
    if (period.Source == TPeriodSource::PrintedPeriod || period.Source == TPeriodSource::RowYears)
        TDateHelper::SetStatementYear(ctx, last.year());
    else
        TDateHelper::SetStatementYear(ctx, TDateHelper::ToQDate(period.From + kAnchorDaysBefore).year());
    return period;
}
