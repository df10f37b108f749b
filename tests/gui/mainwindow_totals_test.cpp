// The totals under the grid: the ticked rows' count and money, each
// account's opening and closing against opening + net, and the link of a
// broken check to the first row that breaks.

#include "mainwindowtest.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>

namespace {

// Checks the totals label by loading statement PDFs into the window, changing rows through the
// grid and reading the label back. The label holds rich text, so TotalsText turns it into plain
// lines to compare, while Links takes the link targets from the raw markup. RowShowing finds a row
// by its memo, which keeps fixed row numbers out of the tests. The window and grid come from
// MainWindowTest, which builds them anew for each test.
class MainWindowTotalsTest : public MainWindowTest {
protected:
    QString TotalsText()
    {
        QTextDocument doc;
        doc.setHtml(Find<QLabel>("laTotals")->text());
        return doc.toPlainText();
    }
    QStringList Links()
    {
        // Plain text would lose the link targets, so the markup itself is searched; group 1 is the
        // part between the quotes.
        static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
        QStringList links;
        for (const auto& m : href.globalMatch(Find<QLabel>("laTotals")->text()))
            links << m.captured(1);
        return links;
    }
    int RowShowing(const QString& description)
    {
        // The first match in the present row order wins. A sort makes the number stale, so look
        // the row up after sorting; -1 means no row matched.
        for (int r = 0; r < window->Workflow().RowCount(); ++r) {
            if (window->Workflow().Row(r).transaction->RawMemo().contains(description))
                return r;
        }
        return -1;
    }
};

TEST_F(MainWindowTotalsTest, TickedMoneyAndEachAccountAgainstItsBalances)
{
    LoadThroughDialog({ StatementFixture("two-accounts") });
    ASSERT_EQ(grid->model()->rowCount(), 7);
    const QStringList lines = TotalsText().split(u'\n');
    ASSERT_EQ(lines.size(), 3) << TotalsText().toStdString();
    // 1454.12 - 1534.35 = -80.23, which is also the two accounts' nets together: 65.65 and
    // -145.88.
    EXPECT_EQ(lines[0],
        QStringLiteral("Ticked: 7 \u00b7 money in 1454.12 \u00b7 money out 1534.35 \u00b7 net -80.23"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("statement.pdf, account 1")));
    EXPECT_TRUE(lines[1].endsWith(
        QStringLiteral("opening 1000.00, closing 1065.65, opening + net 1065.65 \u2014 OK")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(
        QStringLiteral("opening 5000.00, closing 4854.12, opening + net 4854.12 \u2014 OK")))
        << lines[2].toStdString();
    EXPECT_TRUE(Links().isEmpty());

    // An unticked row leaves the count, the money and its account's net.
    const int interest = RowShowing(QStringLiteral("Interest paid"));
    ASSERT_GE(interest, 0);
    grid->model()->setData(grid->model()->index(interest, 0), Qt::Unchecked, Qt::CheckStateRole);
    const QStringList after = TotalsText().split(u'\n');
    // The interest of 4.12 leaves money in (1454.12 to 1450.00), the net (-80.23 to -84.35) and
    // the second account's sum, now 4850.00 against a closing of 4854.12.
    EXPECT_EQ(after[0],
        QStringLiteral("Ticked: 6 \u00b7 money in 1450.00 \u00b7 money out 1534.35 \u00b7 net -84.35"));
    EXPECT_TRUE(after[2].contains(QStringLiteral("opening + net 4850.00 \u2014 ")));
    EXPECT_FALSE(after[2].endsWith(QStringLiteral("OK"))) << after[2].toStdString();
}

TEST_F(MainWindowTotalsTest, ABrokenCheckLeadsToTheFirstRowThatBreaks)
{
    LoadThroughDialog({ StatementFixture("two-accounts") });
    // Another order than the statement's, so that the grid row is not the
    // statement's row number.
    ClickHeader(Column(TColumnTitle::Amount));
    const int rent = RowShowing(QStringLiteral("Rent"));
    ASSERT_GE(rent, 0);
    DoubleClickCell(rent, Column(TColumnTitle::Amount));
    ASSERT_DOUBLE_EQ(Shown(rent).Amount(), 900.0);

    const QStringList lines = TotalsText().split(u'\n');
    // Turning -900.00 into 900.00 moves the net by 1800.00, so 1065.65 becomes 2865.65.
    EXPECT_TRUE(
        lines[1].contains(QStringLiteral("opening + net 2865.65 \u2014 off by 1800.00, first broken row 3")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("OK")));
    const QStringList links = Links();
    ASSERT_EQ(links.size(), 1);

    grid->clearSelection();
    // Moves the current cell to the top row first; following the link must then leave the rent row
    // as the only one selected.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    emit Find<QLabel>("laTotals")->linkActivated(links.front());
    EXPECT_EQ(grid->currentIndex().row(), rent);
    ASSERT_EQ(grid->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(grid->selectionModel()->selectedRows().front().row(), rent);

    // Turned back, the check holds again and the link goes.
    DoubleClickCell(rent, Column(TColumnTitle::Amount));
    EXPECT_TRUE(Links().isEmpty());
    EXPECT_TRUE(TotalsText().split(u'\n')[1].endsWith(QStringLiteral("OK")));
}

TEST_F(MainWindowTotalsTest, NoRowsNoTotals)
{
    EXPECT_FALSE(Find<QLabel>("laTotals")->isVisible());
    LoadThroughDialog({ StatementFixture("two-accounts") });
    EXPECT_TRUE(Find<QLabel>("laTotals")->isVisible());
    // This document gives no rows, so the totals of the statement loaded before it must go.
    LoadThroughDialog({ PdfFixture("image_only.pdf") });
    EXPECT_FALSE(Find<QLabel>("laTotals")->isVisible());
}

} // namespace
