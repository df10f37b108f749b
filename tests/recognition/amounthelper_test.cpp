/*
 * Checks how printed amounts are turned into numbers. Texts run through a strict reading, which
 * accepts nothing but an amount with its signs, marks and currency, and a lenient one, which first
 * strips labels and other text around the number. Both depend on the regional decimal and thousand
 * marks, which are shared state: the fixtures set them before each test and put them back
 * afterwards. The same kinds of text are therefore read once with a dot and once with a comma as
 * decimal mark. NormalizeAmountText is checked alone as the step that folds marks into signs.
 */
#include "recognition/amounthelper.h"
#include "common/testcontext.h"
#include "recognition/regional.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A value no conversion produces, so a test sees whether a false result
// really reset the output to 0.
constexpr double kSentinel = 7777.0;

struct StrictCase {
    const char* what;
    QString text;
    bool isAmount;
    double value; // the strict value; 0 when the text is no amount
};

struct LenientCase {
    const char* what;
    QString text;
    bool isAmount; // strict answer
    // A 0 also stands for "refused", because the loop derives the expected success from it. A text
    // whose lenient value really is zero cannot be put in this table.
    double amountValue; // lenient answer
};

struct NormalizeCase {
    const char* what;
    QString text;
    QString normalized;
};

// Runs one strict row: IsAmount, TryParseAmount(Ctx(), strict) with the value reset
// on failure, and the lenient form, which must agree whenever the strict
// form accepts (it only strips more).
void CheckStrictRow(const StrictCase& c)
{
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsAmount(Ctx(), c.text), c.isAmount) << c.text.toStdString();
    // Starting from 0 would hide a parser that leaves the output alone on failure; from 7777 a
    // refused text must visibly bring it to 0.
    double v = kSentinel;
    EXPECT_EQ(TryParseAmount(Ctx(), c.text, v, true), c.isAmount);
    EXPECT_DOUBLE_EQ(v, c.value);
    // A refused text is not compared, as the lenient reading may still find a number in it: "Total
    // 45.00" is no strict amount but has the lenient value 45.
    if (c.isAmount) {
        EXPECT_DOUBLE_EQ(AmountValue(Ctx(), c.text), c.value);
    }
}

// Only the two marks change; every other setting stays as in the English defaults.
TRegionalSettings WithDecimal(QChar decimal, QChar thousands)
{
    TRegionalSettings r = TRegionalSettings::english();
    r.decimalSeparator = decimal;
    r.thousandSeparator = thousands;
    return r;
}

// Keeps a copy of the settings found at the start, so a test that fails or changes the marks does
// not affect the tests after it. The context is reset after each change of the marks, so every
// test starts with a fresh one.
class AmountHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSaved = Regional();
        SetRegional(WithDecimal(u'.', u','));
        ResetTestContext();
    }
    void TearDown() override
    {
        // Runs after a failed assertion as well, so the saved marks return in either case.
        SetRegional(FSaved);
        ResetTestContext();
    }

private:
    TRegionalSettings FSaved;
};

class AmountHelperCommaTest : public AmountHelperTest {
protected:
    void SetUp() override
    {
        // The base must run first: it saves the original settings before the comma marks replace
        // them. Without that call FSaved would hold a default-made value, and the inherited
        // TearDown would install it for the tests that follow.
        AmountHelperTest::SetUp();
        SetRegional(WithDecimal(u',', u'.'));
        ResetTestContext();
    }
};

} // namespace

