#include "recognition/matchhelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

enum class TMode { Exact, StartsWith, Contains };

const char* modeName(TMode mode)
{
    switch (mode) {
    case TMode::Exact:
        return "exact";
    case TMode::StartsWith:
        return "starts-with";
    case TMode::Contains:
        return "contains";
    }
    return "?";
}

bool matchIn(TMode mode, const QString& value, const TKeywordList& list, const QString& extra = QString())
{
    return TMatchHelper::Match(value, list, mode == TMode::Exact, mode == TMode::StartsWith, extra);
}

// The clean-up and the matching written the slow, literal way: each
// character removed in turn, a case-insensitive replace, a walk over every
// item. The fast implementation must answer exactly like this.
QString referenceClean(QString v)
{
    for (const char16_t c : u"():/$\u20AC\u00A3\u00A5\u00C2\u2122\u00AE*&\\|.=-#'`") {
        if (c != 0)
            v.remove(QChar(c));
    }
    if (v.size() > 5)
        v.replace(QStringLiteral("payment s"), QStringLiteral("payment_s"), Qt::CaseInsensitive);
    v.remove(u' ');
    return v.toUpper();
}

bool referenceMatch(TMode mode, const QString& value, const TKeywordList& list, const QString& extra)
{
    const QString v = referenceClean(value);
    std::vector<QString> items = list.items();
    const QString upperExtra = extra.toUpper();
    if (!upperExtra.isEmpty() && std::find(items.begin(), items.end(), upperExtra) == items.end())
        items.push_back(upperExtra);
    for (const QString& item : items) {
        if (mode == TMode::Exact) {
            if (item == v)
                return true;
        } else if (!item.isEmpty() && (mode == TMode::StartsWith ? v.startsWith(item) : v.contains(item))) {
            return true;
        }
    }
    return false;
}

QString u16(const char16_t* s)
{
    return QString::fromUtf16(s);
}

std::vector<QString> toVector(std::initializer_list<const char16_t*> items)
{
    std::vector<QString> out;
    for (const char16_t* s : items)
        out.push_back(u16(s));
    return out;
}

} // namespace

