// The review grid marks rows written to a statement format before.

#include "common/testapplication.h"
#include "app/converterworkflow.h"
#include "gui/mainwindow_grid.h"
#include "model/accountregistry.h"

#include <QBrush>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Exports one statement to OFX through a workflow, then loads an overlapping statement in a second
// workflow and checks how the review grid's model presents the rows already exported. The link
// between the two is the export memory path that Loaded gives both, so the first conversion has to
// come before the second load. Error messages are collected in the silent sink, which must be
// empty at the end.
class TSilentMessages : public IUserMessages {
public:
    void ShowInformation(const QString&) override { }
    void ShowError(const QString& text) override { errors << text; }
    bool AskQuestion(const QString&, bool answer) override { return answer; }
    QStringList errors;
};

QString Statement(const char* name)
{
    return QStringLiteral(LEDGERLIFT_TEST_DATA "/statements/") + QString::fromLatin1(name)
        + QStringLiteral("/statement.pdf");
}

class ExportedMarkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(EnsureTestApplication(), nullptr);
        ASSERT_TRUE(FDir.isValid());
        Accounts().Clear();
    }
    void TearDown() override { Accounts().Clear(); }

    std::unique_ptr<TConverterWorkflow> Loaded(const char* statement)
    {
        auto w = std::make_unique<TConverterWorkflow>(FMessages);
        w->SetExportMemoryPath(FDir.filePath(QStringLiteral("memory.sqlite")));
        w->SetCSVTarget(CSVTarget::OFX);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // function has to return the workflow.
        EXPECT_TRUE(w->AppendFiles({ Statement(statement) }));
        return w;
    }

    TSilentMessages FMessages;
    QTemporaryDir FDir;
};

TEST_F(ExportedMarkTest, ExportedRowsAreGreyUntickedAndSayWhy)
{
    auto first = Loaded("overlap-first");
    ASSERT_EQ(first->ConvertToFile(FDir.filePath(QStringLiteral("1.ofx"))), TConvertOutcome::Written);
    auto second = Loaded("overlap-second");
    TTransactionGridModel model(*second);
    model.RebuildColumns();
    ASSERT_EQ(model.rowCount(), 6);
    for (int row = 0; row < model.rowCount(); ++row) {
        // Rows 0 to 3 are the overlap, rows 4 and 5 are new: row 3 must be unticked and row 4
        // ticked. Comparing with this flag checks both directions.
        const bool shared = row < 4;
        const QModelIndex cell = model.index(row, 1);
        EXPECT_EQ(model.data(model.index(row, 0), Qt::CheckStateRole).toInt(), shared ? Qt::Unchecked : Qt::Checked)
            << row;
        // Other rows' tips show the cell's whole text.
        EXPECT_EQ(model.data(cell, Qt::ToolTipRole).toString() == QStringLiteral("Already exported"), shared) << row;
        EXPECT_EQ(model.data(cell, Qt::ForegroundRole).isValid(), shared) << row;
    }
    EXPECT_TRUE(FMessages.errors.isEmpty());
}

} // namespace
