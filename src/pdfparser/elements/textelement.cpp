#include "pdfparser/elements/textelement.h"

#include "pdfparser/elements/textline.h"
#include "pdfparser/elements/wordsplit.h"
#include "recognition/amounthelper.h"
#include "recognition/datehelper.h"
#include "recognition/matchhelper.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Marks that make a dotted text a money amount rather than a plain decimal
// (case-sensitive, as printed on statements).
const std::array<QStringView, 7> kCurrencyMarks
    = { u"EUR", u"$", u"\u20AC", u"\u00A3", u"\u00A5", u"GBP", u"USD" };

// Lengths of compact dates written without separators of their own
// ("12Jan", "12Jan24", "12Jan2024").
bool IsCompactDateLength(qsizetype n)
{
    return n == 5 || n == 7 || n == 9;
}

// "NIL" in any spelling that Match folds to it ("Nil", "N.I.L.").
bool IsNil(const QString& s)
{
    static const TKeywordList nil(QStringLiteral("\"NIL\""));
    // The cleaned text can only read "NIL" with an "N" in it: from an ASCII
    // "n" or "N", or from upper-casing a character outside ASCII. And it
    // cannot with more than three letters or digits in the text: cleaning
    // drops blanks and punctuation but keeps those (all but "\u00C2", dropped
    // as a lead byte of mis-decoded UTF-8), and upper-casing never shortens
    // one. Counting stops at the fourth, so a text of thousands of glyphs
    // joined piece by piece is not cleaned again at every piece.
    bool mayHoldN = false;
    qsizetype kept = 0;
    for (const QChar c : s) {
        mayHoldN = mayHoldN || c == u'n' || c == u'N' || c.unicode() >= 0x80;
        if (c.isLetterOrNumber() && c != u'\u00C2' && ++kept > 3)
            return false;
    }
    return mayHoldN && TMatchHelper::Match(s, nil, true);
}

bool ContainsCurrencyMark(const QString& s)
{
    return std::any_of(
        kCurrencyMarks.begin(), kCurrencyMarks.end(), [&s](QStringView mark) { return s.contains(mark); });
}

// Whether one text is a date, asked of the date recogniser a second time
// only when the first answer may no longer hold.
class TDateQuestion {
public:
    TDateQuestion(TRecognitionContext& ctx, const QString& text)
        : FContext(ctx)
        , FText(text)
    {
    }

    bool Ask()
    {
        if (FAsked && FStamp.StillValid(FContext))
            return FAnswer;
        FStamp.Begin(FContext);
        FAnswer = TDateHelper::IsDate(FContext, FText, false);
        FStamp.End(FContext);
        FAsked = true;
        return FAnswer;
    }

private:
    TRecognitionContext& FContext;
    const QString& FText;
    bool FAsked = false;
    bool FAnswer = false;
    TRecognitionStamp FStamp;
};

// What the first "." of a text says about it.
struct TDotFacts {
    bool secondDot = false; // another "." after the first
    bool plainDecimal = false; // a "." with no "," after it and no currency mark
};

// "01.01.2020" as a word of a sentence ("Kontoauszug vom 01.01.2020 bis
// 02.02.2020"): day, month and a four-digit year between dots. No amount is
// written that way, so the statement dates with dots even when its dates in
// the rows ("19.01.") carry no year. A dotted text standing alone is left to
// the date recogniser and the dot state, as before.
bool HoldsDottedFullDate(QStringView s)
{
    const auto digits = [&s](qsizetype at) {
        qsizetype n = 0;
        while (at + n < s.size() && s[at + n].isDigit())
            ++n;
        return n;
    };
    for (qsizetype i = s.indexOf(u'.'); i > 0 && i < s.size(); i = s.indexOf(u'.', i + 1)) {
        const qsizetype dayStart = (i >= 2 && s[i - 2].isDigit()) ? i - 2 : i - 1;
        if (!s[i - 1].isDigit() || (dayStart > 0 && s[dayStart - 1].isDigit()))
            continue;
        const qsizetype month = digits(i + 1);
        if (month < 1 || month > 2 || i + 1 + month >= s.size() || s[i + 1 + month] != u'.')
            continue;
        if (digits(i + 2 + month) == 4)
            return true;
    }
    return false;
}

// Looks at the first "." of `s`. A dotted text that is a date tells the date
// recogniser that dates with dots occur in this document.
TDotFacts ExamineDots(TRecognitionContext& ctx, const QString& s, TDateQuestion& isDate)
{
    TDotFacts facts;
    const qsizetype dot = s.indexOf(u'.');
    if (dot < 0)
        return facts;
    const QStringView tail = QStringView(s).sliced(dot + 1);
    const bool commaAfterDot = tail.contains(u',');
    facts.secondDot = tail.contains(u'.');
    facts.plainDecimal = !commaAfterDot && !ContainsCurrencyMark(s);
    if (isDate.Ask() || (facts.secondDot && s.contains(u' ') && HoldsDottedFullDate(s)))
        TDateHelper::DateDotSeparatorConfirmed(ctx, true);
    return facts;
}