TEST_F(AmountHelperTest, StrictWithDotDecimal)
{
    // When both marks occur, the last one is the decimal mark, so 1,234.56 and 1.234,56 give the
    // same value. CR and DR both make an amount negative, yet a lone final C does not. Two minus
    // signs cancel, as in (-45.00). The length rows count characters: 115 zeros and "45.00" make
    // 120 and pass, one zero more is refused, and 114 zeros with "45.00-" also make 120, which is
    // too long for the minus to move.
    const StrictCase cases[] = {
        // Grouping and decimal marks of the common notations.
        { "comma groups, dot decimal", u"1,234.56"_s, true, 1234.56 },
        { "dot groups, comma decimal", u"1.234,56"_s, true, 1234.56 },
        { "blank groups, comma decimal", u"1 234,56"_s, true, 1234.56 },
        { "dollar sign", u"$1,234.56"_s, true, 1234.56 },
        { "rand sign with blank groups", u"R 1 234,56"_s, true, 1234.56 },
        { "dot groups, one decimal after comma", u"1.234,5"_s, true, 1234.5 },
        { "blank groups, one decimal after comma", u"1 234,5"_s, true, 1234.5 },
        { "several comma groups", u"1,234,567.89"_s, true, 1234567.89 },
        { "no-break space groups", u"1\u00A0234,56"_s, true, 1234.56 },
        { "narrow no-break space groups", u"1\u202F234,56"_s, true, 1234.56 },
        { "apostrophe groups", u"1'234.56"_s, true, 1234.56 },
        // Signs, credit and debit marks.
        { "parentheses", u"(45.00)"_s, true, -45 },
        { "parentheses with groups", u"(1,234.56)"_s, true, -1234.56 },
        { "trailing minus", u"45.00-"_s, true, -45 },
        { "leading minus", u"-45.00"_s, true, -45 },
        { "blank CR", u"45.00 CR"_s, true, -45 },
        { "glued CR", u"45.00CR"_s, true, -45 },
        { "lower-case cr", u"45.00 cr"_s, true, -45 },
        { "leading CR", u"CR 45.00"_s, true, -45 },
        { "blank DR", u"45.00 DR"_s, true, -45 },
        { "glued D", u"45.00D"_s, true, -45 },
        { "blank D", u"45.00 D"_s, true, -45 },
        { "blank OD", u"45.00 OD"_s, true, -45 },
        { "glued DB", u"45.00DB"_s, true, -45 },
        { "glued DR", u"45.00DR"_s, true, -45 },
        { "glued Dr", u"45.00Dr"_s, true, -45 },
        { "overdrawn after a minus", u"45.00-OD"_s, true, -45 },
        { "German debit mark", u"45.00 S"_s, true, -45 },
        { "German credit mark", u"45.00 H"_s, true, 45 },
        { "a letter S without a number before it", u"S"_s, false, 0 },
        { "final C stays positive", u"45.00C"_s, true, 45 },
        { "plus sign", u"+45.00"_s, true, 45 },
        { "double minus cancels", u"--45.00"_s, true, 45 },
        { "minus inside parentheses cancels", u"(-45.00)"_s, true, 45 },
        // Comma alone: decimal with 1, 2 or 4 digits after it, else grouping.
        { "comma, one digit", u"12,5"_s, true, 12.5 },
        { "comma, two digits", u"12,50"_s, true, 12.5 },
        { "comma, three digits is grouping", u"1,234"_s, true, 1234 },
        { "comma, four digits", u"12,3456"_s, true, 12.3456 },
        { "two comma groups", u"1,234,567"_s, true, 1234567 },
        // Currency codes and symbols.
        { "USD code", u"USD 12.00"_s, true, 12 },
        { "US$ prefix", u"US$12.00"_s, true, 12 },
        { "euro sign", u"\u20AC 1.234,56"_s, true, 1234.56 },
        { "pound sign", u"\u00A345.00"_s, true, 45 },
        { "euro sign read through the wrong code page", u"\u00E2\u201A\u00AC45.00"_s, true, 45 },
        { "en dash from the wrong code page", u"\u009645.00"_s, true, -45 },
        // Plain numbers.
        { "a year-like integer", u"2024"_s, true, 2024 },
        { "no integer part", u".50"_s, true, 0.5 },
        { "surrounding blanks", u"  45.00  "_s, true, 45 },
        // Never amounts.
        { "exponent", u"1.5E3"_s, false, 0 },
        { "a date", u"12/05/2024"_s, false, 0 },
        { "dotted groups with a two-digit tail", u"1.234.56"_s, false, 0 },
        { "a dotted date", u"12.05.20"_s, false, 0 },
        { "a word", u"NIL"_s, false, 0 },
        { "empty", QString(), false, 0 },
        { "blanks only", u"   "_s, false, 0 },
        { "a lone dot", u"."_s, false, 0 },
        { "a lone minus", u"-"_s, false, 0 },
        { "a lone credit mark", u"CR"_s, false, 0 },
        { "marks and signs but no digit", u"(US$ -.CR)"_s, false, 0 },
        { "two dots", u"1.2.3"_s, false, 0 },
        { "a label before the number", u"Total 45.00"_s, false, 0 },
        { "non-ASCII digits", u"\u0664\u0665"_s, false, 0 },
        // The ceiling has no counterpart below zero.
        { "largest amount", u"999,999,999,999.99"_s, true, 999999999999.99 },
        { "above the ceiling", u"1000000000000"_s, false, 0 },
        { "above the ceiling with decimals", u"1,000,000,000,000.00"_s, false, 0 },
        { "no lower bound", u"-1000000000000"_s, true, -1000000000000.0 },
        // The length limit counts the raw text, blanks included.
        { "120 characters", QString(115, u'0') + u"45.00"_s, true, 45 },
        { "121 characters", QString(116, u'0') + u"45.00"_s, false, 0 },
        { "a trailing minus moves only in texts under 120 characters", QString(114, u'0') + u"45.00-"_s,
            false, 0 },
        { "121 characters, padded with blanks", QString(116, u' ') + u"45.00"_s, false, 0 },
    };
    // Each row also goes through the lenient reading when it is an amount, so a change to either
    // reading can fail here.
    for (const StrictCase& c : cases)
        CheckStrictRow(c);
}

