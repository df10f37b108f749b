#include "app/hinthelper.h"

#include "recognition/matchhelper.h"

#include <vector>

namespace {

// Keys of the hint texts in the main window's section of the language
// files; 0 for the rows whose hint has no key and stays English.
constexpr quint16 kNoKey = 0;
constexpr quint16 kDefaultHintKey = 10461;
constexpr quint16 kFirstHintKey = 10439;
constexpr quint16 kLastHintKey = 10461;

const char* const kDefaultHint
    = "Hover your mouse over things that are not clear. Visit Help page to see a brief "
      "introduction about how the process works";

struct THintRow {
    TKeywordList keywords;
    quint16 key;
    // Null for the row that stops the lookup without a hint.
    const char* hint;
};

// The keyword table, built once, in lookup order.
const std::vector<THintRow>& HintRows()
{
    static const std::vector<THintRow> rows = [] {
        const auto row = [](const char* list, quint16 key, const char* hint) {
            return THintRow { TKeywordList(QString::fromUtf8(list)), key, hint };
        };
        return std::vector<THintRow> {
            row(R"("AmountSign")", 10439,
                "Use Change +/- to reverse amount signs for whole file. Useful for credit card files with "
                "positive "
                "amounts for expenses"),
            row(R"("AccountType")", 10440,
                "Account Type is important as the account type from your file is used to show you existing "
                "accounts"),
            row(R"("AccountNumber","Account#")", 10441,
                "Account ID(#,number) is important for multiple accounts. Use different number for different "
                "accounts."),
            row(R"("AccountName")", 10442,
                "Account Name on the QIF file must match the account name in the accounting software. Check "
                "the "
                "tutorial for all details."),
            row(R"("Balance")", 10443,
                "Balance is not important as you are importing transactions, buy you can set it your "
                "software uses "
                "it."),
            row(R"("BankID")", 10444, "Bank ID can be any number, unless you specifically want to set it."),
            row(R"("BranchID")", 10445,
                "Branch ID is optional in most cases, and you can set it if needed by your accounting "
                "software."),
            row(R"("Currency")", kNoKey, nullptr),
            row(R"("Cleared")", 10447,
                R"(To set imported transactions as cleared, use the "Mark transactions as cleared" checkbox.)"),
            row(R"("DateFormat")", 10450,
                "Check with your accounting software for expected format, in many cases it has to be the "
                "system "
                "where you import data, expect for Quicken and Quickbooks."),
            row(R"("DeterministicReference")", 10451,
                "Unless assigned from your file, references are generated to be unique to guarantee import. "
                "When "
                R"(files overlap, try to set the "Generate the reference from date, amount, payee, check".)"),
            row(R"("DetectCreditCard")", 10452,
                "Some credit card files have expenses as positive amounts. For some cases this can be "
                "detected and "
                R"(reversed. Use "Change +/-" to make expenses negative.)"),
            row(R"("Duplicate")", 10453,
                "When payee or memo is missing, fill payee or memo from each other. This helps as different "
                "software "
                "may show only payee or memo during import."),
            row(R"("Encoding")", 10454,
                "For non-lating characters, use Encoding to read or save the file in expected codepage."),
            row(R"("FieldSeparator")", 10455,
                "CSV files separate fields with coma, semicolon or tab. If the converter does not detect it "
                "correctly, set it manually."),
            row(R"("INTUBID")", 10456,
                "INTU.BID defines bank label shown during import. Keep default value if your bank is not "
                "listed."),
            row(R"("LimitMemo")", 10457,
                "Some software does not import long memos, for example, Quicken limits memo to 63 "
                "characters."),
            row(R"("NoBodyDetection")", 10458,
                "Some CSV files have additional info that is skipped. If actual transactions are skipped set "
                R"("Parse as is" checkbox.)"),
            row(R"("OpenAfter")", 10459,
                R"(Set "Open After Save" to open application handling converted files to start import right after )"
                "the conversion."),
            row(R"("PDFLIBRARY")", kNoKey,
                "Try a different library if your PDF file is not parsed correctly by selected library."),
            row(R"("EMPTYNAME")", kNoKey,
                "QBO/QFX/OFX files require name to be present for transactions. Quickbooks, Quicken and "
                "other "
                "software may not import created file if name is not present. Leave unchecked unless you "
                "know it is "
                "what you want."),
            row(R"("CREDITCARDSWITCH")", kNoKey,
                "Expenses must be negative and payments to the account must be positive. Your credit card "
                "file may "
                "have expenses positive."),
            row(R"("Target")", 10460,
                "Accounting software has different expectactions for the same format. Choose correct "
                "application "
                "before converting."),
        };
    }();
    return rows;
}

bool IsHintKey(quint16 key)
{
    if (key == kDefaultHintKey)
        return true;
    if (key < kFirstHintKey || key > kLastHintKey)
        return false;
    for (const THintRow& r : HintRows()) {
        if (r.key == key)
            return true;
    }
    return false;
}

} // namespace

bool THintTexts::Translate(quint16 key, const QString& value)
{
    if (!IsHintKey(key))
        return false;
    FTexts.insert(key, value);
    return true;
}

QString THintTexts::Text(quint16 key, const QString& english) const
{
    if (key == kNoKey)
        return english;
    return FTexts.value(key, english);
}

THintPackage THintHelper::GetHint(const QString& s, const QString& product, const THintTexts* texts)
{
    Q_UNUSED(product);
    const QString cleaned = TMatchHelper::CleanValue(s);
    for (const THintRow& r : HintRows()) {
        if (!TMatchHelper::MatchCleaned(cleaned, r.keywords))
            continue;
        if (!r.hint)
            return {};
        const QString english = QString::fromUtf8(r.hint);
        return { texts ? texts->Text(r.key, english) : english, QString() };
    }
    return {};
}

QString THintHelper::DefaultHint(const THintTexts* texts)
{
    const QString english = QString::fromUtf8(kDefaultHint);
    return texts ? texts->Text(kDefaultHintKey, english) : english;
}

THintPanel THintHelper::SetHint(const QString& s, bool AsIs, const QString& product, const THintTexts* texts)
{
    THintPanel panel;
    if (AsIs) {
        panel.Text = s;
        return panel;
    }
    const THintPackage package = GetHint(s, product, texts);
    panel.Result = package.Hint;
    panel.Text = package.Hint.isEmpty() ? DefaultHint(texts) : package.Hint;
    panel.ShowHelpButton = !package.ButtonURL.isEmpty();
    panel.HelpURL = package.ButtonURL;
    return panel;
}
