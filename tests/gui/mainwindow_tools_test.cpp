// Runs of the window that only happen on request: the screenshot for the
// documentation, with the page preview of a selected row
// (scripts/screenshot.sh sets LEDGERLIFT_SCREENSHOT), and the timing of a
// long statement (LEDGERLIFT_LONG_STATEMENT names the PDF;
// the figures are printed, never compared).

#include "common/testapplication.h"
#include "common/testcontext.h"
#include "gui/mainwindow.h"
#include "gui/pagepreview.h"
#include "i18n/translator.h"

#include "model/accountregistry.h"
#include "model/parsedtransaction.h"
#include "output/columntitles.h"
#include "output/parsedtransactionview.h"
#include "recognition/clock.h"
#include "recognition/datehelper.h"
#include "recognition/regional.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <vector>

namespace {

// Opens a statement in a real main window and either saves a picture of it or prints how long
// loading, sorting and flipping signs take. Each test returns as skipped unless its environment
// variable is set, so an ordinary run builds no window here. The file dialog is replaced by a
// callback with a fixed answer, which lets Browse run unattended. Regional settings, accounts,
// test context and view formats are process-wide, so the fixture resets them around each test and
// puts the earlier regional settings back.
class MainWindowToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(EnsureTestApplication(), nullptr);
        // Must come before SetRegional, or TearDown would put the English settings back instead of
        // the caller's.
        FSavedRegional = Regional();
        SetRegional(TRegionalSettings::english());
        ResetTestContext();
        TParsedTransactionView::RestoreDefaultFormats();
        Accounts().Clear();
    }
    void TearDown() override
    {
        Accounts().Clear();
        SetRegional(FSavedRegional);
        ResetTestContext();
        TParsedTransactionView::RestoreDefaultFormats();
    }

    std::unique_ptr<TfmMain> MakeWindow(const QStringList& files)
    {
        TMainWindowServices services;
        // The window gets a plain pointer into the fixture. The tests hold the window in a local
        // unique_ptr, so it is gone before FMessages is.
        services.messages = &FMessages;
        services.useSettings = false;
        services.interactive = false;
        // The list is captured by value because the callback runs later, during Browse, when the
        // files parameter may already be gone.
        services.chooseOpenFiles
            = [files](const TOpenProposal&, const QString&, const QString&) { return files; };
        return std::make_unique<TfmMain>(std::move(services));
    }

private:
    class TQuietMessages : public IUserMessages {
    public:
        void ShowInformation(const QString& text) override { std::cerr << text.toStdString() << "\n"; }
        void ShowError(const QString& text) override { std::cerr << text.toStdString() << "\n"; }
        // Takes the default at once, since nobody is there to answer and a real question box would
        // block the run.
        bool AskQuestion(const QString&, bool defaultAnswer) override { return defaultAnswer; }
    } FMessages;
    TRegionalSettings FSavedRegional;
};

