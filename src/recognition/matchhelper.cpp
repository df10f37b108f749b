#include "recognition/matchhelper.h"

#include "recognition/answersahead.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

// Values are mostly column titles and short phrases; longer ones spill to
// the heap, which is correct, just slower.
constexpr qsizetype kInlineValueLength = 256;
using TValueBuffer = QVarLengthArray<char16_t, kInlineValueLength>;

// "payment s" is only rewritten in values longer than this many characters
// (a shorter value cannot hold it anyway; the guard keeps the rule's shape).
constexpr qsizetype kPaymentSMinLength = 5;
constexpr char16_t kPaymentWord[] = u"payment";
constexpr qsizetype kPaymentWordLength = 7;

constexpr char16_t kBlank = u' ';
constexpr char16_t kQuote = u'"';
constexpr char16_t kItemSeparator = u',';

// The punctuation a value loses before it is compared. Removing single
// characters commutes, so one pass that drops all of them gives the same
// text as removing them one kind after the other.
bool isRemovedFromValue(char16_t c)
{
    switch (c) {
    case u'(':
    case u')':
    case u':':
    case u'/':
    case u'$':
    case u'\u20AC': // euro sign
    case u'\u00A3': // pound sign
    case u'\u00A5': // yen sign
    case u'\u00C2': // A with circumflex, the lead byte of mis-decoded UTF-8
    case u'\u2122': // trade mark sign
    case u'\u00AE': // registered sign
    case u'*':
    case u'&':
    case u'\\':
    case u'|':
    case u'.':
    case u'=':
    case u'-':
    case u'#':
    case u'\'':
    case u'`':
        return true;
    default:
        return false;
    }
}

bool foldsTo(char16_t c, char16_t lowerAscii)
{
    return QChar::toCaseFolded(c) == lowerAscii;
}

// Is there "payment s", in any case, with its blank at `blank`?
bool isPaymentSBlank(const TValueBuffer& buf, qsizetype blank)
{
    if (blank < kPaymentWordLength || blank + 1 >= buf.size() || !foldsTo(buf[blank + 1], u's'))
        return false;
    for (qsizetype i = 0; i < kPaymentWordLength; ++i) {
        if (!foldsTo(buf[blank - kPaymentWordLength + i], kPaymentWord[i]))
            return false;
    }
    return true;
}

// The first stage of the clean-up: punctuation dropped, "payment s" marked,
// blanks dropped. Reports whether anything outside ASCII is left, because
// only then does upper-casing need Unicode's tables.
bool stripValue(QStringView value, TValueBuffer& buf)
{
    buf.resize(value.size());
    char16_t* out = buf.data();
    bool hasBlank = false;
    for (const QChar ch : value) {
        const char16_t c = ch.unicode();
        if (isRemovedFromValue(c))
            continue;
        hasBlank = hasBlank || c == kBlank;
        *out++ = c;
    }
    buf.resize(out - buf.data());
    // The "payment s" rewrite sees the text after the punctuation is gone
    // and before the blanks go. Its matches cannot overlap, so marking each
    // blank in turn equals replacing every occurrence.
    if (hasBlank && buf.size() > kPaymentSMinLength) {
        for (qsizetype i = 0; i < buf.size(); ++i) {
            if (buf[i] == kBlank && isPaymentSBlank(buf, i))
                buf[i] = u'_';
        }
    }
    bool nonAscii = false;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < buf.size(); ++i) {
        const char16_t c = buf[i];
        if (c == kBlank)
            continue;
        nonAscii = nonAscii || c > 0x7F;
        buf[kept++] = c;
    }
    buf.resize(kept);
    return nonAscii;
}

void upperAsciiInPlace(TValueBuffer& buf)
{
    for (char16_t& c : buf) {
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - (u'a' - u'A'));
    }
}

// The ASCII characters stripValue removes, as a table: most values are
// plain ASCII, and one lookup per character is what the clean-up costs then.
constexpr std::array<bool, 128> kRemovedAscii = [] {
    std::array<bool, 128> removed {};
    for (const char c : { '(', ')', ':', '/', '$', '*', '&', '\\', '|', '.', '=', '-', '#', '\'', '`' })
        removed[static_cast<unsigned char>(c)] = true;
    return removed;
}();

