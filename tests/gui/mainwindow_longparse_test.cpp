// Long statements in the window: the parse runs on a worker thread while
// the window takes input, the status bar tells the page being read, and
// Cancel (the button or Escape) stops the parse and puts back what the grid
// held before the load.

#include "mainwindowtest.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

constexpr int kLongPages = 40;

// A made-up statement of `pages` pages (tests/data/pdf/make_long_statement.py).
QString MakeLongStatement(const QString& folder, int pages)
{
    const QString out = folder + QStringLiteral("/long.pdf");
    const int code = QProcess::execute(QStringLiteral("/usr/bin/python3"),
        { PdfFixture("make_long_statement.py"), QString::number(pages), out });
    return code == 0 ? out : QString();
}

enum class TCancelBy { Button, Escape };

class MainWindowLongParseTest : public MainWindowTest, public ::testing::WithParamInterface<TCancelBy> {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(FFolder.isValid());
        FLong = MakeLongStatement(FFolder.path(), kLongPages);
        ASSERT_FALSE(FLong.isEmpty()) << "could not write the long statement";
    }

    // Starts watching the status bar: once it tells a page, cancels the
    // parse the way `by` says. The watch runs from the window's event loop,
    // so that it runs at all shows the window taking input during the parse.
    void CancelOnFirstPage(TCancelBy by)
    {
        auto* timer = new QTimer(window.get());
        timer->setInterval(2);
        QObject::connect(timer, &QTimer::timeout, window.get(), [this, timer, by] {
            auto* status = Find<QLabel>("laParseProgress");
            auto* cancel = Find<QPushButton>("btCancelParse");
            if (!cancel->isVisible() || !status->text().contains(QStringLiteral("page ")))
                return;
            seenStatus = status->text();
            auto* bar = Find<QProgressBar>("ParseProgress");
            seenBar = { bar->value(), bar->maximum() };
            timer->stop();
            if (by == TCancelBy::Button)
                QTest::mouseClick(cancel, Qt::LeftButton);
            else
                QTest::keyClick(grid, Qt::Key_Escape);
        });
        timer->start();
    }

    QTemporaryDir FFolder;
    QString FLong;
    QString seenStatus;
    std::pair<int, int> seenBar;
};