bool HasDateShape(const TRecognitionContext& ctx, const QString& s, bool secondDot)
{
    return secondDot || TDateHelper::IsDotConsideredAsSeparator(ctx) || s.contains(u'/') || s.contains(u'-')
        || s.contains(u' ') || (IsCompactDateLength(s.size()) && !s.contains(u',') && !s.contains(u'.'));
}

// A plain decimal amount shows that "." is this document's decimal mark, so
// it can no longer separate the parts of a date.
void NoteDecimalDot(TRecognitionContext& ctx, const TDotFacts& facts)
{
    if (facts.plainDecimal && TDateHelper::IsDotConsideredAsSeparator(ctx))
        TDateHelper::ConsiderDotAsSeparator(ctx, false);
}

// A whole number written with optional sign and ASCII digits only, within
// 32 bits.
bool ReadWholeNumber(QStringView s, int& value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    if (i == s.size())
        return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
        if (v > std::numeric_limits<int>::max() + 1LL)
            return false;
    }
    v = negative ? -v : v;
    if (v > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(v);
    return true;
}

// Do the (at most two) characters after the first `mark` read as a whole
// number of at least 0?
bool DigitsAfter(const QString& s, QChar mark)
{
    const qsizetype at = s.indexOf(mark);
    if (at < 0)
        return false;
    int value = 0;
    return ReadWholeNumber(QStringView(s).sliced(at + 1).left(2), value) && value >= 0;
}

// The longest prefix of `s` ending before a blank at a 1-based position of at
// most `kLeadingPrefixLimit` for which `test` holds.
constexpr qsizetype kLeadingPrefixLimit = 20; // dates and amounts are never longer

template <typename Test>
bool ExtractLeading(const QString& s, QString& prefixOut, QString& restOut, Test test)
{
    for (qsizetype p = std::min(s.size(), kLeadingPrefixLimit); p >= 2; --p) {
        if (s.at(p - 1) != u' ')
            continue;
        const QString prefix = s.left(p - 1);
        if (test(prefix)) {
            prefixOut = prefix;
            restOut = TrimBlanksAndControls(s.mid(p));
            return true;
        }
    }
    return false;
}

} // namespace

// A long statement holds an element for every printed piece: a field added
// here costs its size in every one of them (see the layout in the header).
static_assert(sizeof(void*) != 8 || sizeof(TTextElement) == 96, "the element's layout grew");

TTextElement::TTextElement(TRecognitionContext& ctx, const QString& aValue)
    : FContext(&ctx)
{
    SetValue(aValue);
}

TTextElement::TTextElement(
    TRecognitionContext& ctx, const QString& aValue, int aTop, int aLeft, int aHeight, int aWidth)
    : Top(aTop)
    , Height(aHeight)
    , Left(aLeft)
    , Width(aWidth)
    , FContext(&ctx)
{
    SetValue(aValue);
}

TTextElement::TTextElement(const TTextElement& typed, int aTop, int aLeft, int aHeight, int aWidth)
    : Top(aTop)
    , Height(aHeight)
    , Left(aLeft)
    , Width(aWidth)
    , FContext(typed.FContext)
    , FValue(typed.FValue)
    , FTyping(typed.FTyping)
    , FTypedAs(typed.FTypedAs)
    , FTypedValueKept(typed.FTypedValueKept)
{
    SetValue(typed.FValue);
}

// Every assignment types the text anew, even when it is unchanged: the date
// recogniser's dot state may have moved since, and the bookkeeping below
// (dates with dots seen, dot no longer a date separator) must see every
// assignment in page order. Only when typing the stored text again could not
// come out differently (see TRecognitionStamp) is the earlier type taken over.
void TTextElement::SetValue(const QString& v)
{
    TRecognitionContext& ctx = *FContext;
    if (v != FValue)
        FTreatAsAmount = false;
    if (FTypedValueKept && v == FValue && FTyping.StillValid(ctx)) {
        FElementType = TypeWithFlags(static_cast<TTextElementType>(FTypedAs));
        return;
    }
    FTyping.Begin(ctx);
    QString s = TrimBlanksAndControls(v);
    TDateQuestion isDateQuestion(ctx, s);
    const TDotFacts dots = ExamineDots(ctx, s, isDateQuestion);
    TTextElementType type = tetext;
    if (IsNil(s)) {
        type = tenumber;
    } else {
        const bool isDate = isDateQuestion.Ask();
        if (isDate && !s.contains(u'$') && HasDateShape(ctx, s, dots.secondDot)) {
            type = tedate;
            if (s.contains(u'/'))
                TDateHelper::ConsiderDotAsSeparator(ctx, false);
        } else if (!isDate && IsAmount(ctx, s)) {
            type = tenumber;
            NoteDecimalDot(ctx, dots);
        } else if (!isDate && s.size() > 1 && IsAmount(ctx, s.mid(1))) {
            // A marker glued to the amount ("*25.00"): keep the amount only.
            type = tenumber;
            s = TrimBlanksAndControls(s.mid(1));
            NoteDecimalDot(ctx, dots);
        }
    }
    FTyping.End(ctx);
    // Nothing was cut from the text exactly when the lengths agree.
    FTypedValueKept = s.size() == v.size();
    FAnswers.reset();
    FValue = s;
    FTypedAs = static_cast<std::uint8_t>(type);
    FElementType = TypeWithFlags(type);
}

