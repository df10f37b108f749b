// Several statements in the window: the File column, removing a statement
// from the set through the grid's menu, PDFs dropped on the window, and the
// recent-files menu.

#include "mainwindowtest.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class MainWindowFilesTest : public MainWindowTest {
protected:
    int FileColumn() const { return window->Workflow().FileColumn(); }
    // Opens the grid's menu on `row` and picks the item named `name`.
    void PickGridMenuItem(int row, const char* name)
    {
        bool picked = false;
        QTimer::singleShot(0, window.get(), [&picked, name] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* item = menu->findChild<QAction*>(QString::fromLatin1(name));
            ASSERT_NE(item, nullptr);
            ASSERT_TRUE(item->isEnabled());
            menu->close();
            item->trigger();
            picked = true;
        });
        const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
        emit grid->customContextMenuRequested(at);
        EXPECT_TRUE(picked);
    }
    // Drags `files` onto the window and drops them; answers whether the
    // window took the drag.
    bool Drop(const QStringList& files)
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& f : files)
            urls << QUrl::fromLocalFile(f);
        mime.setUrls(urls);
        const QPoint at(window->width() / 2, window->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &drop);
        return true;
    }
    int RowsOf(const QString& file) const
    {
        int n = 0;
        for (const TTransactionRow& r : window->Workflow().Rows())
            n += r.file == file ? 1 : 0;
        return n;
    }
};

TEST_F(MainWindowFilesTest, TheFileColumnShowsOnlyWithSeveralFiles)
{
    const QString a = StatementFixture("two-accounts");
    const QString b = StatementFixture("bank-two-pages");
    EXPECT_EQ(grid->model()->headerData(FileColumn(), Qt::Horizontal).toString(), QStringLiteral("File"));
    LoadThroughDialog({ a });
    EXPECT_TRUE(grid->isColumnHidden(FileColumn()));
    LoadThroughDialog({ a, b });
    EXPECT_FALSE(grid->isColumnHidden(FileColumn()));
    const int rows = grid->model()->rowCount();
    EXPECT_EQ(Cell(0, FileColumn()), QStringLiteral("statement.pdf"));
    EXPECT_EQ(grid->model()->index(0, FileColumn()).data(Qt::ToolTipRole).toString(), a);
    EXPECT_EQ(grid->model()->index(rows - 1, FileColumn()).data(Qt::ToolTipRole).toString(), b);
    EXPECT_EQ(RowsOf(a) + RowsOf(b), rows);
    EXPECT_EQ(RowsOf(a), 7);
}

TEST_F(MainWindowFilesTest, AClickOnTheFileColumnSortsByFile)
{
    // Two files of different names, loaded in the order that does not sort.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString zulu = folder.filePath(QStringLiteral("zulu.pdf"));
    const QString alpha = folder.filePath(QStringLiteral("alpha.pdf"));
    ASSERT_TRUE(QFile::copy(StatementFixture("two-accounts"), zulu));
    ASSERT_TRUE(QFile::copy(StatementFixture("bank-two-pages"), alpha));
    LoadThroughDialog({ zulu, alpha });
    ASSERT_EQ(Cell(0, FileColumn()), QStringLiteral("zulu.pdf"));
    ClickHeader(FileColumn());
    const int rows = grid->model()->rowCount();
    const QString first = Cell(0, FileColumn());
    const QString last = Cell(rows - 1, FileColumn());
    EXPECT_NE(first, last);
    EXPECT_EQ(QStringList({ first, last }),
        (QStringList { QStringLiteral("alpha.pdf"), QStringLiteral("zulu.pdf") }))
        << "ascending first";
    // Within a file the rows keep their order.
    EXPECT_LT(Shown(0).Row(), Shown(1).Row());
}

