/*
 * Checks the identifiers that StableTransactionId makes from a date, an amount in cents, a
 * description, a check number and a repeat index, and that AssignStableIds stores as each row's
 * Reference(). The first tests pin the ingredients: text folding, the exact hashed string and
 * rounding to cents. The later ones pass whole lists to AssignStableIds and compare each row with
 * the identifier worked out from its expected parts. The fixture owns the rows, and the lists hold
 * plain pointers to them.
 */
#include "model/transactionid.h"

#include "model/parsedtransaction.h"

#include "modelfixture.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>

#include <memory>
#include <vector>

namespace {

class TransactionIdTest : public ModelTest {
protected:
    // Stores the row in FRows and returns a plain pointer to it. Each record has its own heap
    // block, so the pointer stays good when the vector grows and remains valid until the fixture
    // is destroyed.
    TParsedTransaction* Row(double day, double amount, const QString& memo, const QString& check = {})
    {
        FRows.push_back(std::make_unique<TParsedTransaction>());
        TParsedTransaction* t = FRows.back().get();
        t->SetDate(day);
        t->SetAmount(amount);
        t->SetMemo(memo);
        t->SetCheckNum(check);
        return t;
    }
    // Gives the rows in the order they were made. That order counts, because repeat indexes are
    // handed out along the list.
    std::vector<TParsedTransaction*> All() const
    {
        std::vector<TParsedTransaction*> list;
        for (const auto& t : FRows)
            list.push_back(t.get());
        return list;
    }