char16_t lowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// isPaymentSBlank for a text of ASCII characters, whose case folding is
// that of A to Z.
bool isPaymentSBlankAscii(const char16_t* buf, qsizetype size, qsizetype blank)
{
    if (blank < kPaymentWordLength || blank + 1 >= size || lowerAscii(buf[blank + 1]) != u's')
        return false;
    for (qsizetype i = 0; i < kPaymentWordLength; ++i) {
        if (lowerAscii(buf[blank - kPaymentWordLength + i]) != kPaymentWord[i])
            return false;
    }
    return true;
}

// CleanNow of a value made of ASCII characters only, written straight into
// the result: the same three steps (punctuation, "payment s", blanks) and
// ASCII upper case. False, with `out` unspecified, at the first character
// outside ASCII.
bool cleanAscii(const QString& value, QString& out)
{
    out.resize(value.size());
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* o = begin;
    bool hasBlank = false;
    for (const QChar ch : value) {
        const char16_t c = ch.unicode();
        if (c > 0x7F)
            return false;
        if (kRemovedAscii[c])
            continue;
        hasBlank = hasBlank || c == kBlank;
        *o++ = c;
    }
    const qsizetype size = o - begin;
    if (hasBlank && size > kPaymentSMinLength) {
        for (qsizetype i = 0; i < size; ++i) {
            if (begin[i] == kBlank && isPaymentSBlankAscii(begin, size, i))
                begin[i] = u'_';
        }
    }
    qsizetype kept = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = begin[i];
        if (c == kBlank)
            continue;
        begin[kept++] = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
    }
    if (kept == 0) {
        // An empty text that is not a null one, as the general path gives.
        out = QString(reinterpret_cast<const QChar*>(u""), 0);
        return true;
    }
    out.resize(kept);
    return true;
}

QString CleanNow(const QString& sValue)
{
    QString ascii;
    if (cleanAscii(sValue, ascii))
        return ascii;
    TValueBuffer buf;
    const bool nonAscii = stripValue(sValue, buf);
    if (!nonAscii) {
        upperAsciiInPlace(buf);
        return QString(reinterpret_cast<const QChar*>(buf.constData()), buf.size());
    }
    return QStringView(buf.constData(), buf.size()).toString().toUpper();
}

// The parser asks about one text against several lists in a row, often
// with a few other texts in between: the last few values and their cleaned
// forms are kept, so that a text is cleaned once rather than per list.
class TCleanedValues {
public:
    // The cleaned form of `value`, from the kept ones or made now.
    const QString& Get(const QString& value)
    {
        for (TEntry& e : FEntries) {
            if (e.used && e.value.size() == value.size()
                && (e.value.constData() == value.constData() || e.value == value))
                return e.cleaned;
        }
        TEntry& e = FEntries[FNext];
        FNext = (FNext + 1) % FEntries.size();
        e.value = value;
        const QString* ahead = AheadCleanedValue(value);
        e.cleaned = ahead ? *ahead : CleanNow(value);
        e.used = true;
        return e.cleaned;
    }

private:
    // Enough for the texts one step of the parser compares; a longer list
    // would cost more in comparisons than it saves.
    static constexpr size_t kKept = 8;
    struct TEntry {
        QString value;
        QString cleaned;
        bool used = false;
    };
    std::array<TEntry, kKept> FEntries;
    size_t FNext = 0;
};

bool codeUnitLess(const QString& a, const QString& b)
{
    return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
}

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

qsizetype skipControls(QStringView text, qsizetype p)
{
    while (p < text.size() && isControl(text[p]))
        ++p;
    return p;
}

// Reads the quoted item that starts at text[p]; a doubled quote stands for
// one quote, and a missing closing quote ends the item with the text.
QString readQuoted(QStringView text, qsizetype& p)
{
    QString item;
    ++p;
    while (p < text.size()) {
        if (text[p] == kQuote) {
            ++p;
            if (p >= text.size() || text[p] != kQuote)
                return item;
        }
        item.append(text[p]);
        ++p;
    }
    return item;
}

QString readUnquoted(QStringView text, qsizetype& p)
{
    const qsizetype start = p;
    while (p < text.size() && text[p] != kItemSeparator && !isControl(text[p]))
        ++p;
    return text.sliced(start, p - start).toString();
}