TEST(KeywordList, SplitsAndNormalisesItems)
{
    struct Case {
        const char* what;
        QString text;
        std::vector<QString> items;
    };
    const Case cases[] = {
        { "quoted items lose case, blanks and dots", u16(uR"("A","b c","d.e")"),
            toVector({ u"A", u"BC", u"DE" }) },
        { "unquoted items end at a comma", u16(u"A,b"), toVector({ u"A", u"B" }) },
        { "a doubled quote is one quote", u16(uR"("say ""hi""")"), toVector({ uR"(SAY"HI")" }) },
        { "a comma inside quotes belongs to the item", u16(uR"("A,B","C")"), toVector({ u"A,B", u"C" }) },
        { "a trailing comma adds an empty item", u16(uR"("A",)"), toVector({ u"A", u"" }) },
        { "commas alone are empty items", u16(u",,"), toVector({ u"", u"", u"" }) },
        { "an empty text has no items", QString(), {} },
        { "blanks around separators vanish first", u16(uR"( "a" , "b" )"), toVector({ u"A", u"B" }) },
        { "a control character ends an unquoted item", u16(u"A\nB,C"), toVector({ u"A", u"B", u"C" }) },
        { "control characters separate quoted items", u16(u"\"A\"\t\"B\""), toVector({ u"A", u"B" }) },
        { "an unterminated quote runs to the end", u16(uR"("A","open)"), toVector({ u"A", u"OPEN" }) },
        { "other punctuation stays in the items", u16(uR"("CHEQUE/DEBIT","in euro's","D_BITO")"),
            toVector({ u"CHEQUE/DEBIT", u"INEURO'S", u"D_BITO" }) },
        { "non-Latin items are upper-cased", u16(uR"("Валюта","日付","Straße")"),
            toVector({ u"ВАЛЮТА", u"日付", u"STRASSE" }) },
    };
    for (const Case& c : cases) {
        const TKeywordList list(c.text);
        EXPECT_EQ(list.items(), c.items) << c.what;
        EXPECT_EQ(list.size(), static_cast<int>(c.items.size())) << c.what;
        EXPECT_EQ(list.text(), c.text) << c.what;
    }
}

TEST(KeywordList, ContainsTakesNormalisedItems)
{
    const TKeywordList list(u16(uR"("Post Date","TRANS","TRANSACTION DATE","")"));
    EXPECT_TRUE(list.contains(u"POSTDATE"));
    EXPECT_TRUE(list.contains(u"TRANS"));
    EXPECT_TRUE(list.contains(u""));
    EXPECT_FALSE(list.contains(u"Post Date"));
    EXPECT_FALSE(list.contains(u"TRAN"));
    EXPECT_FALSE(list.contains(u"TRANSACTION"));
    EXPECT_FALSE(TKeywordList().contains(u""));
}

TEST(KeywordList, ConcatKeepsOrderAndRepeats)
{
    const TKeywordList a(u16(uR"("X","Y")"));
    const TKeywordList b(u16(uR"("Y","Z")"));
    const TKeywordList joined = TKeywordList::concat({ &a, &b });
    EXPECT_EQ(joined.items(), toVector({ u"X", u"Y", u"Y", u"Z" }));
    EXPECT_EQ(joined.text(), u16(uR"("X","Y","Y","Z")"));
    EXPECT_TRUE(TMatchHelper::Match(u16(u"z"), joined, true));
}

TEST(MatchHelper, CleanValue)
{
    struct Case {
        const char* what;
        QString value;
        QString cleaned;
    };
    const Case cases[] = {
        { "colon and blank go", u16(u"Post Date:"), u16(u"POSTDATE") },
        { "brackets and slash go", u16(u"Transaction Date (MM/DD)"), u16(u"TRANSACTIONDATEMMDD") },
        { "every listed mark goes", u16(u"a(b)c:d/e$f€g£h¥iÂj™k®l*m&n\\o|p.q=r-s#t'u`v"),
            u16(u"ABCDEFGHIJKLMNOPQRSTUV") },
        { "payment s is kept apart", u16(u"Payment schedule"), u16(u"PAYMENT_SCHEDULE") },
        { "payment s in any case", u16(u"PAYMENT SCHEDULE"), u16(u"PAYMENT_SCHEDULE") },
        { "payment s after a dot is removed", u16(u"Payment. s"), u16(u"PAYMENT_S") },
        { "every payment s", u16(u"x payment s payment s"), u16(u"XPAYMENT_SPAYMENT_S") },
        { "two blanks are no payment s", u16(u"Payment  s"), u16(u"PAYMENTS") },
        { "payments stays", u16(u"Payments"), u16(u"PAYMENTS") },
        { "a lower-case a-circumflex survives: removal comes before upper case", u16(u"â"), u16(u"Â") },
        { "sharp s grows", u16(u"Straße"), u16(u"STRASSE") },
        { "tabs are not blanks", u16(u"a\tb"), u16(u"A\tB") },
        { "Cyrillic", u16(u"Дата операции"), u16(u"ДАТАОПЕРАЦИИ") },
        { "accented letters keep their accent", u16(u"L'opération"), u16(u"LOPÉRATION") },
        { "only punctuation leaves nothing", u16(u" (.) "), QString() },
        { "empty", QString(), QString() },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TMatchHelper::CleanValue(c.value), c.cleaned) << c.what;
        EXPECT_EQ(referenceClean(c.value), c.cleaned) << c.what << " (reference)";
    }
}

TEST(MatchHelper, Modes)
{
    const TKeywordList& dates = Keywords::DateHeaders();
    const TKeywordList& memo = Keywords::MemoHeaders();
    const TKeywordList& credits = Keywords::CreditHeaders();
    const TKeywordList& amounts = Keywords::AmountHeaders();
    const TKeywordList withEmpty(u16(uR"("A","")"));
    const TKeywordList empty;
    struct Case {
        const char* what;
        QString value;
        const TKeywordList* list;
        TMode mode;
        QString extra;
        bool expected;
    };
    const Case cases[] = {
        { "a repeated item, exact", u16(u"DATE OF TRANSACTION"), &dates, TMode::Exact, {}, true },
        { "Dates contains DATE", u16(u"Dates"), &dates, TMode::Contains, {}, true },
        { "Dates starts with DATE", u16(u"Dates"), &dates, TMode::StartsWith, {}, true },
        { "Dates is no item", u16(u"Dates"), &dates, TMode::Exact, {}, false },
        { "punctuation and case do not count", u16(u"Post Date:"), &dates, TMode::Exact, {}, true },
        { "contained title", u16(u"Transaction Date (MM/DD)"), &dates, TMode::Contains, {}, true },
        { "contained title is not exact", u16(u"Transaction Date (MM/DD)"), &dates, TMode::Exact, {}, false },
        { "Description starts with DESC", u16(u"Description"), &memo, TMode::StartsWith, {}, true },
        { "starts-with wants the very beginning", u16(u"Old balance"), &Keywords::BalanceHeaders(),
            TMode::StartsWith, {}, false },
        { "but contains finds it", u16(u"Old balance"), &Keywords::BalanceHeaders(), TMode::Contains, {},
            true },
        { "Payment schedule is no PAYMENTS", u16(u"Payment schedule"), &credits, TMode::Contains, {}, false },
        { "Payments is", u16(u"Payments"), &credits, TMode::Contains, {}, true },
        { "Cyrillic item", u16(u"дата"), &dates, TMode::Exact, {}, true },
        { "CJK item inside", u16(u"取引日付"), &dates, TMode::Contains, {}, true },
        { "accented item", u16(u"Připsáno"), &amounts, TMode::Exact, {}, true },
        { "extra value is one more item", u16(u"Fecha"), &amounts, TMode::Exact, u16(u"Fecha"), true },
        { "only for that call", u16(u"Fecha"), &amounts, TMode::Exact, {}, false },
        { "extra value is upper-cased", u16(u"FECHA"), &amounts, TMode::Exact, u16(u"fecha"), true },
        { "extra value in contains mode", u16(u"Fecha de pago"), &amounts, TMode::Contains, u16(u"Fecha"),
            true },
        { "extra value with a blank never matches", u16(u"Fecha valor"), &amounts, TMode::Exact,
            u16(u"Fecha valor"), false },
        { "nor inside", u16(u"Fecha valor"), &empty, TMode::Contains, u16(u"Fecha valor"), false },
        { "extra value with a dot never matches", u16(u"No."), &amounts, TMode::Exact, u16(u"No."), false },
        { "empty item matches an empty value exactly", QString(), &withEmpty, TMode::Exact, {}, true },
        { "a value cleaned to nothing too", u16(u" (.) "), &withEmpty, TMode::Exact, {}, true },
        { "empty item never starts", QString(), &withEmpty, TMode::StartsWith, {}, false },
        { "empty item is never inside", u16(u"xyz"), &withEmpty, TMode::Contains, {}, false },
        { "no empty item, no match", QString(), &dates, TMode::Exact, {}, false },
        { "empty list, exact", QString(), &empty, TMode::Exact, {}, false },
        { "empty list, contains", u16(u"DATE"), &empty, TMode::Contains, {}, false },
        { "empty list with extra", u16(u"DATE"), &empty, TMode::Contains, u16(u"DAT"), true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchIn(c.mode, c.value, *c.list, c.extra), c.expected)
            << c.what << " [" << modeName(c.mode) << "]";
        EXPECT_EQ(referenceMatch(c.mode, c.value, *c.list, c.extra), c.expected)
            << c.what << " [" << modeName(c.mode) << ", reference]";
    }
}

TEST(MatchHelper, ItemsKeepingRemovedPunctuationNeverMatch)
{
    struct Case {
        const char16_t* item;
        const TKeywordList* named;
        std::vector<QString> values;
    };
    const Case cases[] = {
        { u"CHEQUE/DEBIT", &Keywords::DebitHeaders(),
            toVector({ u"CHEQUE/DEBIT", u"Cheque/Debit", u"CHEQUEDEBIT", u"cheque / debit" }) },
        { u"DEPOSIT/CREDIT", &Keywords::CreditHeaders(), toVector({ u"DEPOSIT/CREDIT", u"DepositCredit" }) },
        { u"DATE DE L'OPÉRATION", &Keywords::DateHeaders(),
            toVector({ u"DATE DE L'OPÉRATION", u"Date de l'opération", u"DATEDELOPÉRATION" }) },
        { u"in euro's", &Keywords::NotHeaderPhrases(), toVector({ u"in euro's", u"IN EUROS", u"ineuro" }) },
    };
    for (const Case& c : cases) {
        const TKeywordList alone(QLatin1Char('"') + u16(c.item) + QLatin1Char('"'));
        ASSERT_EQ(alone.size(), 1);
        EXPECT_NE(std::find(c.named->items().begin(), c.named->items().end(), alone.items().front()),
            c.named->items().end())
            << "the named list carries " << alone.items().front().toStdString();
        for (const QString& value : c.values) {
            for (TMode mode : { TMode::Exact, TMode::StartsWith, TMode::Contains }) {
                EXPECT_FALSE(matchIn(mode, value, alone))
                    << value.toStdString() << " [" << modeName(mode) << "]";
            }
        }
    }
}

TEST(MatchHelper, MatchCleanedAgreesWithMatch)
{
    const QString value = u16(u"Transaction Date (MM/DD)");
    const QString cleaned = TMatchHelper::CleanValue(value);
    for (TMode mode : { TMode::Exact, TMode::StartsWith, TMode::Contains }) {
        for (const TKeywordList* list :
            { &Keywords::DateHeaders(), &Keywords::DateWords(), &Keywords::MemoHeaders() }) {
            EXPECT_EQ(
                TMatchHelper::MatchCleaned(cleaned, *list, mode == TMode::Exact, mode == TMode::StartsWith),
                matchIn(mode, value, *list))
                << modeName(mode);
        }
    }
}

// Random values built mostly from near-misses (list items cut short at
// either end) and punctuation, blanks, "payment s" in odd spellings and
// non-Latin text, now and then a whole item; each answered like the
// reference.
TEST(MatchHelper, AgreesWithLiteralReference)
{
    const TKeywordList& all = Keywords::AllHeaders();
    const TKeywordList tricky(u16(uR"("TRAN","TRANS","TRANSACTION DATE","T","","PAYMENTS","SS","Ǆ")"));
    std::vector<QString> nearMisses = { u16(u" "), u16(u"  "), u16(u"."), u16(u"/"), u16(u"-"), u16(u"#"),
        u16(u"'"), u16(u"€"), u16(u"Â"), u16(u"â"), u16(u"ß"), u16(u"ſ"), u16(u"ǆ"), u16(u"payment s"),
        u16(u"PAYMENT. S"), u16(u"Payment ſ"), u16(u"paymen t s"), u16(u"\t"), u16(u"Дата"), u16(u"日付"),
        QString(QChar(0xD800)), QString(QChar(0xDC00)), u16(u"x"), u16(u"1") };
    std::vector<QString> wholeItems;
    for (const TKeywordList* list : { &all, &tricky }) {
        for (const QString& item : list->items()) {
            wholeItems.push_back(item.toLower());
            if (item.size() > 1) {
                nearMisses.push_back(item.chopped(1));
                nearMisses.push_back(item.sliced(1).toLower());
            }
        }
    }
    const QString extras[] = { QString(), u16(u"Fecha"), u16(u"Fecha valor"), u16(u"tran") };

    std::mt19937 random(20260314);
    std::uniform_int_distribution<std::size_t> pickNear(0, nearMisses.size() - 1);
    std::uniform_int_distribution<std::size_t> pickWhole(0, wholeItems.size() - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> length(0, 5);
    constexpr int kRounds = 4000;
    constexpr int kWholeItemPercent = 5;
    int matched = 0;
    int checked = 0;
    for (int round = 0; round < kRounds; ++round) {
        QString value;
        for (int n = length(random); n > 0; --n)
            value += percent(random) < kWholeItemPercent ? wholeItems[pickWhole(random)]
                                                         : nearMisses[pickNear(random)];
        const QString& extra = extras[round % 4];
        for (const TKeywordList* list : { &all, &tricky }) {
            for (TMode mode : { TMode::Exact, TMode::StartsWith, TMode::Contains }) {
                const bool expected = referenceMatch(mode, value, *list, extra);
                ASSERT_EQ(matchIn(mode, value, *list, extra), expected)
                    << value.toStdString() << " [" << modeName(mode) << "] extra " << extra.toStdString();
                matched += expected ? 1 : 0;
                ++checked;
            }
        }
        ASSERT_EQ(TMatchHelper::CleanValue(value), referenceClean(value)) << value.toStdString();
    }
    // Both answers must be well represented, or the comparison proves little.
    EXPECT_GT(matched, checked / 5);
    EXPECT_LT(matched, checked * 4 / 5);
}

TEST(MatchHelper, HostileInputIsAnswered)
{
    const QString longPlain(10000, u'a');
    const QString longWithItemAtEnd = longPlain + u16(u"Date");
    QString controls;
    for (char16_t c = 0; c < 0x20; ++c)
        controls.append(QChar(c));
    QString mixed;
    for (int i = 0; i < 10000; ++i)
        mixed.append(QChar(static_cast<char16_t>((i * 7919) % 0xFFFF + 1)));
    const QString values[] = { QString(), longPlain, longWithItemAtEnd, controls, mixed,
        QString(QChar(0xD800)), QString(QChar(0xD800)) + u16(u"DATE"), u16(u"Дата операции"),
        u16(u"取引日付"), u16(u"#"), u16(u"#999999999999"), u16(u"\"\",\"") };
    const TKeywordList withEmpty(u16(uR"("A","")"));
    for (const QString& value : values) {
        for (const TKeywordList* list : { &Keywords::AllHeaders(), &withEmpty }) {
            for (TMode mode : { TMode::Exact, TMode::StartsWith, TMode::Contains }) {
                EXPECT_EQ(matchIn(mode, value, *list), referenceMatch(mode, value, *list, QString()))
                    << "value of length " << value.size() << " [" << modeName(mode) << "]";
            }
        }
        const TKeywordList asList(value);
        EXPECT_FALSE(TMatchHelper::Match(u16(u"zzz-unlikely"), asList, false, false))
            << "list text of length " << value.size();
    }
    EXPECT_TRUE(matchIn(TMode::Contains, longWithItemAtEnd, Keywords::DateHeaders()));
    EXPECT_FALSE(matchIn(TMode::StartsWith, longWithItemAtEnd, Keywords::DateHeaders()));
    QStringList exclude;
    const QStringList entries(std::begin(values), std::end(values));
    EXPECT_EQ(
        TMatchHelper::MatchList(entries, Keywords::DateHeaders(), false, false, QString(), &exclude), 2);
    EXPECT_EQ(exclude, QStringList { longWithItemAtEnd.toUpper() });
}

class MatchListTest : public ::testing::Test {
protected:
    const QStringList FDateAmounts { u16(u"Date"), u16(u"Amount #1"), u16(u"Amount #2") };
};

TEST_F(MatchListTest, ExclusionListTakesEachEntryOnce)
{
    QStringList exclude;
    EXPECT_EQ(
        TMatchHelper::MatchList(FDateAmounts, Keywords::AmountHeaders(), true, false, QString(), &exclude),
        1);
    EXPECT_EQ(exclude, QStringList { u16(u"AMOUNT #1") });
    EXPECT_EQ(
        TMatchHelper::MatchList(FDateAmounts, Keywords::AmountHeaders(), true, false, QString(), &exclude),
        2);
    EXPECT_EQ(exclude, (QStringList { u16(u"AMOUNT #1"), u16(u"AMOUNT #2") }));
    EXPECT_EQ(
        TMatchHelper::MatchList(FDateAmounts, Keywords::AmountHeaders(), true, false, QString(), &exclude),
        -1);
    EXPECT_EQ(exclude.size(), 2);
}

TEST_F(MatchListTest, DryRunLeavesExclusionListAlone)
{
    QStringList exclude;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(TMatchHelper::MatchList(FDateAmounts, Keywords::AmountHeaders(), true, false, QString(),
                      &exclude, nullptr, false, QString(), true),
            1);
        EXPECT_TRUE(exclude.isEmpty());
    }
    EXPECT_EQ(
        TMatchHelper::MatchList(FDateAmounts, Keywords::AmountHeaders(), true, false, QString(), nullptr), 1);
}

TEST_F(MatchListTest, Cases)
{
    const TKeywordList& dates = Keywords::DateHeaders();
    const TKeywordList& amounts = Keywords::AmountHeaders();
    const TKeywordList& balances = Keywords::BalanceHeaders();
    struct Case {
        const char* what;
        QStringList list;
        const TKeywordList* matches;
        TMode mode;
        QString extra;
        QStringList exclude;
        const TKeywordList* negative;
        bool negativeStart;
        QString additional;
        int expected;
        QStringList excludeAfter;
    };
    const Case cases[] = {
        { "first match wins", { u16(u"Description"), u16(u"Date"), u16(u"Post date") }, &dates, TMode::Exact,
            {}, {}, nullptr, false, {}, 1, { u16(u"DATE") } },
        { "no match", { u16(u"Description"), u16(u"Balance") }, &dates, TMode::Exact, {}, {}, nullptr, false,
            {}, -1, {} },
        { "an empty list", {}, &dates, TMode::Contains, {}, {}, nullptr, false, {}, -1, {} },
        { "the exclusion list holds upper-case entries", { u16(u"Date"), u16(u"Post date") }, &dates,
            TMode::Contains, {}, { u16(u"DATE") }, nullptr, false, {}, 1,
            { u16(u"DATE"), u16(u"POST DATE") } },
        { "a mixed-case exclusion entry excludes nothing", { u16(u"Date"), u16(u"Post date") }, &dates,
            TMode::Contains, {}, { u16(u"Date") }, nullptr, false, {}, 0, { u16(u"Date"), u16(u"DATE") } },
        { "a # not followed by a number stays", { u16(u"Amount #x") }, &amounts, TMode::Exact, {}, {},
            nullptr, false, {}, -1, {} },
        { "such an entry still contains AMOUNT", { u16(u"Amount #x") }, &amounts, TMode::Contains, {}, {},
            nullptr, false, {}, 0, { u16(u"AMOUNT #X") } },
        { "text before the # is trimmed", { u16(u"Amount\t#12") }, &amounts, TMode::Exact, {}, {}, nullptr,
            false, {}, 0, { u16(u"AMOUNT\t#12") } },
        { "a signed number after the # counts", { u16(u"Amount #-3") }, &amounts, TMode::Exact, {}, {},
            nullptr, false, {}, 0, { u16(u"AMOUNT #-3") } },
        { "negative match skips an entry", { u16(u"Balance date"), u16(u"Posting date") }, &dates,
            TMode::Contains, {}, {}, &balances, false, {}, 1, { u16(u"POSTING DATE") } },
        { "negative match in starts-with mode", { u16(u"Closing balance date"), u16(u"Date") }, &dates,
            TMode::Contains, {}, {}, &balances, true, {}, 0, { u16(u"CLOSING BALANCE DATE") } },
        { "negative match in contains mode", { u16(u"Closing balance date"), u16(u"Date") }, &dates,
            TMode::Contains, {}, {}, &balances, false, {}, 1, { u16(u"DATE") } },
        { "additional match narrows", { u16(u"Date"), u16(u"Value date") }, &dates, TMode::Contains, {}, {},
            nullptr, false, u16(u"VALUE"), 1, { u16(u"VALUE DATE") } },
        { "additional match is case-sensitive", { u16(u"Date"), u16(u"Value date") }, &dates, TMode::Contains,
            {}, {}, nullptr, false, u16(u"value"), -1, {} },
        { "extra value reaches Match", { u16(u"Saldo"), u16(u"Fecha") }, &amounts, TMode::Exact,
            u16(u"Fecha"), {}, nullptr, false, {}, 1, { u16(u"FECHA") } },
    };
    for (const Case& c : cases) {
        QStringList exclude = c.exclude;
        EXPECT_EQ(
            TMatchHelper::MatchList(c.list, *c.matches, c.mode == TMode::Exact, c.mode == TMode::StartsWith,
                c.extra, &exclude, c.negative, c.negativeStart, c.additional),
            c.expected)
            << c.what;
        EXPECT_EQ(exclude, c.excludeAfter) << c.what;
    }
}

namespace {

TEST(MatchHelper, PlainAsciiValuesCleanAsTheReferenceDoes)
{
    // Values of ASCII characters only take a path of their own: every
    // removed mark, blanks, "payment s" in both cases and at the edges, and
    // the empty results.
    const QString pieces[] = { QStringLiteral("payment s"), QStringLiteral("PAYMENT S"), QStringLiteral("Payment"),
        QStringLiteral(" s"), QStringLiteral("S"), QStringLiteral(" "), QStringLiteral("a"), QStringLiteral("Z"),
        QStringLiteral("1"), QStringLiteral("_"), QStringLiteral("~"), QStringLiteral("\t"), QStringLiteral(","),
        QStringLiteral("("), QStringLiteral(")"), QStringLiteral(":"), QStringLiteral("/"), QStringLiteral("$"),
        QStringLiteral("*"), QStringLiteral("&"), QStringLiteral("\\"), QStringLiteral("|"), QStringLiteral("."),
        QStringLiteral("="), QStringLiteral("-"), QStringLiteral("#"), QStringLiteral("'"), QStringLiteral("`"),
        QStringLiteral("paymen t s"), QStringLiteral("xpayment-s"), QStringLiteral("balance") };
    std::mt19937 random(20270104);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 8);
    int empty = 0;
    int marked = 0;
    for (int round = 0; round < 20000; ++round) {
        QString value;
        for (int n = length(random); n > 0; --n)
            value += pieces[pick(random)];
        const QString cleaned = TMatchHelper::CleanValue(value);
        ASSERT_EQ(cleaned, referenceClean(value)) << value.toStdString();
        ASSERT_FALSE(cleaned.isNull()) << value.toStdString();
        empty += cleaned.isEmpty() ? 1 : 0;
        marked += cleaned.contains(u"PAYMENT_S") ? 1 : 0;
    }
    EXPECT_GT(empty, 100);
    EXPECT_GT(marked, 100);
}

} // namespace
