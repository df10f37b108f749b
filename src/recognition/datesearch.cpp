// Finding dates inside longer texts: a date after some words, a statement
// period ("from ... to ...", "du ... au ..."), and two short dates side by
// side ("15 Jan 16 Jan").

#include "recognition/datehelper.h"

#include "recognition/datetext.h"
#include "recognition/matchhelper.h"

#include <algorithm>
#include <vector>

namespace {

// The words a date may begin with, besides a digit.
const TKeywordList& monthStarts()
{
    static const TKeywordList list(
        QStringLiteral(R"("JAN","FEB","MAR","APR","MAY","JUN","JUL","AUG","SEP","OCT","NOV","DEC","DIC")"));
    return list;
}

bool beginsDate(QStringView word)
{
    if (!word.isEmpty() && DateText::IsAsciiDigit(word.front()))
        return true;
    return TMatchHelper::Match(word.toString(), monthStarts(), false, true);
}

double findDay(TRecognitionContext& ctx, const QString& s)
{
    double d = 0;
    TDateHelper::FindDate(ctx, s, d);
    return d;
}

// The date `s` begins with, where the line goes on after it ("26-01-2022
// Statement date: 29-01-2022"): one, two or three words make a date
// ("26-01-2022", "31 January 2024", "Jan 31, 2024").
double leadingDay(TRecognitionContext& ctx, const QString& s)
{
    double d = 0;
    if (TDateHelper::FindDate(ctx, s, d))
        return d;
    constexpr int kMaxDateWords = 3;
    qsizetype end = 0;
    for (int words = 0; words < kMaxDateWords; ++words) {
        end = s.indexOf(u' ', end + 1);
        if (end < 0)
            break;
        if (TDateHelper::FindDate(ctx, s.left(end), d))
            return d;
    }
    return 0;
}

// The day order the date `read` finds in `text` proves ("d/m/y" for
// "13/07/2023"), empty when it reads either way. Read in a copy: the
// question teaches the context nothing.
template <typename Read>
QString provenOrder(const TRecognitionContext& ctx, const QString& text, Read read)
{
    TRecognitionContext look(ctx);
    TDateHelper::SetConfirmedDateFormat(look, QString());
    read(look, text);
    return TDateHelper::ConfirmedDateFormat(look);
}

// Both ends of a period are written in one order. An end that reads either
// way was read in the preferred order; when its start proves the other one
// ("13/07/2023 - 12/08/2023"), the end is read again in the start's order.
template <typename Read>
double endInStartsOrder(TRecognitionContext& ctx, const QString& start, const QString& end, double d2, Read readEnd)
{
    const QString order = provenOrder(ctx, start, findDay);
    if (order.isEmpty()
        || TDateHelper::GetDateFormatIndex(ctx, order)
            == TDateHelper::GetDateFormatIndex(ctx, TDateHelper::GetCurrentDateFormat(ctx))
        || !provenOrder(ctx, end, readEnd).isEmpty())
        return d2;
    TRecognitionContext look(ctx);
    TDateHelper::SetPreferredDateFormat(look, order);
    const double again = readEnd(look, end);
    return again > 0 ? again : d2;
}

// One rule of FindDateRange: the dates before `at` and from `afterAt` on.
// With `eitherSuffices` one date is enough and stands for both.
bool rangeAround(TRecognitionContext& ctx,
    const QString& t, qsizetype at, qsizetype afterAt, bool eitherSuffices, double& d1, double& d2)
{
    // The text after the word is the short side ("... -12.34"), so it is read
    // first: when both dates are needed and it holds none, the longer text
    // before the word need not be read at all.
    d2 = findDay(ctx, t.mid(afterAt));
    if (!eitherSuffices && d2 == 0) {
        d1 = 0;
        return false;
    }
    d1 = findDay(ctx, t.left(at));
    if (d1 > 0 && d2 > 0)
        d2 = endInStartsOrder(ctx, t.left(at), t.mid(afterAt), d2, findDay);
    if (eitherSuffices) {
        if (!(d1 > 0 || d2 > 0))
            return false;
        if (d1 == 0)
            d1 = d2;
        if (d2 == 0)
            d2 = d1;
        return true;
    }
    return d1 > 0 && d2 > 0;
}

// "FROM a TO b" and "DU a AU b": the text after the opening word is kept
// for the later rules too.
bool openingAndClosingWord(TRecognitionContext& ctx, QString& t, QStringView opening, QStringView closing, double& d1, double& d2)
{
    d1 = 0;
    d2 = 0;
    const qsizetype open = DateText::Find(t, opening);
    if (open >= 0)
        t = t.mid(open + opening.size()).trimmed();
    const qsizetype close = DateText::Find(t, closing);
    if (close < 1)
        return false;
    // The closing word and the blank after it.
    return rangeAround(ctx, t, close, close + closing.size() + 1, true, d1, d2);
}

// "a THROUGH b", "a THRU b", "a - b": both dates are needed.
bool betweenWord(TRecognitionContext& ctx, const QString& t, QStringView word, double& d1, double& d2)
{
    d1 = 0;
    d2 = 0;
    const qsizetype at = DateText::Find(t, word);
    if (at < 1)
        return false;
    // "THROUGH" and "THRU" are followed by a blank; "-" may not be.
    const qsizetype skip = word.size() == 1 ? 1 : word.size() + 1;
    return rangeAround(ctx, t, at, at + skip, false, d1, d2);
}

// "a BIS b", "a A b", "a T/M b": the word for "to" of the other languages,
// as a word of its own between the two dates (a bare "A" or "TO" inside a
// longer word is no connector), and a dash with blanks around it between
// dates that hold dashes themselves ("20-11-2024 - 19-12-2024"). Both dates
// are needed; the line may go on after the second.
bool betweenWholeWord(TRecognitionContext& ctx, const QString& t, double& d1, double& d2)
{
    static const QString words[] = { QStringLiteral(" TO "), QStringLiteral(" TILL "), QStringLiteral(" UNTIL "),
        QStringLiteral(" BIS "), QStringLiteral(" A "), QStringLiteral(" AL "), QStringLiteral(" AU "),
        QStringLiteral(" AO "), QString::fromUtf8(" ATÉ "), QStringLiteral(" ATE "), QStringLiteral(" HASTA "),
        QStringLiteral(" T/M "), QStringLiteral(" TOT "), QStringLiteral(" - "), QString::fromUtf8(" \u2013 ") };
    for (const QString& word : words) {
        for (qsizetype at = DateText::Find(t, word); at >= 1; at = DateText::Find(t, word, at + 1)) {
            d2 = leadingDay(ctx, t.mid(at + word.size()));
            d1 = d2 > 0 ? findDay(ctx, t.left(at)) : 0;
            if (d1 > 0 && d2 > 0) {
                d2 = endInStartsOrder(ctx, t.left(at), t.mid(at + word.size()), d2, leadingDay);
                return true;
            }
        }
    }
    d1 = 0;
    d2 = 0;
    return false;
}

std::vector<QStringView> whiteSpaceWords(const QString& s)
{
    std::vector<QStringView> words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= s.size(); ++i) {
        const bool space = i == s.size() || s[i].isSpace();
        if (space && start >= 0) {
            words.push_back(QStringView(s).mid(start, i - start));
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return words;
}

} // namespace

bool TDateHelper::FindDate(TRecognitionContext& ctx, const QString& s, double& d1)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype blank = s.indexOf(u' ', from);
        if (blank < 0 || beginsDate(QStringView(s).mid(from, blank - from)))
            break;
        from = blank + 1;
    }
    // Without a year the date is not trusted: a period needs full dates.
    return ConvertDate(ctx, s.mid(from), d1, -1);
}