TEST_F(AmountHelperTest, LenientStripsWhatStrictRefuses)
{
    // Stripping works at the ends only. "Page 2" loses its label and leaves 2, but "Page 1 of 3"
    // still has a word between two numbers and is refused. Limits are not relaxed either: 116
    // blanks before "45.00" make 121 characters and are refused, though only blanks would have to
    // go.
    const LenientCase cases[] = {
        { "label before the number", u"Total 45.00"_s, false, 45 },
        { "label and currency code", u"Amount: 1,234.56 USD"_s, false, 1234.56 },
        { "label and dollar sign", u"Balance: $2,500.00"_s, false, 2500 },
        // The minus of a trailing mark moves in front of the label, where the
        // leading strip keeps it, so the label is never stripped.
        { "label before a credit mark", u"Paid 45.00 CR"_s, false, 0 },
        { "a word alone", u"Balance"_s, false, 0 },
        { "a word with an E left at its end reads as an exponent", u"45.00 each"_s, false, 0 },
        { "page number", u"Page 2"_s, false, 2 },
        { "page of pages", u"Page 1 of 3"_s, false, 0 },
        { "trailing punctuation", u"45.00*"_s, false, 45 },
        { "exponent stays refused", u"1.5E3"_s, false, 0 },
        { "above the ceiling stays refused", u"Total 1000000000000"_s, false, 0 },
        { "121 characters", QString(116, u' ') + u"45.00"_s, false, 0 },
        { "empty", QString(), false, 0 },
    };
    for (const LenientCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The strict answer is false in all these rows, which shows that any value found below
        // comes from the extra stripping.
        EXPECT_EQ(IsAmount(Ctx(), c.text), c.isAmount);
        EXPECT_DOUBLE_EQ(AmountValue(Ctx(), c.text), c.amountValue);
        double v = kSentinel;
        // Asks for the lenient form, which must report success exactly when it has a value, and
        // reset the output otherwise.
        EXPECT_EQ(TryParseAmount(Ctx(), c.text, v, false), c.amountValue != 0);
        EXPECT_DOUBLE_EQ(v, c.amountValue);
    }
}

