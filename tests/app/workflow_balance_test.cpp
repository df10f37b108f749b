// The balance check lines follow the rows as the user has them: a turned
// sign or an unticked row shows at once, and the lines go with the rows.

#include "workflowtest.h"

namespace {

QString BalanceFixture(const char* name)
{
    return QStringLiteral(LEDGERLIFT_TEST_DATA "/balances/") + QString::fromLatin1(name)
        + QStringLiteral("/statement.pdf");
}

class TBalanceListener : public TRecordingListener {
public:
    void BalanceChecksChanged() override { ++balanceChanges; }
    int balanceChanges = 0;
};

class WorkflowBalance : public WorkflowTest {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        workflow->SetListener(&balances);
        ASSERT_TRUE(workflow->LoadFiles({ BalanceFixture("reconciles") }));
        ASSERT_GT(workflow->RowCount(), 2);
        ASSERT_EQ(Line(), QStringLiteral("statement.pdf: Balances check: OK")) << qPrintable(Line());
    }
    QString Line() const { return workflow->BalanceChecks().join(u'|'); }
    bool Reconciles() const { return Line().contains(QStringLiteral("Balances check: OK")); }

    TBalanceListener balances;
};

TEST_F(WorkflowBalance, EveryChangeOfTheRowsChecksThemAgain)
{
    struct Case {
        const char* what;
        std::function<void(TConverterWorkflow&)> change;
        std::function<void(TConverterWorkflow&)> undo;
    };
    const Case cases[] = {
        { "double-click", [](TConverterWorkflow& w) { w.FlipSign(1); },
            [](TConverterWorkflow& w) { w.FlipSign(1); } },
        { "Change + / -", [](TConverterWorkflow& w) { w.ChangeSigns({ 1 }); },
            [](TConverterWorkflow& w) { w.ChangeSigns({ 1 }); } },
        { "untick", [](TConverterWorkflow& w) { w.SetTicked(1, false); },
            [](TConverterWorkflow& w) { w.SetTicked(1, true); } },
    };
    for (const Case& c : cases) {
        const int before = balances.balanceChanges;
        c.change(*workflow);
        EXPECT_GT(balances.balanceChanges, before) << c.what << ": the window hears of it";
        EXPECT_FALSE(Reconciles()) << c.what << ": " << qPrintable(Line());
        EXPECT_TRUE(Line().startsWith(QStringLiteral("statement.pdf: "))) << c.what;
        c.undo(*workflow);
        EXPECT_EQ(Line(), QStringLiteral("statement.pdf: Balances check: OK")) << c.what;
    }
}

TEST_F(WorkflowBalance, EveryRowUntickedLeavesNothingToCheck)
{
    std::vector<int> all;
    for (int r = 0; r < workflow->RowCount(); ++r)
        all.push_back(r);
    workflow->SetTicked(all, false);
    EXPECT_EQ(Line(), QStringLiteral("statement.pdf: Balances check: no ticked rows"));
}

TEST_F(WorkflowBalance, YearAndReparseCheckAgainAndClearingEmptiesTheLines)
{
    int before = balances.balanceChanges;
    ASSERT_TRUE(workflow->SetYear(2019));
    EXPECT_GT(balances.balanceChanges, before) << "year";
    EXPECT_EQ(workflow->BalanceChecks().size(), 1) << qPrintable(Line());

    workflow->FlipSign(0);
    before = balances.balanceChanges;
    ASSERT_TRUE(workflow->SetPDFLibrary(workflow->Options().pdfLibrary == 0 ? 1 : 0));
    EXPECT_GT(balances.balanceChanges, before) << "engine";
    EXPECT_FALSE(Reconciles()) << "the turned sign is kept and checked: " << qPrintable(Line());

    before = balances.balanceChanges;
    ASSERT_TRUE(workflow->ClearListView());
    EXPECT_GT(balances.balanceChanges, before) << "clear";
    EXPECT_TRUE(workflow->BalanceChecks().isEmpty());
}

// A load that fails leaves no line of the statements before it.
TEST_F(WorkflowBalance, AFailedLoadLeavesNoOldLine)
{
    ASSERT_TRUE(workflow->SetPDFLibrary(0)); // MuPDF: the empty file is an engine error
    EXPECT_FALSE(workflow->LoadFiles({ PdfFixture("bad_empty.pdf") }));
    EXPECT_EQ(workflow->RowCount(), 0);
    EXPECT_TRUE(workflow->BalanceChecks().isEmpty()) << qPrintable(Line());
}

} // namespace
