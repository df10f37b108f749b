#pragma once
// Keyword lists and matching a text against them.
//
// A keyword list is written as one text of comma-separated items, each
// normally in double quotes: "CCY","Currency","MONEDA". Items are compared in
// upper case with blanks and dots removed. The parser asks hundreds of
// thousands of questions per statement, so a list is split and normalised
// once, when its TKeywordList is built, and reused for every call.
//
// Only blanks and dots leave the items, while a value loses a whole set of
// punctuation (see TMatchHelper::CleanValue). An item that keeps one of the
// other punctuation marks ("CHEQUE/DEBIT", "in euro's") therefore never
// matches anything. The vocabulary was tuned with that behaviour, so it is
// kept on purpose.
//
// Matching never fails: every text, however long or malformed, is answered
// with true or false (or an index, or -1).

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

class TKeywordList {
public:
    // A list without items.
    TKeywordList();
    // Parses and normalises `listText`: upper case, blanks and dots removed,
    // then split into items. A quoted item may hold commas; "" inside it
    // stands for one double quote. An unquoted item ends at a comma or a
    // control character; a trailing comma adds an empty item.
    explicit TKeywordList(const QString& listText);
    // The items of `lists` one after the other, as if their texts had been
    // joined with commas.
    static TKeywordList concat(std::initializer_list<const TKeywordList*> lists);

    // The normalised items in list order, repeats included.
    const std::vector<QString>& items() const { return FItems; }
    // Is `normalisedItem` (already upper case, no blanks or dots) an item?
    bool contains(QStringView normalisedItem) const;
    bool isEmpty() const { return FItems.empty(); }
    int size() const { return static_cast<int>(FItems.size()); }
    // The list text it was built from.
    const QString& text() const { return FText; }

    bool hasEmptyItem() const { return FHasEmptyItem; }
    // Does `s` begin with a non-empty item?
    bool hasItemAtStartOf(QStringView s) const;
    // Does a non-empty item occur anywhere in `s`?
    bool hasItemInside(QStringView s) const;

private:
    // The distinct non-empty items as a trie over their code units: the
    // items that share a prefix share its path, so "which items begin s" is
    // one walk down from the root, one step per character of s, instead of
    // a search over the items. Node 0 is the root; a node's children are
    // FEdges[firstEdge, firstEdge + edgeCount), sorted by character.
    struct TNode {
        std::uint32_t firstEdge = 0;
        std::uint32_t edgeCount = 0;
        bool itemEnds = false; // an item ends at this node
    };
    struct TEdge {
        char16_t c = 0;
        std::uint32_t node = 0;
    };
    static constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;

    void buildIndex();
    // The child of `node` along `c`, kNoNode when none.
    std::uint32_t child(std::uint32_t node, char16_t c) const;
    // The longest walk from the root along s: does an item end on it?
    bool itemOnPath(QStringView s) const;

    QString FText;
    std::vector<QString> FItems;
    std::vector<TNode> FNodes;
    std::vector<TEdge> FEdges;
    // The root's children by ASCII character, so most walks start with one
    // lookup; kNoNode where no item begins with that character.
    std::array<std::uint32_t, 128> FRootAscii {};
    bool FHasEmptyItem = false;
};

class TMatchHelper {
public:
    // Does `sValue` match an item of `matches`? Exact mode when
    // `HasToBeExact`; otherwise starts-with mode when `HastoStartWith`, else
    // contains mode. `ExtraValue` is one more item for this call only; it is
    // upper-cased but keeps its blanks and dots, so one holding a blank or a
    // dot never matches. An empty item matches only an empty value, and only
    // in exact mode.
    static bool Match(const QString& sValue, const TKeywordList& matches, bool HasToBeExact = false,
        bool HastoStartWith = false, const QString& ExtraValue = QString());

    // Match for a value that has already been through CleanValue, so that a
    // caller testing one text against several lists cleans it only once.
    static bool MatchCleaned(QStringView cleanedValue, const TKeywordList& matches, bool HasToBeExact = false,
        bool HastoStartWith = false, const QString& ExtraValue = QString());

    // The value as Match compares it: the punctuation ( ) : / $ € £ ¥ Â ™ ®
    // * & \ | . = - # ' ` removed, "payment s" (any case) written
    // "payment_s" in texts longer than 5 characters so that "Payment
    // schedule" is not read as "PAYMENTS", blanks removed, upper case.
    static QString CleanValue(const QString& sValue);

    // Index of the first entry of `list` that matches `matches`, -1 when none.
    // Entries are compared in upper case. An entry "AMOUNT #2" is matched as
    // "AMOUNT" (text before a "#" that is followed by a whole number).
    // `ExcludeList` (may be null) holds upper-case entries already taken:
    // they are skipped, and unless `dry` the matched entry (upper case, "#"
    // suffix kept) is appended to it. Entries whose upper-case form matches
    // `NegativeMatch` (contains mode, or starts-with mode when
    // `NegativeMatchStart`) are skipped, and so are entries whose upper-case
    // form does not contain `AdditionalMatch` (a plain, case-sensitive
    // substring; pass it in upper case).
    static int MatchList(const QStringList& list, const TKeywordList& matches, bool HasToBeExact,
        bool HastoStartWith, const QString& ExtraValue, QStringList* ExcludeList,
        const TKeywordList* NegativeMatch = nullptr, bool NegativeMatchStart = false,
        const QString& AdditionalMatch = QString(), bool dry = false);
};

// The shared column-title vocabulary. Each list is built once, on first use,
// and never changes afterwards.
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
// DebitHeaders, then CreditHeaders.
const TKeywordList& DebitCreditHeaders();
// DebitCreditHeaders, then AmountHeaders.
const TKeywordList& MoneyHeaders();
// DateHeaders, DateWords, AmountHeaders, DebitCreditHeaders,
// MemoHeadersShort, TypeHeaders.
const TKeywordList& TableHeaders();
// DateHeaders, MoneyHeaders, CheckHeaders, MemoHeaders, TypeHeaders,
// BalanceHeaders, ReferenceHeaders, "APACCOUNT", "ACCOUNT",
// CurrencyHeaders, InstrumentHeaders.
const TKeywordList& AllHeaders();
} // namespace Keywords
