// Rows of the converter workflow: ticks, signs, sorting, refilling through
// the mappings and the list handed to the writers.

#include "workflowtest.h"

#include <algorithm>

namespace {

// Fixture that loads one statement before each test, so a test starts with ticked rows and changes
// them through workflow. Notifications are collected in listener and user messages in messages.
// googletest builds a new fixture for each test, so sorting or ticking in one does not reach the
// next.
class WorkflowRows : public WorkflowTest {
protected:
    void SetUp() override
    {
        // An override replaces the base setup, so it has to be called explicitly, and before
        // workflow is used.
        WorkflowTest::SetUp();
        ASSERT_TRUE(workflow->LoadFiles({ PdfFixture("statement.pdf") }));
        // Tests index rows up to 3 without checking. A fatal failure in SetUp keeps googletest
        // from running the test body, so they cannot run on a shorter list.
        ASSERT_GE(workflow->RowCount(), 4);
    }

    // Gives the grid positions, so four rows yield 0, 1, 2, 3 and no rows an empty vector. These
    // are not the 1-based numbers kept in transaction->Row().
    std::vector<int> AllRows() const
    {
        std::vector<int> rows(size_t(workflow->RowCount()));
        for (int i = 0; i < workflow->RowCount(); ++i)
            rows[size_t(i)] = i;
        return rows;
    }
};

TEST_F(WorkflowRows, ConvertWithNothingToWriteSaysWhy)
{
    struct Case {
        const char* what;
        bool clear; // no rows at all, else every row unticked
        const char* message;
    };
    // The order matters: clearing removes the rows, and after that there would be nothing left to
    // untick for the other case.
    const Case cases[] = {
        { "every row unticked", false, WorkflowMessages::NothingTicked },
        { "nothing loaded", true, WorkflowMessages::NothingLoaded },
    };
    for (const Case& c : cases) {
        messages.Clear();
        if (c.clear)
            ASSERT_TRUE(workflow->ClearListView());
        else
            workflow->SetTicked(AllRows(), false);
        int asked = 0;
        // The chooser would name a path if called, so Convert has to give up before it asks; the
        // counter proves that no dialog was involved.
        const TConvertOutcome outcome = workflow->Convert([&](const TSaveProposal&) {
            ++asked;
            return std::optional<QString>(QStringLiteral("/tmp/never-written.csv"));
        });
        EXPECT_EQ(outcome, TConvertOutcome::NothingToConvert) << c.what;
        EXPECT_EQ(asked, 0) << c.what << ": no save dialog";
        ASSERT_EQ(messages.All().size(), 1u) << c.what;
        EXPECT_EQ(messages.All()[0].kind, 'i') << c.what;
        EXPECT_EQ(messages.All()[0].text, QString::fromUtf8(c.message)) << c.what;
        EXPECT_TRUE(workflow->PrepareTransactionList().empty()) << c.what;
    }
}

TEST_F(WorkflowRows, PrepareTransactionListTakesTickedRowsInRowOrder)
{
    workflow->SetTicked({ 0, 2 }, false);
    // Holds pointers, so the comparison demands the very transaction objects the rows refer to, in
    // the same sequence, and not just equal amounts.
    std::vector<const TParsedTransaction*> expected;
    for (const TTransactionRow& r : workflow->Rows()) {
        if (r.ticked)
            expected.push_back(r.transaction);
    }
    EXPECT_EQ(workflow->PrepareTransactionList(), expected);
    EXPECT_EQ(expected.size(), size_t(workflow->RowCount() - 2));

    // After a re-sort the list follows the rows, not the load order.
    workflow->SortRows(TParsedTransactionView::ColAmount, true);
    expected.clear();
    for (const TTransactionRow& r : workflow->Rows()) {
        if (r.ticked)
            expected.push_back(r.transaction);
    }
    EXPECT_EQ(workflow->PrepareTransactionList(), expected);
    EXPECT_TRUE(std::is_sorted(expected.begin(), expected.end(),
        [](const TParsedTransaction* a, const TParsedTransaction* b) { return a->Amount() < b->Amount(); }));
}

TEST_F(WorkflowRows, TicksReportTheChangedRowsAndIgnoreRowsOutOfRange)
{
    listener.changed.clear();
    // The indices come unsorted and two do not exist. Rows 1 and 3 change and are reported once as
    // the span from lowest to highest, (1, 3), which also covers the unnamed row 2; letting the
    // bad indices in would stretch it to (-1, 999).
    workflow->SetTicked({ 3, 1, -1, 999 }, false);
    EXPECT_FALSE(workflow->Row(1).ticked);
    EXPECT_FALSE(workflow->Row(3).ticked);
    EXPECT_TRUE(workflow->Row(0).ticked);
    ASSERT_EQ(listener.changed.size(), 1u);
    EXPECT_EQ(listener.changed[0], std::make_pair(1, 3));
    workflow->SetTicked(1, true);
    EXPECT_TRUE(workflow->Row(1).ticked);
}

TEST_F(WorkflowRows, DoubleClickFlipsTheSignAndTwiceRestoresIt)
{
    // This reference is used across both flips, so FlipSign has to change the transaction in place
    // and not replace it.
    TParsedTransaction& t = *workflow->Row(1).transaction;
    auto split = std::make_unique<TParsedTransaction>();
    split->SetAmount(7);
    // Ownership moves to the transaction, so the split is reached through Splits() from here on.
    // It is found at index 0, which needs a row that was loaded without splits.
    t.AddSplit(std::move(split));
    const double amount = t.Amount();
    // A copy, because FlipSign rewrites the row's cells and a reference would compare them with
    // themselves.
    const QStringList cells = workflow->Row(1).cells;
    // With an amount of zero the flip could not be seen, since -0.0 equals 0.0.
    ASSERT_NE(amount, 0);

    workflow->FlipSign(1);
    EXPECT_EQ(t.Amount(), -amount);
    EXPECT_NE(workflow->Row(1).cells.value(TParsedTransactionView::ColAmount),
        cells.value(TParsedTransactionView::ColAmount));
    EXPECT_EQ(t.Splits()[0]->Amount(), 7) << "double-click leaves splits alone";

    workflow->FlipSign(1);
    EXPECT_EQ(t.Amount(), amount);
    EXPECT_EQ(workflow->Row(1).cells, cells);
}

// Unlike the double-click, this command carries the change into the splits: the split of -3 on row
// 0 must come back as 3.
TEST_F(WorkflowRows, ChangeSignsNegatesSelectedRowsAndTheirSplits)
{
    TParsedTransaction& t = *workflow->Row(0).transaction;
    auto split = std::make_unique<TParsedTransaction>();
    split->SetAmount(-3);
    t.AddSplit(std::move(split));
    const std::vector<double> before = Amounts();

    workflow->ChangeSigns({ 0, 2 });

    const std::vector<double> after = Amounts();
    for (int i = 0; i < workflow->RowCount(); ++i) {
        const bool selected = i == 0 || i == 2;
        EXPECT_EQ(after[size_t(i)], selected ? -before[size_t(i)] : before[size_t(i)]) << "row " << i;
        // Formats the transaction anew and compares, which catches a row whose amount changed
        // while its text still shows the old sign.
        EXPECT_EQ(workflow->Row(i).cells.value(TParsedTransactionView::ColAmount),
            TParsedTransactionView::Row(*workflow->Row(i).transaction, false)
                .value(TParsedTransactionView::ColAmount))
            << "row " << i << " cells refreshed";
    }
    EXPECT_EQ(t.Splits()[0]->Amount(), 3);
}

// Each case sorts and then compares every neighbouring pair, which is enough to prove the whole
// order. The comparisons accept equal values, except for the row number, which is different for
// each transaction.
TEST_F(WorkflowRows, SortingByValueOrByText)
{
    struct Case {
        const char* what;
        int column;
        bool ascending;
        // Whether row a may come before row b.
        bool (*inOrder)(const TTransactionRow& a, const TTransactionRow& b);
    };
    const Case cases[] = {
        { "amount ascending, by value (text order would put -4.50 after -1,200.00)",
            TParsedTransactionView::ColAmount, true,
            [](const TTransactionRow& a, const TTransactionRow& b) {
                return a.transaction->Amount() <= b.transaction->Amount();
            } },
        { "amount descending", TParsedTransactionView::ColAmount, false,
            [](const TTransactionRow& a, const TTransactionRow& b) {
                return a.transaction->Amount() >= b.transaction->Amount();
            } },
        { "date descending", TParsedTransactionView::ColDate, false,
            [](const TTransactionRow& a, const TTransactionRow& b) {
                return a.transaction->Date() >= b.transaction->Date();
            } },
        { "withdrawal ascending", TParsedTransactionView::ColWithdrawal, true,
            [](const TTransactionRow& a, const TTransactionRow& b) {
                return a.transaction->AmountOut() <= b.transaction->AmountOut();
            } },
        { "description by text", TParsedTransactionView::ColDescription, true,
            [](const TTransactionRow& a, const TTransactionRow& b) {
                return QString::localeAwareCompare(a.cells.value(TParsedTransactionView::ColDescription),
                           b.cells.value(TParsedTransactionView::ColDescription))
                    <= 0;
            } },
        { "row number restores load order", TParsedTransactionView::ColRowNo, true,
            [](const TTransactionRow& a, const TTransactionRow& b) {
                return a.transaction->Row() < b.transaction->Row();
            } },
    };
    for (const Case& c : cases) {
        const int resets = listener.resets;
        // A case starts from the order the previous one left, so the last case has to recover the
        // load order after five other sorts.
        workflow->SortRows(c.column, c.ascending);
        EXPECT_EQ(listener.resets, resets + 1) << c.what;
        const auto& rows = workflow->Rows();
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_TRUE(c.inOrder(rows[i - 1], rows[i])) << c.what << " at row " << i;
    }
    // The amount order differs from the text order of the cells, so the
    // value comparison is really used.
    workflow->SortRows(TParsedTransactionView::ColAmount, true);
    QStringList texts;
    for (const TTransactionRow& r : workflow->Rows())
        texts << r.cells.value(TParsedTransactionView::ColAmount);
    QStringList sortedTexts = texts;
    std::sort(sortedTexts.begin(), sortedTexts.end(),
        [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    EXPECT_NE(texts, sortedTexts);
}

TEST_F(WorkflowRows, RebuildRenumbersAndTicksEveryRow)
{
    workflow->SortRows(TParsedTransactionView::ColAmount, false);
    workflow->SetTicked({ 0, 1 }, false);
    workflow->UpdateTransactionsView();
    for (int i = 0; i < workflow->RowCount(); ++i) {
        EXPECT_EQ(workflow->Row(i).transaction, workflow->Transactions()[size_t(i)].get()) << "load order";
        EXPECT_EQ(workflow->Row(i).transaction->Row(), i + 1);
        EXPECT_TRUE(workflow->Row(i).ticked);
    }
}

TEST_F(WorkflowRows, MappingTablesApplyWhenATableIsLeft)
{
    const int payeeColumn = TParsedTransactionView::ColNamePayee;
    TMappingTables& tables = workflow->MappingTables();
    // Loading offered every payee as an empty row.
    EXPECT_GT(tables.payee.RowCount(), 0);
    ASSERT_TRUE(tables.payee.AddRow(QStringLiteral("*"), QStringLiteral("Somebody")));
    ASSERT_TRUE(tables.category.AddRow(QStringLiteral("*"), QStringLiteral("Uncategorized")));
    listener.changed.clear();

    // Leaving the payee table is enough to apply both tables: the category from its own table is
    // expected below without a separate exit call.
    workflow->PayeeMappingExit();

    for (int i = 0; i < workflow->RowCount(); ++i) {
        EXPECT_EQ(workflow->Row(i).cells.value(payeeColumn), QStringLiteral("Somebody")) << "row " << i;
        EXPECT_EQ(workflow->Row(i).transaction->MappedCategory(), QStringLiteral("Uncategorized"))
            << "row " << i;
    }
    ASSERT_EQ(listener.changed.size(), 1u);
    EXPECT_EQ(listener.changed[0], std::make_pair(0, workflow->RowCount() - 1));
}

TEST_F(WorkflowRows, NameOptionsRebuildTheRows)
{
    // Stays in use while the rows are rebuilt, so the rebuild may replace rows but not
    // transactions.
    TParsedTransaction& t = *workflow->Row(0).transaction;
    t.SetRawName(QStringLiteral("Corner Cafe"));
    workflow->SetTicked(0, false);
    const int resets = listener.resets;

    workflow->SetSwitchPayeeMemo(true);
    EXPECT_EQ(listener.resets, resets + 1);
    EXPECT_TRUE(workflow->Options().names.switchPayeeAndMemo);
    // The switch crosses the two fields: the raw name turns up as memo, and the raw memo as payee.
    EXPECT_EQ(t.Memo(), QStringLiteral("Corner Cafe"));
    EXPECT_EQ(workflow->Row(0).cells.value(TParsedTransactionView::ColNamePayee), t.RawMemo());
    EXPECT_TRUE(workflow->Row(0).ticked);

    workflow->SetSwitchPayeeMemo(false);
    workflow->SetDuplicatePayeeMemo(false);
    EXPECT_FALSE(workflow->Options().names.duplicateNameAsMemo);
    EXPECT_EQ(workflow->Row(1).cells.value(TParsedTransactionView::ColNamePayee), QString())
        << "without a name and without the option the payee stays empty";
}

TEST_F(WorkflowRows, GridDateFormatRefillsEveryRow)
{
    workflow->SetShowDates(QStringLiteral("YYYY-MM-DD"));
    for (int i = 0; i < workflow->RowCount(); ++i) {
        // The expected text comes from Qt's ISO format, independent of the program's own date
        // patterns. 5 March 2024 would have to read 2024-03-05.
        const QDate d = TDateHelper::ToQDate(workflow->Row(i).transaction->Date());
        EXPECT_EQ(workflow->Row(i).cells.value(TParsedTransactionView::ColDate), d.toString(Qt::ISODate))
            << "row " << i;
    }
    EXPECT_EQ(workflow->Options().showDates, QStringLiteral("YYYY-MM-DD"));
}

} // namespace
