// The main window driven through its widgets: loading through the open
// dialog, the grid's cells, ticks, signs and sorting, converting through the
// save dialog and to the clipboard, engine errors, the controls disabled
// during a parse, the help panel and the translation.

#include "mainwindowtest.h"

#include "common/csvsplit.h"
#include "common/testapplication.h"
#include "common/testcontext.h"
#include "gui/mainwindow.h"
#include "gui/mainwindow_grid.h"
#include "i18n/translator.h"

#include "model/accountregistry.h"
#include "model/parsedtransaction.h"
#include "output/columntitles.h"
#include "output/parsedtransactionview.h"
#include "recognition/clock.h"
#include "recognition/datehelper.h"
#include "recognition/regional.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST_F(MainWindowTest, BrowseLoadsTheChosenStatementIntoTheGrid)
{
    LoadThroughDialog({ StatementFixture("bank-two-pages") });

    EXPECT_EQ(openTitles, QStringList { QStringLiteral("Select a transaction file(s)") });
    EXPECT_EQ(openFilters.value(0), QStringLiteral("(PDF Files)|*.PDF|All Files (*.*)|*.*"));
    ASSERT_GT(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->rowCount(), int(window->Workflow().Transactions().size()));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
    EXPECT_EQ(Find<QLineEdit>("edFileName")->text(), StatementFixture("bank-two-pages"));

    // The first row of the statement: 4 March 2024, a deposit of 2,500.00,
    // shown in the grid's default date format; rows numbered from 1.
    const int date = Column(TColumnTitle::Date);
    const int amount = Column(TColumnTitle::Amount);
    ASSERT_GE(date, 0);
    ASSERT_GE(amount, 0);
    EXPECT_EQ(Cell(0, date), QStringLiteral("03/04/2024"));
    EXPECT_DOUBLE_EQ(Shown(0).Amount(), 2500.0);
    EXPECT_EQ(Cell(0, amount), QStringLiteral("2,500.00"));
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        EXPECT_EQ(Cell(r, Column(TColumnTitle::RowNo)), QString::number(r + 1)) << "row " << r;
        EXPECT_TRUE(Ticked(r)) << "row " << r;
    }
    // Numbers are right-aligned, texts left-aligned.
    EXPECT_EQ(grid->model()->index(0, amount).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
        int(Qt::AlignRight));
    const int description = Column(TColumnTitle::Description);
    EXPECT_EQ(grid->model()->index(0, description).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, 0);
}

TEST_F(MainWindowTest, CancelledDialogKeepsTheGrid)
{
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    const int rows = grid->model()->rowCount();
    LoadThroughDialog({});
    EXPECT_EQ(grid->model()->rowCount(), rows);
}

TEST_F(MainWindowTest, TwoFilesLoadIntoOneGridNumberedInDialogOrder)
{
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    const int first = grid->model()->rowCount();
    LoadThroughDialog({ StatementFixture("card-year-end") });
    const int second = grid->model()->rowCount();
    LoadThroughDialog({ StatementFixture("bank-two-pages"), StatementFixture("card-year-end") });
    ASSERT_EQ(grid->model()->rowCount(), first + second);
    EXPECT_EQ(Cell(first + second - 1, Column(TColumnTitle::RowNo)), QString::number(first + second));
    EXPECT_EQ(Find<QLineEdit>("edFileName")->text(), StatementFixture("card-year-end"));
}

