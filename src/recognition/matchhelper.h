#pragma once
// Keyword lists and matching a text against them.
//
// A keyword list is written as one text of comma-separated items, each
// normally in double quotes: "CCY","Currency","MONEDA". Items are compared in
// upper case with blanks and dots removed. The parser asks hundreds of
// thousands of questions per statement, so a list is split and normalised
// once, when its TKeywordList is built, and reused for every call.

#include <QString>
#include <QStringList>
#include <vector>

class TKeywordList {
public:
    TKeywordList() = default;
    // Parses and normalises `listText` (upper case, blanks and dots removed).
    explicit TKeywordList(const QString& listText);

    const std::vector<QString>& items() const { return FItems; }
    bool contains(const QString& normalisedItem) const;
    bool isEmpty() const { return FItems.empty(); }
    int size() const { return static_cast<int>(FItems.size()); }
    // The list text it was built from.
    const QString& text() const { return FText; }

private:
    QString FText;
    std::vector<QString> FItems;
};

class TMatchHelper {
public:
    // Does `sValue` match an item of `matches`? Exact mode when
    // `HasToBeExact`; otherwise starts-with mode when `HastoStartWith`, else
    // contains mode. `ExtraValue` is one more item for this call only.
    static bool Match(const QString& sValue, const TKeywordList& matches,
                      bool HasToBeExact = false, bool HastoStartWith = false,
                      const QString& ExtraValue = QString());

    // The value as Match compares it: punctuation removed, "payment s" kept
    // apart from "PAYMENTS", blanks removed, upper case.
    static QString CleanValue(const QString& sValue);

    // Index of the first entry of `list` that matches `matches`, -1 when none.
    // `ExcludeList` (may be null) holds entries already taken: they are
    // skipped, and unless `dry` the matched entry is appended to it.
    // Entries matching `NegativeMatch` (contains mode, or starts-with when
    // `NegativeMatchStart`) and entries not containing `AdditionalMatch`
    // are skipped.
    static int MatchList(const QStringList& list, const TKeywordList& matches,
                         bool HasToBeExact, bool HastoStartWith,
                         const QString& ExtraValue, QStringList* ExcludeList,
                         const TKeywordList* NegativeMatch = nullptr,
                         bool NegativeMatchStart = false,
                         const QString& AdditionalMatch = QString(),
                         bool dry = false);
};

// The shared column-title vocabulary. Each is built once on first use.
namespace Keywords {
const TKeywordList& DateHeaders();
const TKeywordList& DateHeadersShort();
const TKeywordList& DateHeadersStrict();
const TKeywordList& DateWords();
const TKeywordList& AmountHeaders();
const TKeywordList& DebitHeaders();
const TKeywordList& CreditHeaders();
const TKeywordList& MemoHeaders();
const TKeywordList& MemoHeadersShort();
const TKeywordList& CheckHeaders();
const TKeywordList& BalanceHeaders();
const TKeywordList& TypeHeaders();
const TKeywordList& ReferenceHeaders();
const TKeywordList& CurrencyHeaders();
const TKeywordList& InstrumentHeaders();
const TKeywordList& NotHeaderPhrases();
const TKeywordList& NoBreakPhrases();
const TKeywordList& MonthAbbreviations();
const TKeywordList& DebitCreditHeaders();
const TKeywordList& MoneyHeaders();
const TKeywordList& TableHeaders();
const TKeywordList& AllHeaders();
} // namespace Keywords