bool TDateHelper::FindDateRange(TRecognitionContext& ctx, const QString& s, double& d1, double& d2)
{
    QString t = DateText::UpperCased(s);
    if (openingAndClosingWord(ctx, t, u"FROM", u"TO", d1, d2) || openingAndClosingWord(ctx, t, u"DU", u"AU", d1, d2)
        || betweenWord(ctx, t, u"THROUGH", d1, d2) || betweenWord(ctx, t, u"THRU", d1, d2)
        || betweenWord(ctx, t, u"-", d1, d2) || betweenWholeWord(ctx, t, d1, d2))
        return true;
    d1 = 0;
    d2 = 0;
    return false;
}

bool TDateHelper::TwoDatesTogether(TRecognitionContext& ctx, const QString& s, QString& d1, QString& d2)
{
    d1.clear();
    d2.clear();
    constexpr size_t kWordCount = 4;
    // Four words need three blanks between them; most texts asked about
    // (every piece of a page) have fewer, and are answered without cutting
    // them into words.
    if (std::count_if(s.cbegin(), s.cend(), [](QChar c) { return c.isSpace(); }) < qsizetype(kWordCount - 1))
        return false;
    const std::vector<QStringView> words = whiteSpaceWords(s);
    if (words.size() != kWordCount)
        return false;
    int day1 = 0;
    int day2 = 0;
    if (!DateText::ReadWholeNumber(words[0], day1) || day1 < 1 || !DateText::ReadWholeNumber(words[2], day2)
        || day2 < 1)
        return false;
    const QString first = words[0].toString() + u' ' + words[1].toString();
    const QString second = words[2].toString() + u' ' + words[3].toString();
    if (!IsDate(ctx, first) || !IsDate(ctx, second))
        return false;
    d1 = first;
    d2 = second;
    return true;
}