// Under the grid, one line per loaded statement says whether its printed
// balances agree with the rows found; a new load replaces the lines.
TEST_F(MainWindowTest, BalanceCheckOfEachStatementShowsUnderTheGrid)
{
    auto* label = Find<QLabel>("laBalanceCheck");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isHidden()) << "nothing loaded, nothing to show";

    const QString data = QStringLiteral(LEDGERLIFT_TEST_DATA) + QStringLiteral("/balances/");
    LoadThroughDialog({ data + "reconciles/statement.pdf", data + "dropped/statement.pdf" });
    ASSERT_GT(grid->model()->rowCount(), 0);
    EXPECT_FALSE(label->isHidden());
    const QStringList lines = label->text().split(u'\n');
    ASSERT_EQ(lines.size(), 2) << label->text().toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("statement.pdf: Balances check: OK"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("off by"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("first broken row"))) << lines[1].toStdString();

    LoadThroughDialog({ data + "nobalances/statement.pdf" });
    EXPECT_EQ(label->text(), QStringLiteral("statement.pdf: no balances found"));
}

TEST_F(MainWindowTest, SelectionPanelChecksAndUnchecksTheSelectedRows)
{
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    auto* panel = Find<QWidget>("SelectedPanel");
    EXPECT_FALSE(panel->isVisible());

    grid->selectionModel()->select(QItemSelection(grid->model()->index(1, 0), grid->model()->index(2, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_TRUE(panel->isVisible());
    ClickButton("btUncheck");
    EXPECT_TRUE(Ticked(0));
    EXPECT_FALSE(Ticked(1));
    EXPECT_FALSE(Ticked(2));
    EXPECT_TRUE(Ticked(3));
    ClickButton("btCheck");
    EXPECT_TRUE(Ticked(1));
    EXPECT_TRUE(Ticked(2));

    grid->clearSelection();
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(MainWindowTest, ClickOnTheCheckBoxTogglesTheTick)
{
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    const QModelIndex first = grid->model()->index(0, 0);
    // The check box sits at the left edge of the first cell.
    const QRect cell = grid->visualRect(first);
    const QPoint box(cell.left() + cell.height() / 2 + 2, cell.center().y());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box);
    EXPECT_FALSE(Ticked(0));
    EXPECT_FALSE(window->Workflow().Row(0).ticked);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box);
    EXPECT_TRUE(Ticked(0));
}

TEST_F(MainWindowTest, DoubleClickFlipsTheSignAndTwiceRestoresIt)
{
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    const int amount = Column(TColumnTitle::Amount);
    const double before = Shown(1).Amount();
    const QString cellBefore = Cell(1, amount);
    ASSERT_NE(before, 0.0);

    int doubleClicks = 0;
    QObject::connect(grid, &QTableView::doubleClicked, [&] { ++doubleClicks; });
    DoubleClickCell(1, amount);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_DOUBLE_EQ(Shown(1).Amount(), -before);
    EXPECT_NE(Cell(1, amount), cellBefore);
    EXPECT_DOUBLE_EQ(Shown(0).Amount(), 2500.0) << "other rows keep their sign";

    DoubleClickCell(1, amount);
    EXPECT_DOUBLE_EQ(Shown(1).Amount(), before);
    EXPECT_EQ(Cell(1, amount), cellBefore);
}

TEST_F(MainWindowTest, ChangeSignsFlipsEverySelectedRow)
{
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    std::vector<double> before;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        before.push_back(Shown(r).Amount());
    grid->selectAll();
    ClickButton("btAmountSign");
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        EXPECT_DOUBLE_EQ(Shown(r).Amount(), -before[size_t(r)]) << "row " << r;
}

TEST_F(MainWindowTest, HeaderClicksSortByValueForDatesAndAmounts)
{
    LoadThroughDialog({ StatementFixture("bank-two-pages"), StatementFixture("card-year-end") });
    const int rows = grid->model()->rowCount();
    ASSERT_GT(rows, 4);

    struct Case {
        const char* what;
        TColumnTitle column;
        std::function<double(const TParsedTransaction&)> value;
    };
    const Case cases[] = {
        { "amount", TColumnTitle::Amount, [](const TParsedTransaction& t) { return t.Amount(); } },
        { "date", TColumnTitle::Date, [](const TParsedTransaction& t) { return t.Date(); } },
    };
    for (const Case& c : cases) {
        const int column = Column(c.column);
        ClickHeader(column);
        const Qt::SortOrder first = grid->horizontalHeader()->sortIndicatorOrder();
        for (int pass = 0; pass < 2; ++pass) {
            const Qt::SortOrder order = grid->horizontalHeader()->sortIndicatorOrder();
            EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), column) << c.what;
            for (int r = 1; r < rows; ++r) {
                const double a = c.value(Shown(r - 1));
                const double b = c.value(Shown(r));
                EXPECT_TRUE(order == Qt::AscendingOrder ? a <= b : a >= b)
                    << c.what << " pass " << pass << " rows " << r - 1 << "," << r << ": " << a << " " << b;
            }
            if (pass == 0)
                ClickHeader(column);
        }
        EXPECT_NE(grid->horizontalHeader()->sortIndicatorOrder(), first)
            << c.what << ": the direction toggles";
    }
    // The row numbers stay with their transactions.
    ClickHeader(Column(TColumnTitle::RowNo));
    if (grid->horizontalHeader()->sortIndicatorOrder() != Qt::AscendingOrder)
        ClickHeader(Column(TColumnTitle::RowNo));
    for (int r = 0; r < rows; ++r)
        EXPECT_EQ(Shown(r).Row(), r + 1);
}