TEST_P(MainWindowLongParseTest, CancelDuringALoadPutsBackTheRowsTheUserHad)
{
    const QString first = StatementFixture("bank-two-pages");
    LoadThroughDialog({ first });
    const int rows = grid->model()->rowCount();
    ASSERT_GT(rows, 1);
    // The user's work on the rows: a tick off, a sign turned, another order.
    grid->model()->setData(grid->model()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    const double turned = Shown(0).Amount();
    DoubleClickCell(0, Column(TColumnTitle::Amount));
    ASSERT_DOUBLE_EQ(Shown(0).Amount(), -turned);
    const QString amountCell = Cell(0, Column(TColumnTitle::Amount));
    const QStringList checks = window->Workflow().BalanceChecks();
    const QString fileBox = Find<QLineEdit>("edFileName")->text();

    CancelOnFirstPage(GetParam());
    LoadThroughDialog({ FLong });

    EXPECT_TRUE(seenStatus.contains(QStringLiteral(" of %1").arg(kLongPages))) << seenStatus.toStdString();
    EXPECT_EQ(seenBar.second, kLongPages) << "the bar counts the pages";
    EXPECT_GE(seenBar.first, 1);
    EXPECT_TRUE(seenStatus.contains(QStringLiteral("page %1 of").arg(seenBar.first))) << seenStatus.toStdString();
    EXPECT_FALSE(window->Workflow().IsBusy());
    ASSERT_EQ(grid->model()->rowCount(), rows);
    EXPECT_FALSE(Ticked(1));
    EXPECT_TRUE(Ticked(0));
    EXPECT_DOUBLE_EQ(Shown(0).Amount(), -turned);
    EXPECT_EQ(Cell(0, Column(TColumnTitle::Amount)), amountCell);
    EXPECT_EQ(window->Workflow().BalanceChecks(), checks);
    EXPECT_EQ(Find<QLineEdit>("edFileName")->text(), fileBox);
    EXPECT_EQ(window->Workflow().Options().fileName, first);
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
    EXPECT_TRUE(messages.information.isEmpty()) << messages.information.join(u'\n').toStdString();
    EXPECT_FALSE(Find<QPushButton>("btCancelParse")->isVisible());
    EXPECT_TRUE(Find<QPushButton>("btReadFile")->isEnabled());

    // The changes made before the load can still be undone.
    ASSERT_TRUE(window->Workflow().Undo());
    EXPECT_DOUBLE_EQ(Shown(0).Amount(), turned);

    // The window goes on as before: the next load is read in full.
    LoadThroughDialog({ first });
    EXPECT_EQ(grid->model()->rowCount(), rows);
    EXPECT_TRUE(Ticked(1));
}

TEST_P(MainWindowLongParseTest, ACancelledLoadKeepsWhatTheStatementFormatsWrite)
{
    // A journal carries the statement's printed balances as assertions and
    // each row's transaction ID: both come from what the load kept of each
    // statement, which a cancelled load must put back with the rows.
    TConverterWorkflow& workflow = window->Workflow();
    workflow.SetExportMemoryPath(FFolder.filePath(QStringLiteral("memory.sqlite")));
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    workflow.SetCSVTarget(CSVTarget::HledgerJournal);
    const auto written = [&](const QString& name) {
        const QString path = FFolder.filePath(name);
        EXPECT_EQ(workflow.ConvertToFile(path), TConvertOutcome::Written);
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = written(QStringLiteral("before.journal"));
    ASSERT_TRUE(before.contains("fitid")) << before.toStdString();

    CancelOnFirstPage(GetParam());
    LoadThroughDialog({ FLong });

    EXPECT_EQ(written(QStringLiteral("after.journal")), before);
}

TEST_P(MainWindowLongParseTest, CancelDuringAReReadKeepsTheDateOrderAndTheRows)
{
    LoadThroughDialog({ FLong });
    const int rows = grid->model()->rowCount();
    ASSERT_GT(rows, kLongPages);
    grid->model()->setData(grid->model()->index(3, 0), Qt::Unchecked, Qt::CheckStateRole);
    auto* order = Find<QComboBox>("cbInputDateFormat");
    const QString before = window->Workflow().Options().inputDateFormat;
    const int shown = order->currentIndex();

    CancelOnFirstPage(GetParam());
    order->setCurrentIndex(shown == 0 ? 1 : 0);

    EXPECT_FALSE(seenStatus.isEmpty());
    EXPECT_EQ(window->Workflow().Options().inputDateFormat, before);
    EXPECT_EQ(order->currentIndex(), shown) << "the list shows the order the rows were read in";
    ASSERT_EQ(grid->model()->rowCount(), rows);
    EXPECT_FALSE(Ticked(3));
    EXPECT_TRUE(Ticked(2));
}

// A drop adds to the rows there; cancelled, it leaves them as they were,
// and the changes made before it can still be undone.
TEST_P(MainWindowLongParseTest, CancelDuringADropKeepsTheRowsAndTheirHistory)
{
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    const int rows = grid->model()->rowCount();
    grid->model()->setData(grid->model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    ASSERT_TRUE(window->Workflow().CanUndo());

    CancelOnFirstPage(GetParam());
    window->AddFiles({ FLong });

    EXPECT_FALSE(seenStatus.isEmpty());
    ASSERT_EQ(grid->model()->rowCount(), rows);
    EXPECT_FALSE(Ticked(0));
    EXPECT_EQ(window->Workflow().StatementFiles(), QStringList { StatementFixture("bank-two-pages") });
    ASSERT_TRUE(window->Workflow().Undo());
    EXPECT_TRUE(Ticked(0));
}

INSTANTIATE_TEST_SUITE_P(Ways, MainWindowLongParseTest,
    ::testing::Values(TCancelBy::Button, TCancelBy::Escape),
    [](const ::testing::TestParamInfo<TCancelBy>& info) {
        return info.param == TCancelBy::Button ? std::string("Button") : std::string("Escape");
    });

} // namespace