QString TTextElement::ElementTypeAsString() const
{
    switch (ElementType()) {
    case tedate:
        return QStringLiteral("date");
    case tenumber:
        return QStringLiteral("number");
    default:
        return QStringLiteral("text");
    }
}

void TTextElement::SetTreatAsAmount()
{
    if (FTreatAsText)
        return;
    FTreatAsAmount = true;
    FElementType = tenumber;
}

void TTextElement::SetTreatAsText(bool b)
{
    FTreatAsText = b;
    if (b)
        FElementType = tetext;
}

TTextElement::TValueAnswers& TTextElement::Answers() const
{
    if (!FAnswers)
        FAnswers = std::make_unique<TValueAnswers>();
    return *FAnswers;
}

bool TTextElement::isAmount() const
{
    if (FElementType != tenumber)
        return false;
    if (FTreatAsAmount)
        return true;
    TValueAnswers& a = Answers();
    if (!a.amountKnown) {
        a.isAmount = CheckIfAmount(*FContext, FValue);
        a.amountKnown = true;
    }
    return a.isAmount;
}

// Counts, years and references: a short number without decimal marks, or any
// text that is a positive whole number once footnote marks ("^", "*") go.
bool TTextElement::isWholeNumber() const
{
    constexpr qsizetype kShortNumberLength = 6; // up to five digits: a count or a year
    if (FTreatAsAmount)
        return false;
    if (FElementType == tenumber && !FValue.contains(u'.') && !FValue.contains(u',')
        && FValue.size() < kShortNumberLength)
        return true;
    QString bare = FValue;
    bare.remove(u'^');
    bare.remove(u'*');
    int value = 0;
    return ReadWholeNumber(TrimBlanksAndControls(bare), value) && value > 0;
}

double TTextElement::AmountValue() const
{
    TValueAnswers& a = Answers();
    if (!a.amountValueKnown) {
        a.amountValue = ::AmountValue(*FContext, FValue);
        a.amountValueKnown = true;
    }
    return a.amountValue;
}

double TTextElement::DateValue() const
{
    TValueAnswers& a = Answers();
    TRecognitionContext& ctx = *FContext;
    if (a.dateKnown && a.dateYear == FYear && a.dateStamp.StillValid(ctx))
        return a.dateValue;
    double day = 0;
    a.dateStamp.Begin(ctx);
    if (!TDateHelper::ConvertDate(ctx, FValue, day, FYear))
        day = 0;
    a.dateStamp.End(ctx);
    a.dateValue = day;
    a.dateYear = FYear;
    a.dateKnown = true;
    return day;
}

bool TTextElement::ExtractDate(QString& sdate, QString& smemo) const
{
    TRecognitionContext& ctx = *FContext;
    return ExtractLeading(
        FValue, sdate, smemo, [&ctx](const QString& p) { return TDateHelper::IsDate(ctx, p, false); });
}

bool TTextElement::ExtractAmount(QString& samount, QString& smemo) const
{
    const TRecognitionContext& ctx = *FContext;
    return ExtractLeading(FValue, samount, smemo, [&ctx](const QString& p) { return IsAmount(ctx, p); });
}

bool TTextElement::StartsWithDate() const
{
    QString date;
    QString memo;
    return ExtractDate(date, memo);
}

int TTextElement::Middle() const
{
    return Top + std::max(Height / 2 - 1, 0);
}

int TTextElement::HMiddle() const
{
    return Left + std::max(Width / 2 - 1, 0);
}

bool TTextElement::FitsLineHorizontally(const TLine& L) const
{
    return !(Bottom() < L.Top || L.Bottom < Top);
}

bool TTextElement::FitsLineVertically(const TLine& Header) const
{
    return !(Right() < Header.Left || Header.Right < Left);
}

bool TTextElement::FitsElementVertically(const TTextElement& t) const
{
    return Right() >= t.Left && t.Right() >= Left;
}

bool TTextElement::FitsMemoColumn(const TTextElement* memoColumn) const
{
    return memoColumn && FitsElementVertically(*memoColumn);
}

bool TTextElement::UnderLine(const TLine& L) const
{
    return L.Left < Right() && Left < L.Right && L.Left < HMiddle();
}

bool TTextElement::CheckIfDate(TRecognitionContext& ctx, const QString& s)
{
    return TDateHelper::IsDate(ctx, s, false);
}

bool TTextElement::CheckIfAmount(const TRecognitionContext& ctx, const QString& s)
{
    if (!IsAmount(ctx, s))
        return false;
    return DigitsAfter(s, u'.') || DigitsAfter(s, u',');
}
