// What the window shows is true: the balance line follows the grid, Convert
// stays in view, user work survives option changes, every outcome is said,
// and menu items that cannot work are disabled and say why.

#include "mainwindowtest.h"

#include "app/myapp.h"
#include "gui/guimessages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>

namespace {

// Checks that the window's labels, ticks, messages and menu items agree with the state behind them
// after each kind of change. Most tests load statements through the open dialog, change something
// through a widget and compare the window with the grid or the workflow. Modal boxes and running
// loads block the test, so whatever must be seen meanwhile is looked at from a timer set
// beforehand. Display name and addresses belong to the application object that the tests share, so
// a test that changes them puts them back.
QString BalanceFixture(const char* name)
{
    return QStringLiteral(LEDGERLIFT_TEST_DATA "/balances/") + QString::fromLatin1(name)
        + QStringLiteral("/statement.pdf");
}

// Built on the first call and shared after that. The order counts: rows are numbered in the order
// of the files, so the low row numbers used in the tests belong to the first statement.
const QStringList& ThreeStatements()
{
    static const QStringList files { StatementFixture("bank-two-pages"), StatementFixture("card-year-end"),
        StatementFixture("dated-balances-two-accounts") };
    return files;
}

using MainWindowStateTest = MainWindowTest;

TEST_F(MainWindowStateTest, BalanceLineFollowsEveryChangeOfTheGrid)
{
    auto* label = Find<QLabel>("laBalanceCheck");
    LoadThroughDialog({ BalanceFixture("reconciles") });
    const QString ok = QStringLiteral("statement.pdf: Balances check: OK");
    ASSERT_EQ(label->text(), ok);

    const int amount = Column(TColumnTitle::Amount);
    // Each double click turns the sign of the row's amount, so the second one brings back the
    // balance and, with it, exactly the first text.
    DoubleClickCell(1, amount);
    EXPECT_NE(label->text(), ok) << "a turned sign shows at once";
    DoubleClickCell(1, amount);
    EXPECT_EQ(label->text(), ok);

    // The check and uncheck buttons work on the selected rows, so the selection has to be made
    // before the click.
    grid->selectionModel()->select(
        grid->model()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ClickButton("btUncheck");
    EXPECT_NE(label->text(), ok) << "an unticked row is left out of the check";
    ClickButton("btCheck");
    EXPECT_EQ(label->text(), ok);

    // Only the start of the line is compared: a new year must keep the statement's line in view,
    // whatever its verdict then is.
    Find<QSpinBox>("edYear")->setValue(2019);
    EXPECT_FALSE(label->isHidden());
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("statement.pdf: "))) << label->text().toStdString();

    // While the next load runs, and after it failed, no line of the file
    // before it shows.
    QString during = QStringLiteral("not seen");
    // The timer fires when events next run, which is during the reading started below and not on
    // this line. The starting text "not seen" makes the later check for an empty string fail if
    // the timer never fired.
    QTimer::singleShot(0, window.get(), [&] { during = label->isHidden() ? QString() : label->text(); });
    // With this engine a protected file whose password is not given ends in an error, which is the
    // failed load the last checks need.
    Find<QComboBox>("PDFLibrary")->setCurrentIndex(1);
    LoadThroughDialog({ PdfFixture("protected.pdf") });
    EXPECT_TRUE(during.isEmpty()) << during.toStdString();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_TRUE(label->isHidden()) << label->text().toStdString();
}