// Splits an already normalised list text into its items.
std::vector<QString> splitItems(QStringView text)
{
    std::vector<QString> items;
    qsizetype p = skipControls(text, 0);
    while (p < text.size()) {
        items.push_back(text[p] == kQuote ? readQuoted(text, p) : readUnquoted(text, p));
        p = skipControls(text, p);
        if (p < text.size() && text[p] == kItemSeparator) {
            ++p;
            if (p == text.size())
                items.emplace_back();
            p = skipControls(text, p);
        }
    }
    return items;
}

QString normaliseListText(const QString& listText)
{
    QString text = listText.toUpper();
    text.remove(kBlank);
    text.remove(u'.');
    return text;
}

bool readsAsWholeNumber(QStringView text)
{
    bool ok = false;
    [[maybe_unused]] const int value = text.toInt(&ok, 10);
    return ok;
}

// The entry as MatchList matches it: "AMOUNT #2" becomes "AMOUNT".
QString matchCandidate(const QString& upperEntry)
{
    const qsizetype hash = upperEntry.indexOf(u'#');
    if (hash < 0 || !readsAsWholeNumber(QStringView(upperEntry).sliced(hash + 1)))
        return upperEntry;
    return upperEntry.left(hash).trimmed();
}

bool isEntrySkipped(const QString& upperEntry, const QStringList* ExcludeList,
    const TKeywordList* NegativeMatch, bool NegativeMatchStart, const QString& AdditionalMatch)
{
    if (ExcludeList && ExcludeList->contains(upperEntry))
        return true;
    if (!AdditionalMatch.isEmpty() && !upperEntry.contains(AdditionalMatch))
        return true;
    return NegativeMatch && !NegativeMatch->isEmpty()
        && TMatchHelper::Match(upperEntry, *NegativeMatch, false, NegativeMatchStart);
}

} // namespace

TKeywordList::TKeywordList()
{
    buildIndex();
}

TKeywordList::TKeywordList(const QString& listText)
    : FText(listText)
    , FItems(splitItems(normaliseListText(listText)))
{
    buildIndex();
}

TKeywordList TKeywordList::concat(std::initializer_list<const TKeywordList*> lists)
{
    TKeywordList joined;
    QStringList texts;
    for (const TKeywordList* list : lists) {
        if (!list->FText.isEmpty())
            texts.append(list->FText);
        joined.FItems.insert(joined.FItems.end(), list->FItems.begin(), list->FItems.end());
    }
    joined.FText = texts.join(kItemSeparator);
    joined.buildIndex();
    return joined;
}

void TKeywordList::buildIndex()
{
    FHasEmptyItem = false;
    std::vector<QString> sorted;
    for (const QString& item : FItems) {
        if (item.isEmpty())
            FHasEmptyItem = true;
        else
            sorted.push_back(item);
    }
    std::sort(sorted.begin(), sorted.end(), codeUnitLess);
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // Built level by level: the items that share their first `depth` code
    // units are one consecutive run of `sorted` and one node; its children
    // are the runs that then share one more code unit.
    struct TRun {
        std::size_t begin;
        std::size_t end;
        qsizetype depth;
    };
    FNodes.assign(1, TNode {});
    FEdges.clear();
    std::vector<TRun> level { TRun { 0, sorted.size(), 0 } };
    std::vector<std::uint32_t> levelNodes { 0 };
    while (!level.empty()) {
        std::vector<TRun> next;
        std::vector<std::uint32_t> nextNodes;
        for (std::size_t r = 0; r < level.size(); ++r) {
            const TRun& run = level[r];
            TNode& node = FNodes[levelNodes[r]];
            std::size_t i = run.begin;
            // The item that ends here sorts first in its run.
            if (i < run.end && sorted[i].size() == run.depth) {
                node.itemEnds = true;
                ++i;
            }
            node.firstEdge = static_cast<std::uint32_t>(FEdges.size());
            while (i < run.end) {
                const char16_t c = sorted[i].at(run.depth).unicode();
                std::size_t j = i;
                while (j < run.end && sorted[j].at(run.depth).unicode() == c)
                    ++j;
                const auto childNode = static_cast<std::uint32_t>(FNodes.size() + nextNodes.size());
                FEdges.push_back(TEdge { c, childNode });
                next.push_back(TRun { i, j, run.depth + 1 });
                nextNodes.push_back(childNode);
                i = j;
            }
            FNodes[levelNodes[r]].edgeCount = static_cast<std::uint32_t>(FEdges.size()) - FNodes[levelNodes[r]].firstEdge;
        }
        FNodes.resize(FNodes.size() + nextNodes.size());
        level = std::move(next);
        levelNodes = std::move(nextNodes);
    }
    FRootAscii.fill(kNoNode);
    const TNode& root = FNodes.front();
    for (std::uint32_t e = root.firstEdge; e < root.firstEdge + root.edgeCount; ++e) {
        if (FEdges[e].c < FRootAscii.size())
            FRootAscii[FEdges[e].c] = FEdges[e].node;
    }
}