TEST_F(MainWindowFilesTest, RemovingAStatementKeepsTheOtherRowsAsTheUserLeftThem)
{
    const QString a = StatementFixture("two-accounts");
    const QString b = StatementFixture("bank-two-pages");
    LoadThroughDialog({ a, b });
    const int all = grid->model()->rowCount();
    const int ofB = RowsOf(b);
    ASSERT_GT(ofB, 2);
    // Work on a row of the second statement: unticked and turned.
    const int firstOfB = RowsOf(a);
    const TParsedTransaction* kept = window->Workflow().Row(firstOfB + 1).transaction;
    const double amount = kept->Amount();
    grid->model()->setData(grid->model()->index(firstOfB + 1, 0), Qt::Unchecked, Qt::CheckStateRole);
    DoubleClickCell(firstOfB + 1, Column(TColumnTitle::Amount));
    ASSERT_EQ(window->Workflow().BalanceChecks().size(), 4) << "two lines of each statement";

    PickGridMenuItem(0, "mnRemoveStatement");

    ASSERT_EQ(grid->model()->rowCount(), all - 7);
    EXPECT_EQ(RowsOf(a), 0);
    EXPECT_EQ(RowsOf(b), ofB);
    EXPECT_EQ(window->Workflow().Row(1).transaction, kept);
    EXPECT_FALSE(Ticked(1));
    EXPECT_DOUBLE_EQ(kept->Amount(), -amount);
    EXPECT_EQ(kept->Row(), 2) << "rows are numbered again in load order";
    EXPECT_TRUE(grid->isColumnHidden(FileColumn()));
    const QStringList checks = window->Workflow().BalanceChecks();
    ASSERT_FALSE(checks.isEmpty());
    EXPECT_TRUE(std::all_of(checks.begin(), checks.end(),
        [](const QString& l) { return l.startsWith(QStringLiteral("statement.pdf: ")); }));
    EXPECT_EQ(window->Workflow().StatementFiles(), QStringList { b });

    // The last one goes too: the grid is empty.
    PickGridMenuItem(0, "mnRemoveStatement");
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_TRUE(window->Workflow().BalanceChecks().isEmpty());
}

TEST_F(MainWindowFilesTest, DroppedPdfsAreAddedToTheSet)
{
    const QString a = StatementFixture("two-accounts");
    const QString b = StatementFixture("bank-two-pages");
    LoadThroughDialog({ a });
    grid->model()->setData(grid->model()->index(2, 0), Qt::Unchecked, Qt::CheckStateRole);

    EXPECT_FALSE(Drop({ QStringLiteral(LEDGERLIFT_TEST_DATA "/statements/two-accounts/expected.csv") }))
        << "only PDF files are taken";
    EXPECT_FALSE(Drop({ QStringLiteral("/no/such/file.pdf") }));
    ASSERT_TRUE(Drop({ b, QStringLiteral(LEDGERLIFT_TEST_DATA "/statements/two-accounts/statement.json") }));

    EXPECT_EQ(RowsOf(a), 7);
    EXPECT_GT(RowsOf(b), 0);
    EXPECT_FALSE(Ticked(2)) << "the rows there keep their ticks";
    EXPECT_TRUE(Ticked(3));
    EXPECT_FALSE(grid->isColumnHidden(FileColumn()));
    EXPECT_EQ(window->Workflow().StatementFiles(), (QStringList { a, b }));
}

TEST_F(MainWindowFilesTest, RecentFilesAreOfferedNewestFirstAndLoadTheirFile)
{
    const QString a = StatementFixture("two-accounts");
    const QString b = StatementFixture("bank-two-pages");
    auto* recent = window->findChild<QMenu*>(QStringLiteral("mnRecent"));
    ASSERT_NE(recent, nullptr);
    LoadThroughDialog({ a });
    LoadThroughDialog({ b });
    LoadThroughDialog({ a });
    auto* file = window->findChild<QMenu*>(QStringLiteral("mnFile"));
    emit file->aboutToShow();
    const QList<QAction*> items = recent->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->toolTip(), a);
    EXPECT_EQ(items[1]->toolTip(), b);

    items[1]->trigger();
    EXPECT_EQ(window->Workflow().StatementFiles(), QStringList { b });
    EXPECT_EQ(window->Workflow().RecentFiles().front(), b);
}

} // namespace