// At the default size with three statements (and their account groups)
// loaded, and at the smallest size, Convert and the two check boxes above
// it are inside the window and in no scrolling area.
TEST_F(MainWindowStateTest, ConvertStaysInViewAtEverySize)
{
    LoadThroughDialog(ThreeStatements());
    ASSERT_GT(grid->model()->rowCount(), 20);
    // One pixel by one is less than the window can take, so Qt holds it at its minimum size; that
    // gives the smallest size without naming it.
    const QSize sizes[] = { QSize(1100, 680), QSize(1, 1) };
    for (const QSize& size : sizes) {
        window->resize(size);
        // Lets the events of the resize run, so that the layout has placed the widgets before they
        // are measured.
        QTest::qWait(20);
        for (const char* name : { "btSave", "DuplicatePayeeMemo", "OpenAfterSave" }) {
            auto* w = Find<QWidget>(name);
            EXPECT_TRUE(w->isVisible()) << name;
            // The widget's corner is turned into window coordinates, so the whole rectangle, not
            // just its corner, has to lie inside the window.
            const QRect inWindow(w->mapTo(window.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(window->rect().contains(inWindow))
                << name << " at " << size.width() << "x" << size.height() << ": " << inWindow.y() << "+"
                << inWindow.height() << " in " << window->height();
            // Walks up to the top, where the parent is null; a scroll area at any level could move
            // the widget out of sight.
            for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
                EXPECT_EQ(qobject_cast<QScrollArea*>(p), nullptr) << name << " scrolls";
        }
    }
}

// The engine choice reads all three statements again (122 rows became 29
// when only the last one was read), and an unticked row stays unticked.
TEST_F(MainWindowStateTest, EngineChangeRereadsEveryStatementAndKeepsTicks)
{
    LoadThroughDialog(ThreeStatements());
    // The count from the first engine is the yardstick for the second: both have to find the same
    // rows in all three statements.
    const int rows = grid->model()->rowCount();
    grid->selectionModel()->select(
        grid->model()->index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ClickButton("btUncheck");

    Find<QComboBox>("PDFLibrary")->setCurrentIndex(1);

    EXPECT_EQ(grid->model()->rowCount(), rows);
    EXPECT_FALSE(Ticked(2));
    EXPECT_TRUE(Ticked(1));
    // The tick must also count for what gets written: of 122 rows, 121 are handed on.
    EXPECT_EQ(window->Workflow().PrepareTransactionList().size(), size_t(rows - 1));
}

TEST_F(MainWindowStateTest, YearChangeKeepsTheRowsTheUserUnticked)
{
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    grid->selectionModel()->select(
        grid->model()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ClickButton("btUncheck");
    Find<QSpinBox>("edYear")->setValue(2021);
    EXPECT_FALSE(Ticked(1));
    EXPECT_TRUE(Ticked(0));
}

TEST_F(MainWindowStateTest, ConvertConfirmsWhatWasWritten)
{
    QTemporaryDir dir;
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    ChooseTarget(0);
    saveName = dir.filePath(QStringLiteral("out"));
    ClickButton("btSave");
    // The next check indexes the list, so an empty one has to end the test here.
    ASSERT_EQ(messages.information.size(), 1);
    EXPECT_EQ(messages.information[0],
        QStringLiteral("%1 transactions written to %2.")
            .arg(grid->model()->rowCount())
            .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("out.csv")))));

    // Emptied so that the second conversion's message stands alone in the list compared below.
    messages.information.clear();
    grid->selectAll();
    ClickButton("btUncheck");
    ClickButton("btSave");
    EXPECT_EQ(messages.information, QStringList { QString::fromUtf8(WorkflowMessages::NothingTicked) });
}

// The confirmation box offers the written file's folder.
TEST_F(MainWindowStateTest, WrittenBoxOpensTheFolder)
{
    TGuiMessages boxes(window.get());
    QList<QUrl> folders;
    // Records the address in place of opening it, so no file manager starts during the test.
    boxes.SetFolderOpener([&](const QUrl& url) { folders << url; });
    QString title;
    // ShowWritten does not return while its box is open, so the click on the box has to be queued
    // before the call.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Read before the click, while the box is still open.
        title = box->windowTitle();
        auto* open = box->findChild<QPushButton*>(QStringLiteral("btOpenFolder"));
        ASSERT_NE(open, nullptr);
        open->click();
    });
    boxes.ShowWritten(QStringLiteral("3 transactions written to /tmp/x/out.csv."), QStringLiteral("/tmp/x"));
    // By now the box has closed and the timer has run, so both the folder and the title are filled
    // in.
    EXPECT_EQ(folders, QList<QUrl> { QUrl::fromLocalFile(QStringLiteral("/tmp/x")) });
    EXPECT_EQ(title, MessageBoxTitle());
}

// Some platforms add the application's display name to window titles that
// do not end with it: a title ends with it, so the name shows once.
TEST_F(MainWindowStateTest, MessageTitlesNameTheProductOnce)
{
    const QString saved = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Ledgerlift (9.9)"));
    EXPECT_EQ(MessageBoxTitle(), QStringLiteral("Ledgerlift (9.9)"));
    EXPECT_EQ(MessageBoxTitle(QStringLiteral("a.pdf")), QStringLiteral("a.pdf - Ledgerlift (9.9)"));
    // A display name without the product's own name in it is not used; the title falls back to the
    // plain product name.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Other"));
    EXPECT_EQ(MessageBoxTitle(), QStringLiteral("Ledgerlift"));
    QGuiApplication::setApplicationDisplayName(saved);
}

TEST_F(MainWindowStateTest, MenuItemsThatCannotWorkAreDisabledAndSayWhy)
{
    TMyApp& app = MyApp();
    const QString savedManual = app.ManualURL;
    const QString savedVersion = app.VersionURL;
    // A case gives two addresses and whether a launcher exists, then the states expected of the
    // two items. "no addresses" has a launcher and "no launcher" has a help address, so each shows
    // that one missing part is enough to disable online help.
    struct Case {
        const char* what;
        QString manual;
        QString version;
        bool launcher;
        bool helpEnabled;
        bool updatesEnabled;
    };
    const Case cases[] = {
        { "no addresses", QString(), QString(), true, false, false },
        { "addresses", QStringLiteral("https://example.invalid/help"),
            QStringLiteral("https://example.invalid/version"), true, true, true },
        { "no launcher", QStringLiteral("https://example.invalid/help"), QString(), false, false, false },
    };
    for (const Case& c : cases) {
        app.ManualURL = c.manual;
        app.VersionURL = c.version;
        hasLauncher = c.launcher;
        auto* help = window->findChild<QMenu*>(QStringLiteral("mnHelp"));
        ASSERT_NE(help, nullptr);
        // Stands for opening the menu, so that the items take up this case's addresses and
        // launcher before they are read.
        emit help->aboutToShow();
        auto* online = window->findChild<QAction*>(QStringLiteral("mnOnlineHelp"));
        auto* updates = window->findChild<QAction*>(QStringLiteral("mnCheckForUpdates"));
        auto* folder = window->findChild<QAction*>(QStringLiteral("mnOpenMappingFolder"));
        ASSERT_TRUE(online && updates && folder);
        EXPECT_EQ(online->isEnabled(), c.helpEnabled) << c.what;
        EXPECT_EQ(updates->isEnabled(), c.updatesEnabled) << c.what;
        EXPECT_FALSE(folder->isEnabled()) << c.what << ": no settings folder in tests";
        for (QAction* a : { online, updates, folder }) {
            if (!a->isEnabled()) {
                EXPECT_FALSE(a->toolTip().isEmpty()) << c.what;
            }
        }
        opened.clear();
        // Triggering a disabled action must open nothing, an enabled one exactly one address. The
        // list is emptied first, so earlier cases do not add to the count.
        online->trigger();
        EXPECT_EQ(opened.size(), c.helpEnabled ? 1 : 0) << c.what;
    }
    app.ManualURL = savedManual;
    app.VersionURL = savedVersion;
}

} // namespace
