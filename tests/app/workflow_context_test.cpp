// Statements loaded one after the other in one window (or one windowless
// run) are read exactly as each would be read alone: nothing one statement
// learns (its year, its day/month order, its dotted dates) reaches the next.

#include "workflowtest.h"

#include "model/parsedtransaction.h"
#include "recognition/datehelper.h"

namespace {

QString Statement(const char* name)
{
    return QStringLiteral(LEDGERLIFT_TEST_DATA "/statements/") + QString::fromLatin1(name)
        + QStringLiteral("/statement.pdf");
}

class WorkflowContext : public WorkflowTest {
protected:
    // Date, amount and description of every loaded row.
    QStringList Rows() const
    {
        QStringList rows;
        for (const auto& t : workflow->Transactions()) {
            rows << TDateHelper::ToQDate(t->Date()).toString(Qt::ISODate) + u'|' + QString::number(t->Amount())
                    + u'|' + t->RawMemo();
        }
        return rows;
    }

    // The rows of `files` loaded by a workflow of their own, one file each.
    QStringList LoadedApart(const QStringList& files)
    {
        QStringList rows;
        for (const QString& f : files) {
            workflow = std::make_unique<TConverterWorkflow>(messages);
            EXPECT_TRUE(workflow->LoadFiles({ f }));
            rows << Rows();
        }
        return rows;
    }
};

TEST_F(WorkflowContext, TwoConventionsInOneRunGiveWhatTwoRunsGive)
{
    const QString dotted = Statement("dotted-day-month");
    const QString slashed = Statement("slashed-no-year");
    for (const QStringList& order : { QStringList { dotted, slashed }, QStringList { slashed, dotted } }) {
        SCOPED_TRACE(order.join(u' ').toStdString());
        workflow = std::make_unique<TConverterWorkflow>(messages);
        ASSERT_TRUE(workflow->LoadFiles(order));
        const QStringList together = Rows();
        ASSERT_EQ(together.size(), 7);
        EXPECT_EQ(together, LoadedApart(order));
        EXPECT_TRUE(together.contains(QStringLiteral("2025-04-05|-1.23|Coffee shop")))
            << "the year box's year, not the dotted statement's: " << together.join(u'\n').toStdString();
        EXPECT_TRUE(together.contains(QStringLiteral("2023-03-02|-45.3|Supermarket")));
    }
}

TEST_F(WorkflowContext, TheYearBoxIsWhereTheNextStatementStarts)
{
    ASSERT_TRUE(workflow->SetYear(2021));
    ASSERT_TRUE(workflow->LoadFiles({ Statement("slashed-no-year") }));
    EXPECT_EQ(Rows().value(0), QStringLiteral("2021-04-05|-1.23|Coffee shop"));
}

} // namespace