std::uint32_t TKeywordList::child(std::uint32_t node, char16_t c) const
{
    if (node == 0 && c < FRootAscii.size())
        return FRootAscii[c];
    const TNode& n = FNodes[node];
    // Few children per node past the first characters: a scan is quickest.
    for (std::uint32_t e = n.firstEdge; e < n.firstEdge + n.edgeCount; ++e) {
        if (FEdges[e].c == c)
            return FEdges[e].node;
        if (FEdges[e].c > c)
            break;
    }
    return kNoNode;
}

bool TKeywordList::contains(QStringView normalisedItem) const
{
    if (normalisedItem.isEmpty())
        return FHasEmptyItem;
    std::uint32_t node = 0;
    for (const QChar ch : normalisedItem) {
        node = child(node, ch.unicode());
        if (node == kNoNode)
            return false;
    }
    return FNodes[node].itemEnds;
}

bool TKeywordList::itemOnPath(QStringView s) const
{
    if (s.isEmpty())
        return false;
    std::uint32_t node = child(0, s.front().unicode());
    for (qsizetype k = 1; node != kNoNode; ++k) {
        if (FNodes[node].itemEnds)
            return true;
        if (k == s.size())
            return false;
        node = child(node, s[k].unicode());
    }
    return false;
}

bool TKeywordList::hasItemAtStartOf(QStringView s) const
{
    return itemOnPath(s);
}

bool TKeywordList::hasItemInside(QStringView s) const
{
    for (qsizetype p = 0; p < s.size(); ++p) {
        // Most positions hold a character no item begins with.
        const char16_t c = s[p].unicode();
        if (c < FRootAscii.size() && FRootAscii[c] == kNoNode)
            continue;
        if (itemOnPath(s.sliced(p)))
            return true;
    }
    return false;
}

namespace {

TCleanedValues& cleanedValues()
{
    thread_local TCleanedValues values;
    return values;
}

} // namespace

QString TMatchHelper::CleanValue(const QString& sValue)
{
    return cleanedValues().Get(sValue);
}

bool TMatchHelper::Match(const QString& sValue, const TKeywordList& matches, bool HasToBeExact,
    bool HastoStartWith, const QString& ExtraValue)
{
    return MatchCleaned(cleanedValues().Get(sValue), matches, HasToBeExact, HastoStartWith, ExtraValue);
}

bool TMatchHelper::MatchCleaned(QStringView cleanedValue, const TKeywordList& matches, bool HasToBeExact,
    bool HastoStartWith, const QString& ExtraValue)
{
    bool found = false;
    if (HasToBeExact)
        found = matches.contains(cleanedValue);
    else if (HastoStartWith)
        found = matches.hasItemAtStartOf(cleanedValue);
    else
        found = matches.hasItemInside(cleanedValue);
    if (found || ExtraValue.isEmpty())
        return found;
    // The extra item joins the list only when it is not already one of its
    // items; either way the answer is the same, so it is simply tried last.
    const QString extra = ExtraValue.toUpper();
    if (HasToBeExact)
        return cleanedValue == extra;
    if (HastoStartWith)
        return cleanedValue.startsWith(extra);
    return cleanedValue.contains(extra);
}

int TMatchHelper::MatchList(const QStringList& list, const TKeywordList& matches, bool HasToBeExact,
    bool HastoStartWith, const QString& ExtraValue, QStringList* ExcludeList,
    const TKeywordList* NegativeMatch, bool NegativeMatchStart, const QString& AdditionalMatch, bool dry)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString entry = list[i].toUpper();
        if (isEntrySkipped(entry, ExcludeList, NegativeMatch, NegativeMatchStart, AdditionalMatch))
            continue;
        if (!Match(matchCandidate(entry), matches, HasToBeExact, HastoStartWith, ExtraValue))
            continue;
        if (ExcludeList && !dry)
            ExcludeList->append(entry);
        return static_cast<int>(i);
    }
    return -1;
}