TEST_F(MainWindowTest, ConvertWritesTheTickedRowsToTheChosenCsvFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    const int rows = grid->model()->rowCount();
    ChooseTarget(0); // Regular CSV
    grid->selectionModel()->select(
        grid->model()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ClickButton("btUncheck");

    saveName = dir.filePath(QStringLiteral("converted")); // the target's extension is added
    ClickButton("btSave");

    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_EQ(proposals[0].fileName, QStringLiteral("statement.csv"));
    EXPECT_EQ(proposals[0].extension, QStringLiteral(".csv"));
    QFile file(dir.filePath(QStringLiteral("converted.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly))
        << "messages: " << messages.information.join(u'|').toStdString();
    const QString text = QString::fromLatin1(file.readAll());
    const std::vector<QStringList> written = SplitCsv(text);
    ASSERT_EQ(static_cast<int>(written.size()), rows - 1 + 1) << "header plus every ticked row";
    EXPECT_TRUE(written[0].contains(QStringLiteral("Date"))) << written[0].join(u'|').toStdString();
    EXPECT_TRUE(written[1].contains(QStringLiteral("2024-03-04"))) << written[1].join(u'|').toStdString();
    EXPECT_TRUE(written[1].contains(QStringLiteral("2500.00"))) << written[1].join(u'|').toStdString();
    const QString unticked = Shown(1).Memo();
    EXPECT_FALSE(!unticked.isEmpty() && text.contains(unticked)) << text.toStdString();
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(MainWindowTest, ConvertWithEveryRowUntickedSaysSo)
{
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    grid->selectAll();
    ClickButton("btUncheck");
    saveName = QStringLiteral("/nonexistent/never.csv");
    ClickButton("btSave");
    EXPECT_TRUE(proposals.empty());
    EXPECT_EQ(messages.information, QStringList { QString::fromUtf8(WorkflowMessages::NothingTicked) });
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(MainWindowTest, ClipboardTargetPutsTabSeparatedRowsOnTheClipboard)
{
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    QGuiApplication::clipboard()->clear();
    ChooseTarget(7);
    ClickButton("btSave");

    EXPECT_TRUE(proposals.empty()) << "no save dialog for the clipboard";
    const QString text = QGuiApplication::clipboard()->text();
    const std::vector<QStringList> rows = SplitCsv(text, u'\t');
    ASSERT_GE(static_cast<int>(rows.size()), grid->model()->rowCount());
    EXPECT_GE(rows.back().size(), 2) << "tab-separated: " << rows.back().join(u'|').toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2500.00"))) << text.toStdString();
    EXPECT_EQ(messages.information,
        QStringList { QStringLiteral("%1 transactions copied to the clipboard.\n\n"
                                     "Switch to Excel or other spreadhseet software and click Paste or CTRL+V.")
                          .arg(grid->model()->rowCount()) });
}

TEST_F(MainWindowTest, TargetChoiceSetsTheOutputDateFormat)
{
    auto* format = Find<QComboBox>("edOutputCSVDateFormat");
    ChooseTarget(5); // Quicken Mac (CSV Mint)
    format->setCurrentText(QStringLiteral("YYYY-MM-DD"));
    ChooseTarget(5);
    EXPECT_EQ(format->currentText(), QStringLiteral("MM/DD/YYYY"));
    ChooseTarget(0);
    EXPECT_EQ(format->currentText(), QStringLiteral("YYYY-MM-DD"));
}

TEST_F(MainWindowTest, EngineErrorNamesTheFileAndKeepsTheRowsLoadedBefore)
{
    // The Poppler engine reports a protected file whose password is not
    // given as an error.
    Find<QComboBox>("PDFLibrary")->setCurrentIndex(1);
    LoadThroughDialog({ StatementFixture("bank-two-pages"), PdfFixture("protected.pdf") });
    EXPECT_EQ(prompted, QStringList { PdfFixture("protected.pdf") });
    ASSERT_EQ(messages.errors.size(), 1) << messages.information.join(u'|').toStdString();
    EXPECT_TRUE(messages.errors.at(0).contains(QStringLiteral("protected.pdf")))
        << messages.errors.at(0).toStdString();
    EXPECT_GT(grid->model()->rowCount(), 3);
    EXPECT_TRUE(Find<QPushButton>("btReadFile")->isEnabled());
}

TEST_F(MainWindowTest, TheRecognitionBoxBesideTheEngineSwitchesPageImagesOnAndOff)
{
    auto* box = Find<QCheckBox>("cbOcr");
    EXPECT_TRUE(box->isChecked()) << "read by default";
    // Unticked: a statement of page images gives nothing, and says it may
    // be a scan.
    box->setChecked(false);
    EXPECT_EQ(window->Workflow().Options().ocr.Mode, TOcrMode::Never);
    LoadThroughDialog({ PdfFixture("image_only.pdf") });
    ASSERT_EQ(messages.information.size(), 1);
    EXPECT_TRUE(messages.information.at(0).contains(QStringLiteral("not scanned PDF"))) << messages.information.at(0).toStdString();
    box->setChecked(true);
    EXPECT_EQ(window->Workflow().Options().ocr.Mode, TOcrMode::Auto);
}

TEST_F(MainWindowTest, ReloadingControlsAreDisabledWhileAParseRuns)
{
    struct Seen {
        bool browse = true;
        bool convert = true;
        bool year = true;
        bool progress = false;
        bool grid = false;
        bool recorded = false;
    } seen;
    // Runs from the parser's progress callback, which lets events run.
    QTimer::singleShot(0, window.get(), [&] {
        seen.browse = Find<QPushButton>("btReadFile")->isEnabled();
        seen.convert = Find<QPushButton>("btSave")->isEnabled();
        seen.year = Find<QSpinBox>("edYear")->isEnabled();
        seen.progress = Find<QProgressBar>("ParseProgress")->isVisible();
        seen.grid = grid->isEnabled();
        seen.recorded = true;
    });
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    ASSERT_TRUE(seen.recorded) << "no events ran during the parse";
    EXPECT_FALSE(seen.browse);
    EXPECT_FALSE(seen.convert);
    EXPECT_FALSE(seen.year);
    EXPECT_TRUE(seen.progress);
    EXPECT_TRUE(seen.grid);
    EXPECT_TRUE(Find<QPushButton>("btReadFile")->isEnabled());
    EXPECT_FALSE(Find<QProgressBar>("ParseProgress")->isVisible());
}

TEST_F(MainWindowTest, YearChangeMovesEveryDate)
{
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    auto* year = Find<QSpinBox>("edYear");
    year->setValue(2020);
    const int date = Column(TColumnTitle::Date);
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        EXPECT_TRUE(Cell(r, date).endsWith(QStringLiteral("/2020"))) << Cell(r, date).toStdString();
        EXPECT_EQ(TDateHelper::ToQDate(Shown(r).Date()).year(), 2020);
    }
}

TEST_F(MainWindowTest, GridDateFormatChangesTheDateCells)
{
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    Find<QComboBox>("ShowDates")->setCurrentText(QStringLiteral("YYYY-MM-DD"));
    EXPECT_EQ(Cell(0, Column(TColumnTitle::Date)), QStringLiteral("2024-03-04"));
}

TEST_F(MainWindowTest, HelpPanelShowsTheHintOfTheControlUnderTheMouse)
{
    struct Case {
        const char* what;
        const char* control;
        const char* startOfHint;
    };
    const Case cases[] = {
        { "date format", "cbInputDateFormat", "Check with your accounting software" },
        { "engine", "PDFLibrary", "Try a different library" },
        { "target", "rgCSVTarget", "Accounting software has different" },
        { "no keyword", "btSave", "Hover your mouse over things" },
    };
    auto* panel = Find<QLabel>("laHelpHint");
    for (const Case& c : cases) {
        auto* control = Find<QWidget>(c.control);
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), control->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(control, &event);
        EXPECT_TRUE(panel->text().startsWith(QString::fromLatin1(c.startOfHint)))
            << c.what << ": " << panel->text().toStdString();
    }
}

TEST_F(MainWindowTest, TranslationReplacesTheTextsAndKeepsTheColumns)
{
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    const int columns = grid->model()->columnCount();
    window->Translate(10003, QStringLiteral("Öffnen"));
    window->Translate(10436, QStringLiteral("Umwandeln"));
    window->Translate(10461, QStringLiteral("Zeigen Sie auf etwas."));
    window->Translate(9999, QStringLiteral("ignored"));
    window->PostTranslate();
    EXPECT_EQ(Find<QPushButton>("btReadFile")->text(), QStringLiteral("Öffnen"));
    EXPECT_EQ(Find<QPushButton>("btSave")->text(), QStringLiteral("Umwandeln"));
    EXPECT_EQ(window->GetTranslateSectionName(), QStringLiteral("TfmMain"));
    EXPECT_EQ(grid->model()->columnCount(), columns);
    EXPECT_GT(grid->model()->rowCount(), 3) << "rows survive the rebuilt columns";
    window->SetHint(QStringLiteral("btSave"), false);
    EXPECT_EQ(Find<QLabel>("laHelpHint")->text(), QStringLiteral("Zeigen Sie auf etwas."));
}

TEST_F(MainWindowTest, TranslationReachesTheWrittenTitlesAndTheSaveFailure)
{
    QTemporaryDir dir;
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    ChooseTarget(0); // Regular CSV
    window->Translate(10019, QStringLiteral("Datum"));
    window->Translate(10063, QStringLiteral("Nicht gespeichert"));
    window->PostTranslate();

    saveName = dir.filePath(QStringLiteral("written"));
    ClickButton("btSave");
    QFile file(dir.filePath(QStringLiteral("written.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList header = SplitCsv(QString::fromLatin1(file.readAll())).front();
    EXPECT_TRUE(header.contains(QStringLiteral("Datum"))) << header.join(u'|').toStdString();

    saveName = dir.filePath(QStringLiteral("missing/folder"));
    ClickButton("btSave");
    EXPECT_EQ(messages.errors, QStringList { QStringLiteral("Nicht gespeichert") });
}

TEST_F(MainWindowTest, YearBoxIgnoresTheMouseWheel)
{
    auto* year = Find<QSpinBox>("edYear");
    const int before = year->value();
    year->setFocus();
    QWheelEvent wheel(QPointF(5, 5), year->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(year, &wheel);
    EXPECT_EQ(year->value(), before);
}

} // namespace