TEST_F(AmountHelperCommaTest, StrictWithCommaDecimal)
{
    // The same text can change its value with the marks: "1,234" is 1234 under the dot settings
    // and 1.234 here. "1,234,567" was two groups there, but now has two decimal marks and is
    // refused. With both marks present the notation is still recognised from the text, so
    // "1,234.56" reads alike under either setting.
    const StrictCase cases[] = {
        { "a comma with three digits is now the decimal mark", u"1,234"_s, true, 1.234 },
        { "a dot decimal still reads", u"1234.56"_s, true, 1234.56 },
        { "comma groups, dot decimal", u"1,234.56"_s, true, 1234.56 },
        { "dot groups, comma decimal", u"1.234,56"_s, true, 1234.56 },
        { "blank groups, comma decimal", u"1 234,56"_s, true, 1234.56 },
        { "comma, two digits", u"12,50"_s, true, 12.5 },
        { "comma, one digit", u"12,5"_s, true, 12.5 },
        { "parentheses", u"(45,00)"_s, true, -45 },
        { "credit mark", u"45,00 CR"_s, true, -45 },
        { "integer", u"2024"_s, true, 2024 },
        { "two comma groups no longer read", u"1,234,567"_s, false, 0 },
        { "a lone comma is the decimal mark alone", u","_s, false, 0 },
        { "exponent", u"1,5E3"_s, false, 0 },
        { "dotted groups with a two-digit tail", u"1.234.56"_s, false, 0 },
        { "largest amount", u"999.999.999.999,99"_s, true, 999999999999.99 },
        { "above the ceiling", u"1000000000000"_s, false, 0 },
        { "no lower bound", u"-1000000000000"_s, true, -1000000000000.0 },
    };
    for (const StrictCase& c : cases)
        CheckStrictRow(c);
}

TEST_F(AmountHelperCommaTest, LenientWithCommaDecimal)
{
    EXPECT_DOUBLE_EQ(AmountValue(Ctx(), u"Saldo 1.234,56 EUR"_s), 1234.56);
    // The label is stripped first, then the comma is read by the regional marks, giving 1.234 and
    // not 1234.
    EXPECT_DOUBLE_EQ(AmountValue(Ctx(), u"Total 1,234"_s), 1.234);
}

TEST_F(AmountHelperTest, NormalizeFoldsMarksIntoSigns)
{
    // The result is still text on its way to a number, not one ready to convert. "45.00 DR" keeps
    // its minus at the end while a final D puts it in front, and group blanks survive, as in " 1
    // 234.56". A text that is no amount, such as xyz, comes back trimmed and in upper case without
    // any sign of failure.
    const NormalizeCase cases[] = {
        { "parentheses become a leading minus", u"(45.00)"_s, u"-45.00"_s },
        { "blank DR becomes a trailing minus", u"45.00 DR"_s, u"45.00-"_s },
        { "final D becomes a leading minus", u"45.00d"_s, u"-45.00"_s },
        { "final C is dropped", u"45.00C"_s, u"45.00"_s },
        { "CR before the number", u"cr 45.00"_s, u"-45.00"_s },
        { "comma decimal with dot groups", u"1.234,56"_s, u"1234.56"_s },
        { "currency code leaves its blank", u"USD 12.00"_s, u" 12.00"_s },
        { "rand sign and blanks", u"R 1 234,56"_s, u" 1 234.56"_s },
        { "trimmed and upper-cased", u"  xyz  "_s, u"XYZ"_s },
        { "empty", QString(), QString() },
    };
    for (const NormalizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Compares the exact text, so the leading blank left behind by a removed currency mark is
        // part of the expected result.
        EXPECT_EQ(NormalizeAmountText(c.text), c.normalized);
    }
}

TEST_F(AmountHelperTest, IsAmountOfEmptyTextIsFalse)
{
    // A null QString and an empty one are different states in Qt, though they compare equal; both
    // must be refused.
    EXPECT_FALSE(IsAmount(Ctx(), QString()));
    EXPECT_FALSE(IsAmount(Ctx(), u""_s));
    EXPECT_DOUBLE_EQ(AmountValue(Ctx(), QString()), 0);
}
