// Help hints: lookup by control name, the help panel's logic, translated
// hint texts.

#include "app/hinthelper.h"

#include <gtest/gtest.h>

namespace {

// The English hints as the user reads them, written out here a second time
// so that a changed word in the table shows up.
const QString kDateFormatHint = QStringLiteral("Check with your accounting software for expected format, in "
                                               "many cases it has to be the system where you "
                                               "import data, expect for Quicken and Quickbooks.");
const QString kPdfLibraryHint
    = QStringLiteral("Try a different library if your PDF file is not parsed correctly by selected library.");
const QString kTargetHint = QStringLiteral(
    "Accounting software has different expectactions for the same format. Choose correct application before "
    "converting.");
const QString kAmountSignHint = QStringLiteral("Use Change +/- to reverse amount signs for whole file. "
                                               "Useful for credit card files with positive amounts for "
                                               "expenses");
const QString kAccountNumberHint = QStringLiteral(
    "Account ID(#,number) is important for multiple accounts. Use different number for different accounts.");
const QString kClearedHint = QStringLiteral(
    "To set imported transactions as cleared, use the \"Mark transactions as cleared\" checkbox.");
const QString kOpenAfterHint = QStringLiteral(
    "Set \"Open After Save\" to open application handling converted files to start import right after the "
    "conversion.");
const QString kCreditCardSwitchHint = QStringLiteral(
    "Expenses must be negative and payments to the account must be positive. Your credit card file may have "
    "expenses positive.");
const QString kDefaultHint = QStringLiteral("Hover your mouse over things that are not clear. Visit Help "
                                            "page to see a brief introduction about how the "
                                            "process works");

const QString kProduct = QStringLiteral("Ledgerlift");

TEST(HintHelperTest, LooksUpByContainedKeyword)
{
    struct Case {
        const char* what;
        const char* control;
        QString hint;
    };
    const Case cases[] = {
        { "keyword inside the name", "cbInputDateFormat", kDateFormatHint },
        { "keyword in another case", "PDFLibrary", kPdfLibraryHint },
        { "keyword at the end", "rgCSVTarget", kTargetHint },
        { "first row", "btAmountSign", kAmountSignHint },
        { "first keyword of a row with two", "edAccountNumber", kAccountNumberHint },
        { "hint with quotes", "cbCleared", kClearedHint },
        { "hint with quotes, later row", "cbOpenAfterSave", kOpenAfterHint },
        { "upper-case keyword, mixed-case name", "cbCreditCardSwitch", kCreditCardSwitchHint },
        { "currency row stops the lookup", "edOFXCurrency", QString() },
        { "currency wins over a later row", "edCurrencyDateFormat", QString() },
        { "first match wins", "cbDateFormatTarget", kDateFormatHint },
        { "no keyword", "btSave", QString() },
        { "empty name", "", QString() },
        { "'#' is dropped from the name, so Account# never matches", "laAccount#", QString() },
    };
    for (const Case& c : cases) {
        const THintPackage p = THintHelper::GetHint(QString::fromUtf8(c.control), kProduct);
        EXPECT_EQ(p.Hint, c.hint) << c.what;
        EXPECT_TRUE(p.ButtonURL.isEmpty()) << c.what;
    }
}

TEST(HintHelperTest, ProductNameDoesNotMatter)
{
    EXPECT_EQ(THintHelper::GetHint(QStringLiteral("rgCSVTarget"), QString()).Hint, kTargetHint);
    EXPECT_EQ(THintHelper::GetHint(QStringLiteral("rgCSVTarget"), QStringLiteral("Other")).Hint, kTargetHint);
}

TEST(HintHelperTest, PanelShowsHintOrDefault)
{
    struct Case {
        const char* what;
        const char* s;
        bool asIs;
        QString panel;
        QString result;
    };
    const Case cases[] = {
        { "hint found", "cbInputDateFormat", false, kDateFormatHint, kDateFormatHint },
        { "currency: empty tool tip, default in the panel", "edOFXCurrency", false, kDefaultHint, QString() },
        { "no keyword: empty tool tip, default in the panel", "btSave", false, kDefaultHint, QString() },
        { "as is: shown unchanged, nothing answered", "Reading page 3 of 7", true,
            QStringLiteral("Reading page 3 of 7"), QString() },
        { "as is even when it names a control", "rgCSVTarget", true, QStringLiteral("rgCSVTarget"),
            QString() },
    };
    for (const Case& c : cases) {
        const THintPanel p = THintHelper::SetHint(QString::fromUtf8(c.s), c.asIs, kProduct);
        EXPECT_EQ(p.Text, c.panel) << c.what;
        EXPECT_EQ(p.Result, c.result) << c.what;
        EXPECT_FALSE(p.ShowHelpButton) << c.what << ": no hint carries an address";
        EXPECT_TRUE(p.HelpURL.isEmpty()) << c.what;
    }
}

TEST(HintHelperTest, TranslatedTextsReplaceTheirKeysOnly)
{
    THintTexts texts;
    EXPECT_TRUE(texts.Translate(10450, QStringLiteral("Datumsformat prüfen")));
    EXPECT_TRUE(texts.Translate(10460, QStringLiteral("Zielprogramm wählen")));
    EXPECT_TRUE(texts.Translate(10461, QStringLiteral("Maus über ein Feld halten")));
    // Keys that are no hint's: the Currency row's place, the rows without a
    // key, other keys of the window.
    EXPECT_FALSE(texts.Translate(10446, QStringLiteral("x")));
    EXPECT_FALSE(texts.Translate(10448, QStringLiteral("x")));
    EXPECT_FALSE(texts.Translate(10003, QStringLiteral("Durchsuchen")));
    EXPECT_FALSE(texts.Translate(10462, QStringLiteral("x")));

    EXPECT_EQ(THintHelper::GetHint(QStringLiteral("cbInputDateFormat"), kProduct, &texts).Hint,
        QStringLiteral("Datumsformat prüfen"));
    EXPECT_EQ(THintHelper::GetHint(QStringLiteral("rgCSVTarget"), kProduct, &texts).Hint,
        QStringLiteral("Zielprogramm wählen"));
    EXPECT_EQ(THintHelper::GetHint(QStringLiteral("PDFLibrary"), kProduct, &texts).Hint, kPdfLibraryHint)
        << "rows without a key stay English";
    EXPECT_EQ(THintHelper::GetHint(QStringLiteral("edOFXCurrency"), kProduct, &texts).Hint, QString());
    EXPECT_EQ(THintHelper::SetHint(QStringLiteral("btSave"), false, kProduct, &texts).Text,
        QStringLiteral("Maus über ein Feld halten"));
    EXPECT_EQ(THintHelper::GetHint(QStringLiteral("btAmountSign"), kProduct, &texts).Hint, kAmountSignHint)
        << "a key the language file does not carry keeps the English text";

    texts.Clear();
    EXPECT_EQ(
        THintHelper::GetHint(QStringLiteral("cbInputDateFormat"), kProduct, &texts).Hint, kDateFormatHint);
    EXPECT_EQ(THintHelper::DefaultHint(&texts), kDefaultHint);
}

} // namespace