// The window at its default size with three statements loaded from a
// neutral folder (~/Statements; scripts/screenshot.sh runs this with a
// temporary home), in the language LEDGERLIFT_SCREENSHOT_LANGUAGE names
// ("en" when unset).
TEST_F(MainWindowToolsTest, Screenshot)
{
    const QString target = qEnvironmentVariable("LEDGERLIFT_SCREENSHOT");
    if (target.isEmpty())
        GTEST_SKIP() << "set LEDGERLIFT_SCREENSHOT to the PNG to write";
    const QString language = qEnvironmentVariable("LEDGERLIFT_SCREENSHOT_LANGUAGE", QStringLiteral("en"));
    const QDir folder(QDir::home().filePath(QStringLiteral("Statements")));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    QStringList files;
    for (const char* name : { "bank-two-pages", "card-year-end", "dated-balances-two-accounts" }) {
        const QString copy = folder.filePath(QString::fromLatin1(name) + QStringLiteral(".pdf"));
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(QStringLiteral(LEDGERLIFT_TEST_DATA "/statements/") + QString::fromLatin1(name)
                + QStringLiteral("/statement.pdf"),
            copy));
        files << copy;
    }
    const QString savedLanguage = Translator().Language();
    Translator().SetLanguage(language);
    auto window = MakeWindow(files);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->Browse();
    auto* grid = window->findChild<QTableView*>(QStringLiteral("lvImport"));
    ASSERT_GT(grid->model()->rowCount(), 20);
    // One selected row shows the selection panel; the help panel shows the
    // hint of the target list, as when the mouse rests on it.
    grid->selectionModel()->select(
        grid->model()->index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    window->SetHint(QStringLiteral("rgCSVTarget"), false);
    // The page preview beside the grid shows the selected row's page.
    grid->selectionModel()->setCurrentIndex(
        grid->model()->index(2, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    auto* preview = window->findChild<TPagePreview*>(QStringLiteral("PagePreview"));
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([preview] { return preview->IsDrawn(); }, 10000));
    QTest::qWait(200);
    ASSERT_TRUE(window->grab().save(target, "PNG"));
    window.reset();
    Translator().SetLanguage(savedLanguage);
}

TEST_F(MainWindowToolsTest, LongStatementTimings)
{
    const QString pdf = qEnvironmentVariable("LEDGERLIFT_LONG_STATEMENT");
    if (pdf.isEmpty())
        GTEST_SKIP() << "set LEDGERLIFT_LONG_STATEMENT to a long statement PDF";
    auto window = MakeWindow({ pdf });
    window->resize(1180, 640);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* grid = window->findChild<QTableView*>(QStringLiteral("lvImport"));

    QElapsedTimer clock;
    clock.start();
    window->Browse();
    QCoreApplication::processEvents();
    const qint64 load = clock.restart();
    const int rows = grid->model()->rowCount();
    ASSERT_GT(rows, 0);

    const int amount = int(window->Workflow().Header().indexOf(ColumnTitle(TColumnTitle::Amount)));
    grid->sortByColumn(amount, Qt::DescendingOrder);
    QCoreApplication::processEvents();
    const qint64 sort = clock.restart();

    grid->selectAll();
    QCoreApplication::processEvents();
    std::vector<double> before;
    for (int r = 0; r < rows; ++r)
        before.push_back(window->Workflow().Row(r).transaction->Amount());
    clock.restart();
    QMetaObject::invokeMethod(window->findChild<QObject*>(QStringLiteral("btAmountSign")), "click");
    QCoreApplication::processEvents();
    const qint64 flip = clock.elapsed();
    for (int r = 0; r < rows; ++r)
        ASSERT_DOUBLE_EQ(window->Workflow().Row(r).transaction->Amount(), -before[size_t(r)]);

    // One tick and one year change: each checks the balances again.
    clock.restart();
    grid->model()->setData(grid->model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    QCoreApplication::processEvents();
    const qint64 tick = clock.restart();
    window->Workflow().SetYear(2020);
    QCoreApplication::processEvents();
    const qint64 year = clock.elapsed();

    std::cout << "rows " << rows << "; open to filled grid " << load << " ms; sort by amount " << sort
              << " ms; flip all signs " << flip << " ms; untick one row " << tick << " ms; change the year "
              << year << " ms\n";
}

// How soon the window answers a click while a long statement is parsed:
// every 25 ms a click is posted on a button of the window, and the time
// from posting it to its clicked signal is noted. Printed, never compared.
TEST_F(MainWindowToolsTest, LongStatementClickDuringParse)
{
    const QString pdf = qEnvironmentVariable("LEDGERLIFT_LONG_STATEMENT");
    if (pdf.isEmpty())
        GTEST_SKIP() << "set LEDGERLIFT_LONG_STATEMENT to a long statement PDF";
    auto window = MakeWindow({ pdf });
    window->resize(1180, 640);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* probe = new QPushButton(QStringLiteral("probe"), window.get());
    probe->move(0, 0);
    probe->show();
    auto* status = window->findChild<QLabel*>(QStringLiteral("laParseProgress"));
    ASSERT_NE(status, nullptr);

    QElapsedTimer clock;
    qint64 posted = -1;
    qint64 firstPage = -1;
    std::vector<qint64> answers;
    // The longest time the event loop did not run: a click made then waits
    // that long, whenever it comes.
    qint64 lastTick = 0;
    qint64 longestStall = 0;
    QObject::connect(probe, &QPushButton::clicked, probe, [&] {
        if (posted >= 0)
            answers.push_back(clock.elapsed() - posted);
        posted = -1;
    });
    QTimer clicker;
    clicker.setInterval(25);
    QObject::connect(&clicker, &QTimer::timeout, probe, [&] {
        longestStall = std::max(longestStall, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
        if (firstPage < 0 && status->text().contains(QStringLiteral("page ")))
            firstPage = clock.elapsed();
        if (posted >= 0)
            return; // the last click is not answered yet
        const QPointF at(probe->width() / 2.0, probe->height() / 2.0);
        const QPointF global = probe->mapToGlobal(at);
        posted = clock.elapsed();
        QCoreApplication::postEvent(probe,
            new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(probe,
            new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    });
    clock.start();
    clicker.start();
    window->Browse();
    const qint64 load = clock.elapsed();
    clicker.stop();
    // The rows are shown after the parse, on this thread.
    longestStall = std::max(longestStall, load - lastTick);
    auto* grid = window->findChild<QTableView*>(QStringLiteral("lvImport"));
    ASSERT_GT(grid->model()->rowCount(), 0);
    ASSERT_FALSE(answers.empty());
    std::sort(answers.begin(), answers.end());
    std::cout << "rows " << grid->model()->rowCount() << "; load " << load << " ms; first page shown after "
              << firstPage << " ms; clicks answered " << answers.size() << ", median "
              << answers[answers.size() / 2] << " ms, slowest " << answers.back()
              << " ms; longest time without the event loop (timer every 25 ms) " << longestStall << " ms\n";
}

} // namespace
