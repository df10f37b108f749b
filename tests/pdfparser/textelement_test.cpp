/*
 * Checks how a positioned text element types its text as a date, a number or plain text, which
 * values it then gives, and how its rectangle is compared with lines and other elements. Typing
 * reads the recogniser state behind Ctx() and can also change it, so what one element reads can
 * alter how the next is typed. The typing and dot-state tables therefore reset that state for each
 * row, while some tests build an element just for its effect on a later one. The geometry tests
 * build bare boxes and probe them one unit either side of an edge, since right and bottom edges
 * are inclusive.
 */
#include "pdfparser/elements/textelement.h"
#include "common/testcontext.h"

#include "pdfparser/elements/textline.h"
#include "textelement_fixture.h"

#include <QDate>

#include <string>
#include <vector>

namespace {

// Gives gtest a string it can print, and one that compares by content with the `const char*`
// fields of the case tables; two bare pointers would compare by address.
std::string S(const QString& s)
{
    return s.toStdString();
}

// The day count a converted date carries: the day at 13:00.
double DayAt13(int y, int m, int d)
{
    // The fractions are floating point on purpose: 13 / 24 in integers is 0 and would lose the
    // time of day.
    return TDateHelper::DayCount(QDate(y, m, d)) + 13.0 / 24.0;
}

// ---- typing, each from a fresh recogniser --------------------------------

struct TypingRow {
    // Printed when a check fails, as the loop otherwise gives no hint which row it was on.
    const char* what;
    const char* input;
    TTextElementType type;
    // The text kept after assignment, which can be shorter than the input: "*25.00" is kept as
    // "25.00", and " \t4.50\r\n" as "4.50".
    const char* stored;
    // Listed beside the type because the type does not settle it: "12." is a number but neither an
    // amount nor a whole number, and "^42^" is text yet reads as a whole number.
    bool isAmount;
    bool isWholeNumber;
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Typing : public TextElementTest { };

TEST_F(Typing, ClassifiesEachTextOnAssignment)
{
    // Inputs are UTF-8 bytes. A hex escape in a literal runs on while hex digits follow, so
    // "\x82NIL" works because N is not one; a word starting with A to F would need the literal
    // split in two.
    const std::vector<TypingRow> rows = {
        { "amount with thousands", "1,234.56", tenumber, "1,234.56", true, false },
        { "negative in parentheses", "(45.00)", tenumber, "(45.00)", true, false },
        { "year is a number, not an amount", "2024", tenumber, "2024", false, true },
        { "five digits: whole number", "12345", tenumber, "12345", false, true },
        { "NIL counts as a number", "NIL", tenumber, "NIL", false, true },
        { "Nil in mixed case", "Nil", tenumber, "Nil", false, true },
        { "N.I.L. with dots", "N.I.L.", tenumber, "N.I.L.", false, false },
        { "N I L with blanks", "N I L", tenumber, "N I L", false, true },
        { "NIL behind mis-decoded lead bytes", "\xC3\x82\xC3\x82NIL", tenumber, "\xC3\x82\xC3\x82NIL", false, true },
        { "NIL with a fourth letter is a word", "NILS", tetext, "NILS", false, false },
        { "NIL with a digit after it", "N.I.L.0", tetext, "N.I.L.0", false, false },
        { "marker before amount is dropped", "*25.00", tenumber, "25.00", true, false },
        { "caret before count is dropped", "^123", tenumber, "123", false, true },
        { "slash date", "12/05/2024", tedate, "12/05/2024", false, false },
        { "date in words", "12 Jan 2024", tedate, "12 Jan 2024", false, false },
        { "ISO date", "2024-12-05", tedate, "2024-12-05", false, false },
        { "compact date of five", "12Jan", tedate, "12Jan", false, false },
        { "dollar amount", "$12.05", tenumber, "$12.05", true, false },
        { "euro amount", "EUR 12.50", tenumber, "EUR 12.50", true, false },
        { "decimal comma", "12,50", tenumber, "12,50", true, false },
        { "trailing dot is no amount here", "12.", tenumber, "12.", false, false },
        { "plain word", "Coffee", tetext, "Coffee", false, false },
        { "date followed by words is text", "12 Jan 2024 Coffee", tetext, "12 Jan 2024 Coffee", false,
            false },
        { "impossible date", "13/25/2024", tetext, "13/25/2024", false, false },
        { "blanks and controls trimmed", " \t4.50\r\n", tenumber, "4.50", true, false },
        { "nothing left after trimming", "\x01 \x02", tetext, "", false, false },
        { "empty", "", tetext, "", false, false },
        { "footnote marks around a count", "^42^", tetext, "^42^", false, true },
    };
    for (const TypingRow& row : rows) {
        // Typing one row can switch the dot off as a date separator, as "4.50" does, and a later
        // row would then be judged by that. The reset has to come before the element is built,
        // because the constructor already types the text.
        ResetTestContext();
        const TTextElement e(Ctx(), QString::fromUtf8(row.input));
        EXPECT_EQ(e.ElementType(), row.type) << row.what;
        EXPECT_EQ(S(e.Value()), row.stored) << row.what;
        EXPECT_EQ(e.isAmount(), row.isAmount) << row.what;
        EXPECT_EQ(e.isWholeNumber(), row.isWholeNumber) << row.what;
    }
}

// NIL is typed as a number but holds no amount. The 0.0 is also what plain text and dates answer,
// so a caller has to ask isAmount to know whether an amount was there.
TEST_F(Typing, NilHasNoAmountValue)
{
    const TTextElement nil(Ctx(), QStringLiteral("NIL"));
    EXPECT_EQ(nil.ElementType(), tenumber);
    EXPECT_EQ(nil.AmountValue(), 0.0);
    EXPECT_FALSE(nil.isAmount());
}

TEST_F(Typing, TypeNamesAndPredicates)
{
    const TTextElement date(Ctx(), QStringLiteral("12/05/2024"));
    const TTextElement number(Ctx(), QStringLiteral("4.50"));
    const TTextElement text(Ctx(), QStringLiteral("Coffee"));
    // Built without a text, so it shows the type an element has before anything is assigned: text.
    const TTextElement empty(Ctx());
    EXPECT_EQ(S(date.ElementTypeAsString()), "date");
    EXPECT_EQ(S(number.ElementTypeAsString()), "number");
    EXPECT_EQ(S(text.ElementTypeAsString()), "text");
    EXPECT_EQ(S(empty.ElementTypeAsString()), "text");
    EXPECT_TRUE(date.isDate());
    EXPECT_FALSE(date.isText());
    EXPECT_TRUE(text.isText());
    EXPECT_FALSE(number.isText());
    EXPECT_FALSE(number.isDate());
}

// Asking for the value of the wrong kind answers 0.0 instead of failing, so each element here is
// also asked for the value it does not have.
TEST_F(Typing, ValuesOfDatesAndAmounts)
{
    const TTextElement date(Ctx(), QStringLiteral("12/05/2024"));
    // The month comes first under the English settings: "12/05/2024" is 5 December, not 12 May.
    // That is also why "13/25/2024" in the typing table is no date.
    EXPECT_DOUBLE_EQ(date.DateValue(), DayAt13(2024, 12, 5));
    EXPECT_EQ(date.AmountValue(), 0.0);

    const TTextElement amount(Ctx(), QStringLiteral("(45.00)"));
    // Parentheses mean a negative amount, so "(45.00)" gives -45.
    EXPECT_DOUBLE_EQ(amount.AmountValue(), -45.0);
    EXPECT_EQ(amount.DateValue(), 0.0);

    const TTextElement text(Ctx(), QStringLiteral("Coffee"));
    EXPECT_EQ(text.AmountValue(), 0.0);
    EXPECT_EQ(text.DateValue(), 0.0);
}

// The year is filled in when DateValue is asked, not when the text is typed: a year set on the
// element wins, and 0 falls back to the statement year. "Jan 12" thus moves from 2026 to 2023 to
// 2021 without a new assignment.
TEST_F(Typing, DateWithoutYearUsesElementYearElseStatementYear)
{
    TTextElement e(Ctx(), QStringLiteral("Jan 12"));
    // An assertion, because the day counts below mean nothing unless the text was typed as a date.
    ASSERT_TRUE(e.isDate());
    EXPECT_DOUBLE_EQ(e.DateValue(), DayAt13(2026, 1, 12)) << "year 0: the statement year";
    e.SetYear(2023);
    EXPECT_EQ(e.Year(), 2023);
    EXPECT_DOUBLE_EQ(e.DateValue(), DayAt13(2023, 1, 12));
    // Set while the element still carries 2023; putting its own year back to 0 is what lets 2021
    // through.
    TDateHelper::SetStatementYear(Ctx(), 2021);
    e.SetYear(0);
    EXPECT_DOUBLE_EQ(e.DateValue(), DayAt13(2021, 1, 12));
}

// The flag works in two ways: setting it changes the type at once, and while it is set later
// assignments keep the text but type it as text. Clearing it leaves the type as it was until the
// next SetValue.
TEST_F(Typing, TreatAsTextForcesTextAndStays)
{
    TTextElement e(Ctx(), QStringLiteral("12.50"));
    ASSERT_EQ(e.ElementType(), tenumber);
    e.SetTreatAsText(true);
    EXPECT_EQ(e.ElementType(), tetext) << "at once";
    e.SetValue(QStringLiteral("12/05/2024"));
    EXPECT_EQ(e.ElementType(), tetext) << "for later assignments";
    EXPECT_EQ(S(e.Value()), "12/05/2024");
    e.SetTreatAsText(false);
    EXPECT_EQ(e.ElementType(), tetext) << "clearing the flag types nothing";
    e.SetValue(QStringLiteral("4.50"));
    EXPECT_EQ(e.ElementType(), tenumber);
}

// A long statement holds two elements for nearly every piece it prints (the
// raw piece and its merged copy): 10,000 pages are about 3.3 million. A
// field added carelessly (or a flag or type widened back to an int) shows
// here before it shows as hundreds of megabytes.
TEST(TextElementLayout, ElementsAndTheirStampsStayCompact)
{
    // Upper bounds rather than exact sizes, so a platform with smaller pointers passes too.
    EXPECT_LE(sizeof(TRecognitionStamp), 16u);
    // At 3.3 million elements this limit comes to about 450 MB, and one more 8-byte field would
    // add some 26 MB.
    EXPECT_LE(sizeof(TTextElement), 136u);
}

TEST_F(Typing, CreationDefaults)
{
    // The constructor takes top, left, height, width, while TBox lists width before height. Four
    // different numbers make a swapped pair show up.
    const TTextElement e(Ctx(), QStringLiteral("Coffee"), 10, 20, 30, 40);
    EXPECT_EQ(e.Top, 10);
    EXPECT_EQ(e.Left, 20);
    EXPECT_EQ(e.Height, 30);
    EXPECT_EQ(e.Width, 40);
    EXPECT_EQ(e.LineNumber, 0);
    EXPECT_EQ(e.Year(), 0);
    EXPECT_FALSE(e.IsArtificial());
    EXPECT_FALSE(e.TreatAsText());
    EXPECT_FALSE(e.Broken());
    EXPECT_EQ(e.HeaderElement, nullptr);

    const TTextElement bare(Ctx(), QStringLiteral("12.50"));
    EXPECT_EQ(bare.ElementType(), tenumber) << "typed at creation";
    EXPECT_EQ(bare.Top + bare.Left + bare.Height + bare.Width, 0);
}

// ---- the dot-separator state across a page --------------------------------

struct DotStep {
    const char* input;
    TTextElementType type;
};

// One page in miniature: the steps are typed in order against the same state, and `dotAfter` is
// whether the dot still separates date parts after the last one.
struct DotRow {
    const char* what;
    std::vector<DotStep> steps;
    bool dotAfter;
};

// A dot can separate date parts or mark decimals, and earlier texts decide which. After
// "12/05/2024" the dot is off, so "12.05.2024" is text and "12.05" a number. From a fresh state
// "12.05" is a date, and having confirmed dotted dates it keeps the dot on even when "4.50"
// follows.
TEST_F(Typing, DotStateCarriesFromElementToElement)
{
    const std::vector<DotRow> rows = {
        { "slash date switches the dot off",
            { { "12/05/2024", tedate }, { "12.05.2024", tetext }, { "12.05", tenumber } }, false },
        { "an earlier dotted date keeps dotted dates",
            { { "12.05.2024", tedate }, { "12/05/2024", tedate }, { "12.05.2024", tedate } }, true },
        { "plain decimal switches the dot off", { { "4.50", tenumber }, { "12.05.2024", tetext } }, false },
        { "marker amount follows the decimal rule", { { "*25.00", tenumber }, { "12.05.2024", tetext } },
            false },
        { "comma after the dot is no plain decimal", { { "1.234,56", tenumber }, { "12.05.2024", tedate } },
            true },
        { "currency mark is no plain decimal", { { "EUR 12.50", tenumber }, { "12.05.2024", tedate } },
            true },
        { "while the dot counts, a short dotted text is a date",
            { { "12.05", tedate }, { "4.50", tenumber } }, true },
        { "compact date of six needs the dot state",
            { { "5Jan24", tedate }, { "4.50", tenumber }, { "5Jan24", tetext } }, false },
        { "compact dates of five, seven and nine need nothing",
            { { "4.50", tenumber }, { "12Jan", tedate }, { "12Jan24", tedate }, { "12Jan2024", tedate } },
            false },
        { "NIL leaves the state alone", { { "N.I.L.", tenumber }, { "12.05.2024", tedate } }, true },
        { "a sentence with a dotted date keeps dotted dates after a slash date",
            { { "1/2", tedate }, { "vom 01.01.2020 bis 02.02.2020", tetext }, { "19.01.", tedate } }, true },
        { "a dotted number in a sentence is no date", { { "1/2", tedate }, { "Version 1.2.3 of 12.5", tetext },
            { "19.01.", tetext } }, false },
    };
    for (const DotRow& row : rows) {
        // Once per row and not per step, since carrying the state from step to step is what is
        // tested.
        ResetTestContext();
        for (const DotStep& step : row.steps) {
            const TTextElement e(Ctx(), QString::fromUtf8(step.input));
            EXPECT_EQ(e.ElementType(), step.type) << row.what << ": " << step.input;
        }
        // The elements are gone by now; the state outlives them because it belongs to the context.
        EXPECT_EQ(TDateHelper::IsDotConsideredAsSeparator(Ctx()), row.dotAfter) << row.what;
    }
}

// SetValue must not return early when the text is unchanged. "5Jan24" is a date while the dot
// counts and text once "4.50" has switched it off, so a shortcut for equal texts would leave the
// old type standing.
TEST_F(Typing, SameTextIsTypedAgainOnEveryAssignment)
{
    TTextElement e(Ctx(), QStringLiteral("5Jan24"));
    ASSERT_TRUE(e.isDate());
    const TTextElement decimal(Ctx(), QStringLiteral("4.50")); // the dot stops separating dates
    e.SetValue(e.Value());
    EXPECT_TRUE(e.isText()) << "the unchanged text meets the changed state";
}

// ---- value tests -----------------------------------------------------------

struct CheckRow {
    const char* what;
    const char* input;
    // What it answers depends on the test using the row: CheckIfAmount in one, isWholeNumber in
    // the other.
    bool expected;
};

// An amount needs a decimal mark with digits behind it, so "12" and "12." both fail. Either mark
// will do under English settings: "1,234.56" and "1.234,56" both pass. The loop has no reset, so a
// row added here should not count on a fresh state.
TEST_F(Typing, CheckIfAmountNeedsDigitsAfterTheMark)
{
    const std::vector<CheckRow> rows = {
        { "decimal point", "12.5", true },
        { "two decimals", "12.50", true },
        { "trailing point", "12.", false },
        { "no mark at all", "12", false },
        { "thousands and decimals", "1,234.56", true },
        { "European style", "1.234,56", true },
        { "decimal comma", "12,50", true },
        { "parentheses", "(45.00)", true },
        { "not an amount", "Coffee", false },
        { "date", "12/05/2024", false },
        { "empty", "", false },
    };
    for (const CheckRow& row : rows)
        EXPECT_EQ(TTextElement::CheckIfAmount(Ctx(), QString::fromUtf8(row.input)), row.expected) << row.what;
}

TEST_F(Typing, CheckIfDateIsTheRecogniser)
{
    EXPECT_TRUE(TTextElement::CheckIfDate(Ctx(), QStringLiteral("12 Jan 2024")));
    EXPECT_FALSE(TTextElement::CheckIfDate(Ctx(), QStringLiteral("Coffee")));
    // A null string is an ordinary "no", so callers need not test for it first.
    EXPECT_FALSE(TTextElement::CheckIfDate(Ctx(), QString()));
}

// The answer comes from the text and not from the element's type. A sign is accepted ("-5"), a
// thousands comma is not ("1,234"), and digits too large for a 32-bit integer, such as
// 99999999999, give false instead of a wrapped number.
TEST_F(Typing, WholeNumberWhateverTheType)
{
    const std::vector<CheckRow> rows = {
        { "six digits read as a number", "123456", true },
        { "zero is short enough", "0", true },
        { "negative short number", "-5", true },
        { "decimal amount", "12.50", false },
        { "thousands comma", "1,234", false },
        { "text with a number", "Ref 12", false },
        { "text around a count", "^42^", true },
        { "overflowing digits", "99999999999", false },
    };
    for (const CheckRow& row : rows) {
        const TTextElement e(Ctx(), QString::fromUtf8(row.input));
        EXPECT_EQ(e.isWholeNumber(), row.expected) << row.what;
    }
    TTextElement forced(Ctx(), QStringLiteral("2024"));
    // Forcing the type to text does not take the count away: "2024" still reads as a whole number.
    forced.SetTreatAsText(true);
    EXPECT_TRUE(forced.isWholeNumber()) << "a text that reads as a positive count";
}

// ---- leading date or amount --------------------------------------------

struct ExtractRow {
    const char* what;
    const char* input;
    // When false, the two fields below are left empty and are not compared; the test then expects
    // its own marker texts back.
    bool found;
    const char* prefix;
    const char* rest;
};

// The text is cut at a blank, and the last cut whose left part still reads as a date wins: "12 Jan
// 2024 Coffee" gives "12 Jan 2024" rather than "12 Jan". With four blanks after "12/05/2024" the
// cut falls on the fourth, so three stay in the prefix. In "Wednesday 12/05/2024 Coffee" the blank
// after the date is the 21st character, beyond the search. A date with no blank after it is not
// found.
TEST_F(Typing, ExtractDateTakesTheLongestLeadingDate)
{
    const std::vector<ExtractRow> rows = {
        { "slash date and memo", "12/05/2024 Coffee shop", true, "12/05/2024", "Coffee shop" },
        { "date in words", "12 Jan 2024 Coffee", true, "12 Jan 2024", "Coffee" },
        { "longest prefix keeps its blanks, rest trimmed", "12/05/2024    Coffee ", true, "12/05/2024   ",
            "Coffee" },
        { "date not at the start", "Coffee 12/05/2024", false, "", "" },
        { "blank at position 20 is looked at", "Wed 12/05/2024 Coffee", true, "Wed 12/05/2024", "Coffee" },
        { "blank at position 21 is not", "Wednesday 12/05/2024 Coffee", false, "", "" },
        { "no blank", "12/05/2024", false, "", "" },
    };
    for (const ExtractRow& row : rows) {
        const TTextElement e(Ctx(), QString::fromUtf8(row.input));
        // Filled beforehand so that a failed call which clears or overwrites its outputs is
        // caught.
        QString prefix = QStringLiteral("untouched");
        QString rest = QStringLiteral("untouched");
        EXPECT_EQ(e.ExtractDate(prefix, rest), row.found) << row.what;
        // Must agree with ExtractDate, so that a caller may ask first and extract afterwards.
        EXPECT_EQ(e.StartsWithDate(), row.found) << row.what;
        EXPECT_EQ(S(prefix), row.found ? row.prefix : "untouched") << row.what;
        EXPECT_EQ(S(rest), row.found ? row.rest : "untouched") << row.what;
    }
}

// A blank may belong to the amount: "1 234.50 Rent paid" is cut at the second blank, not the
// first, where "1" alone has no decimals. The prefix may be 19 characters long at most.
TEST_F(Typing, ExtractAmountTakesTheLeadingAmount)
{
    const std::vector<ExtractRow> rows = {
        { "amount and memo", "12.50 Coffee", true, "12.50", "Coffee" },
        { "amount with blanks", "1 234.50 Rent paid", true, "1 234.50", "Rent paid" },
        { "amount not at the start", "Coffee 12.50", false, "", "" },
        { "prefix of 19", "0000000000000012.50 x", true, "0000000000000012.50", "x" },
        { "prefix of 20 is too long", "00000000000000012.50 x", false, "", "" },
    };
    for (const ExtractRow& row : rows) {
        const TTextElement e(Ctx(), QString::fromUtf8(row.input));
        QString prefix = QStringLiteral("untouched");
        QString rest = QStringLiteral("untouched");
        EXPECT_EQ(e.ExtractAmount(prefix, rest), row.found) << row.what;
        EXPECT_EQ(S(prefix), row.found ? row.prefix : "untouched") << row.what;
        EXPECT_EQ(S(rest), row.found ? row.rest : "untouched") << row.what;
    }
}

// ---- geometry ---------------------------------------------------------------

struct EdgeRow {
    const char* what;
    TBox element;
    // `right` and `bottom` are the last units inside the box, so an empty box at 0 has both at -1.
    int right, bottom, middle, hmiddle;
};

// Left 50 and width 40 end at 50 + 40 - 1 = 89. The middles fit start + size / 2 - 1 in whole
// numbers, but not before the start: height 21 from 100 gives 100 + 10 - 1 = 109, as height 20
// does, and height 1 stays at 100 instead of 99.
TEST_F(Typing, DerivedEdges)
{
    const std::vector<EdgeRow> rows = {
        { "ordinary", { .top = 100, .left = 50, .width = 40, .height = 20 }, 89, 119, 109, 69 },
        { "odd sizes truncate", { .top = 100, .left = 50, .width = 41, .height = 21 }, 90, 120, 109, 69 },
        { "height 1 has its middle at the top", { .top = 100, .left = 50, .width = 1, .height = 1 }, 50, 100,
            100, 50 },
        { "height 2 as well", { .top = 100, .left = 50, .width = 2, .height = 2 }, 51, 101, 100, 50 },
        { "empty rectangle", { .top = 0, .left = 0, .width = 0, .height = 0 }, -1, -1, 0, 0 },
    };
    for (const EdgeRow& row : rows) {
        const std::unique_ptr<TTextElement> e = MakeElement(QStringLiteral("x"), row.element);
        EXPECT_EQ(e->Right(), row.right) << row.what;
        EXPECT_EQ(e->Bottom(), row.bottom) << row.what;
        EXPECT_EQ(e->Middle(), row.middle) << row.what;
        EXPECT_EQ(e->HMiddle(), row.hmiddle) << row.what;
    }
}

// Takes edges, not sizes, in the order top, left, bottom, right. Both far edges are inclusive, to
// match Right() and Bottom() of an element. The line holds no texts; its four edges are set by
// hand.
TLine LineBox(int top, int left, int bottom, int right)
{
    TLine line;
    line.Top = top;
    line.Left = left;
    line.Bottom = bottom;
    line.Right = right;
    return line;
}

struct FitRow {
    const char* what;
    TBox element;
    bool fits;
};

// "Horizontally" means on the same printed line: vertical ranges are compared and left and right
// ignored, so an element at left 5000 fits a line ending at 1000. One shared unit is enough: top
// 90 with height 11 ends at 100 and fits, with height 10 it ends at 99 and does not.
TEST_F(Typing, FitsLineHorizontallyIsVerticalOverlap)
{
    const TLine line = LineBox(100, 0, 119, 1000);
    const std::vector<FitRow> rows = {
        { "inside", { .top = 105, .left = 5000, .width = 10, .height = 10 }, true },
        { "touching the top edge", { .top = 90, .left = 0, .width = 10, .height = 11 }, true },
        { "just above", { .top = 90, .left = 0, .width = 10, .height = 10 }, false },
        { "touching the bottom edge", { .top = 119, .left = 0, .width = 10, .height = 10 }, true },
        { "just below", { .top = 120, .left = 0, .width = 10, .height = 10 }, false },
        { "around the line", { .top = 50, .left = 0, .width = 10, .height = 200 }, true },
    };
    for (const FitRow& row : rows) {
        const std::unique_ptr<TTextElement> e = MakeElement(QStringLiteral("x"), row.element);
        EXPECT_EQ(e->FitsLineHorizontally(line), row.fits) << row.what;
    }
}

// The counterpart for columns: horizontal ranges are compared, so an element far below still fits
// its header. Left 91 with width 10 ends at 100, the header's first unit, and fits; left 90 ends
// at 99 and does not.
TEST_F(Typing, FitsLineVerticallyIsHorizontalOverlap)
{
    const TLine header = LineBox(0, 100, 20, 199);
    const std::vector<FitRow> rows = {
        { "under the header", { .top = 500, .left = 120, .width = 10, .height = 10 }, true },
        { "ending on the left edge", { .top = 500, .left = 91, .width = 10, .height = 10 }, true },
        { "ending just left", { .top = 500, .left = 90, .width = 10, .height = 10 }, false },
        { "starting on the right edge", { .top = 500, .left = 199, .width = 10, .height = 10 }, true },
        { "starting just right", { .top = 500, .left = 200, .width = 10, .height = 10 }, false },
    };
    for (const FitRow& row : rows) {
        const std::unique_ptr<TTextElement> e = MakeElement(QStringLiteral("x"), row.element);
        EXPECT_EQ(e->FitsLineVertically(header), row.fits) << row.what;
    }
}

// The same inclusive overlap between two elements, with the answer equal whichever of them is
// asked. FitsMemoColumn takes a pointer because a table may have no such column, and null then
// means "does not fit".
TEST_F(Typing, FitsElementVerticallyAndMemoColumn)
{
    const std::unique_ptr<TTextElement> column = MakeElement(
        QStringLiteral("Description"), { .top = 0, .left = 100, .width = 100, .height = 20 }); // 100..199
    const std::vector<FitRow> rows = {
        { "overlapping", { .top = 300, .left = 150, .width = 100, .height = 20 }, true },
        { "touching on the left", { .top = 300, .left = 50, .width = 51, .height = 20 }, true },
        { "left of it", { .top = 300, .left = 50, .width = 50, .height = 20 }, false },
        { "touching on the right", { .top = 300, .left = 199, .width = 10, .height = 20 }, true },
        { "right of it", { .top = 300, .left = 200, .width = 10, .height = 20 }, false },
    };
    for (const FitRow& row : rows) {
        const std::unique_ptr<TTextElement> e = MakeElement(QStringLiteral("x"), row.element);
        EXPECT_EQ(e->FitsElementVertically(*column), row.fits) << row.what;
        EXPECT_EQ(column->FitsElementVertically(*e), row.fits) << row.what << " (symmetric)";
        EXPECT_EQ(e->FitsMemoColumn(column.get()), row.fits) << row.what;
        EXPECT_FALSE(e->FitsMemoColumn(nullptr)) << row.what << ": table without a description column";
    }
}

// Stricter than FitsLineVertically: the element's middle must lie right of the line's start, and
// sharing just the last unit is not enough. Left 52 with width 100 has its middle at 52 + 50 - 1 =
// 101, past the start at 100; left 51 lands exactly on it and fails. An element starting at 199
// fails here, though it fits by plain overlap.
TEST_F(Typing, UnderLineNeedsTheLineToStartLeftOfTheMiddle)
{
    const TLine line = LineBox(0, 100, 20, 199);
    const std::vector<FitRow> rows = {
        { "centred under the line", { .top = 100, .left = 120, .width = 40, .height = 20 }, true },
        { "middle one unit right of the line's start", { .top = 100, .left = 52, .width = 100, .height = 20 },
            true }, // HMiddle 101
        { "middle on the line's start", { .top = 100, .left = 51, .width = 100, .height = 20 },
            false }, // HMiddle 100
        { "ends where the line starts", { .top = 100, .left = 60, .width = 41, .height = 20 },
            false }, // Right 100
        { "starts where the line ends", { .top = 100, .left = 199, .width = 40, .height = 20 }, false },
    };
    for (const FitRow& row : rows) {
        const std::unique_ptr<TTextElement> e = MakeElement(QStringLiteral("x"), row.element);
        EXPECT_EQ(e->UnderLine(line), row.fits) << row.what;
    }
}

} // namespace