    std::vector<std::unique_ptr<TParsedTransaction>> FRows;
};

TEST_F(TransactionIdTest, DescriptionIsFoldedToUpperCaseLettersAndDigitsInNfkc)
{
    // Accented letters keep their accent and are only turned to upper case, while signs and spaces
    // drop out. A text without letters or digits folds to nothing, so such rows are told apart by
    // their other parts.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        { QStringLiteral("Coffee shop, Main St."), QStringLiteral("COFFEESHOPMAINST") },
        { QStringLiteral("  coffee   SHOP main st "), QStringLiteral("COFFEESHOPMAINST") },
        // Full-width letters and a ligature are the same text after NFKC.
        { QStringLiteral("\uFF23\uFF2F\uFF26\uFF26\uFF25\uFF25 \uFB01ne"), QStringLiteral("COFFEEFINE") },
        { QStringLiteral("Caf\u00E9 #42 / \u00FCber"), QStringLiteral("CAF\u00C942\u00DCBER") },
        { QStringLiteral("--- ***"), QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IdDescription(c.in), c.out) << c.in.toStdString();
}

TEST_F(TransactionIdTest, IdIsVersionedPrefixAndTwentyHexDigitsOfTheSha256OfItsParts)
{
    const QString id = StableTransactionId(Day(2024, 3, 8), -450, QStringLiteral("Coffee shop"), QString(), 0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^LL1-[0-9A-F]{20}$")).match(id).hasMatch()) << id.toStdString();
    // Worked out here from the literal text, so the layout itself is pinned: ISO date, cents,
    // folded description, check number and index, separated by bars. An empty check number keeps
    // its place, hence the two bars in a row. Any change to this layout would change the
    // identifiers of existing rows.
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayLiteral("2024-03-08|-450|COFFEESHOP||0"), QCryptographicHash::Sha256)
                                  .toHex()
                                  .left(20)
                                  .toUpper();
    EXPECT_EQ(id, QStringLiteral("LL1-") + QString::fromLatin1(digest));
}

TEST_F(TransactionIdTest, EveryPartChangesTheId)
{
    const double day = Day(2024, 3, 8);
    const QString base = StableTransactionId(day, -450, QStringLiteral("Coffee"), QStringLiteral("101"), 0);
    // One argument changes per line, so a failing line points to the part that is missing from the
    // hash.
    EXPECT_NE(StableTransactionId(day + 1, -450, QStringLiteral("Coffee"), QStringLiteral("101"), 0), base);
    EXPECT_NE(StableTransactionId(day, 450, QStringLiteral("Coffee"), QStringLiteral("101"), 0), base);
    EXPECT_NE(StableTransactionId(day, -451, QStringLiteral("Coffee"), QStringLiteral("101"), 0), base);
    EXPECT_NE(StableTransactionId(day, -450, QStringLiteral("Tea"), QStringLiteral("101"), 0), base);
    EXPECT_NE(StableTransactionId(day, -450, QStringLiteral("Coffee"), QStringLiteral("102"), 0), base);
    EXPECT_NE(StableTransactionId(day, -450, QStringLiteral("Coffee"), QStringLiteral("101"), 1), base);
    // Spelling the description differently is no change.
    EXPECT_EQ(StableTransactionId(day, -450, QStringLiteral("COFFEE."), QStringLiteral("101"), 0), base);
}

TEST_F(TransactionIdTest, AmountsRoundToWholeCents)
{
    EXPECT_EQ(AmountInCents(-4.5), -450);
    // 0.1 + 0.2 is slightly more than 0.3 in binary, and -19.999 is -1999.9 cents. Rounding to the
    // nearest cent gives 30 and -2000, where cutting off would give -1999 for the second.
    EXPECT_EQ(AmountInCents(0.1 + 0.2), 30);
    EXPECT_EQ(AmountInCents(-19.999), -2000);
    EXPECT_EQ(AmountInCents(0), 0);
}

TEST_F(TransactionIdTest, IdenticalRowsOfOneStatementDifferAndTheRestKeepTheirIds)
{
    const double day = Day(2024, 3, 8);
    TParsedTransaction* a = Row(day, -4.5, QStringLiteral("Coffee shop"));
    TParsedTransaction* b = Row(day, -4.5, QStringLiteral("Coffee shop"));
    TParsedTransaction* c = Row(day, -12, QStringLiteral("Lunch"));
    // The first two rows agree in each part, so the index alone separates them: 0 for the first in
    // the list, 1 for the next. The lunch row starts at 0 again, as repeats are counted per
    // identical row.
    AssignStableIds(All());
    EXPECT_NE(a->Reference(), b->Reference());
    EXPECT_EQ(a->Reference(), StableTransactionId(day, -450, QStringLiteral("Coffee shop"), QString(), 0));
    EXPECT_EQ(b->Reference(), StableTransactionId(day, -450, QStringLiteral("Coffee shop"), QString(), 1));
    EXPECT_EQ(c->Reference(), StableTransactionId(day, -1200, QStringLiteral("Lunch"), QString(), 0));
}

TEST_F(TransactionIdTest, IdDependsOnWhatIsPrintedNotOnRowNumberPayeeOrLaterEdits)
{
    const double day = Day(2024, 3, 8);
    TParsedTransaction* t = Row(day, -4.5, QStringLiteral("Coffee shop"));
    // Row number and payee are set before the identifiers are assigned, so they would show in the
    // result if they were hashed.
    t->SetRow(7);
    t->SetPayee(QStringLiteral("Mapped payee"));
    AssignStableIds(All());
    const QString id = t->Reference();
    EXPECT_EQ(id, StableTransactionId(day, -450, QStringLiteral("Coffee shop"), QString(), 0));
    // The grid turns the sign or moves the year: the identifier stays.
    t->SetAmount(4.5);
    t->SetDate(Day(2020, 3, 8));
    EXPECT_EQ(t->Reference(), id);
}

TEST_F(TransactionIdTest, ALongStatementGetsTheIdsOfOneRowAfterTheOther)
{
    // Long enough to be worked on by several threads: each row's identifier
    // and its count of identical rows before it are those of the statement's
    // order, with null slots and repeats spread over every part.
    const int rows = 12000;
    // The parts as they went in, kept apart from the transactions so that the expected identifiers
    // do not rely on reading the rows back.
    struct TExpected {
        double day;
        long long cents;
        QString memo;
        QString check;
    };
    std::vector<TExpected> expected;
    std::vector<TParsedTransaction*> list;
    for (int i = 0; i < rows; ++i) {
        // Puts a null before rows 0, 997, 1994 and so on, so the very first slot is null too. The
        // nulls must not shift the repeat counts of the rows behind them.
        if (i % 997 == 0)
            list.push_back(nullptr);
        const double day = Day(2024, 1, 1 + i % 28);
        const long long cents = -(100 + i % 7);
        const QString memo = QStringLiteral("Shop %1").arg(i % 13);
        const QString check = i % 5 == 0 ? QStringLiteral("10%1").arg(i % 3) : QString();
        list.push_back(Row(day, static_cast<double>(cents) / 100.0, memo, check));
        expected.push_back({ day, cents, memo, check });
    }
    AssignStableIds(list);
    QHash<QString, int> seen;
    int k = 0;
    // Nulls have no entry in expected, so k moves on real rows only. The index is the number of
    // equal keys met so far in one plain pass.
    for (TParsedTransaction* t : list) {
        if (!t)
            continue;
        const TExpected& e = expected[static_cast<size_t>(k++)];
        const QString key = QStringLiteral("%1|%2|%3|%4").arg(e.day).arg(e.cents).arg(e.memo, e.check);
        const int index = seen.value(key, 0);
        seen.insert(key, index + 1);
        ASSERT_EQ(t->Reference(), StableTransactionId(e.day, e.cents, e.memo, e.check, index)) << "row " << k;
    }
    // Guards the test itself: rows 0, 5460 and 10920 share all their parts, so if this count were
    // 1 the repeat index would not have been tried across distant rows.
    EXPECT_GT(seen.value(QStringLiteral("%1|%2|%3|%4").arg(expected[0].day).arg(expected[0].cents).arg(
                  expected[0].memo, expected[0].check)),
        1);
}

} // namespace
