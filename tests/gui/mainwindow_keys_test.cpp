// The keyboard: the shortcuts, the menus' Alt letters and a Tab order
// without invisible stops; and the smaller matters of the first start: the
// file box's placeholder, the mapping table's new row in view, long texts
// cut short in the grid.

#include "mainwindowtest.h"

#include "app/myapp.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTabWidget>

namespace {

class MainWindowKeysTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};

TEST_F(MainWindowKeysTest, ShortcutsOpenConvertHelpAndQuit)
{
    const QString savedManual = MyApp().ManualURL;
    MyApp().ManualURL = QStringLiteral("https://example.invalid/help");
    emit window->findChild<QMenu*>(QStringLiteral("mnHelp"))->aboutToShow();

    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(openTitles.size(), 1) << "Ctrl+O: the open dialog";

    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(messages.information, QStringList { QString::fromUtf8(WorkflowMessages::NothingLoaded) })
        << "Ctrl+S: Convert";

    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_EQ(opened, QList<QUrl> { QUrl(QStringLiteral("https://example.invalid/help")) }) << "F1: help";

    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible()) << "Ctrl+Q: the window closes";
    MyApp().ManualURL = savedManual;
}

TEST_F(MainWindowKeysTest, MenusHaveAltLettersAlsoTranslated)
{
    for (const char* language : { "default", "de" }) {
        Translator().SetLanguage(QString::fromLatin1(language));
        QSet<QChar> letters;
        for (QAction* menu : window->menuBar()->actions()) {
            const QString title = menu->text();
            const qsizetype amp = title.indexOf(u'&');
            ASSERT_GE(amp, 0) << language << ": " << title.toStdString();
            ASSERT_LT(amp + 1, title.size());
            letters.insert(title.at(amp + 1).toLower());
        }
        EXPECT_EQ(letters.size(), window->menuBar()->actions().size()) << language << ": one letter per menu";
    }
    Translator().SetLanguage(QStringLiteral("default"));
}

// Tab visits only controls the user can see: no scrolling area of its own
// before the target list.
TEST_F(MainWindowKeysTest, TabVisitsOnlyVisibleControls)
{
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    auto* start = Find<QComboBox>("PDFLibrary");
    start->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), start);
    QWidget* previous = start;
    bool reachedTargets = false;
    for (int i = 0; i < 80; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        EXPECT_TRUE(now->isVisible()) << "step " << i << ": " << now->objectName().toStdString();
        EXPECT_EQ(qobject_cast<QScrollArea*>(now), nullptr)
            << "step " << i << " after " << previous->objectName().toStdString() << ": an invisible stop";
        if (now->objectName().startsWith(QStringLiteral("rgCSVTarget"))) {
            reachedTargets = true;
            break;
        }
        previous = now;
    }
    EXPECT_TRUE(reachedTargets);
}

TEST_F(MainWindowKeysTest, FileBoxShowsItsPlaceholderOnTheFirstStart)
{
    EXPECT_EQ(
        Find<QLineEdit>("edFileName")->text(), QStringLiteral("Type a file name here or browse and load..."))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    EXPECT_NE(QApplication::focusWidget(), Find<QLineEdit>("edFileName"));
}

// Typing payees one under the other: Down Arrow in the cell being typed
// keeps the text, adds a row and brings it into view, however many rows the
// table already shows.
TEST_F(MainWindowKeysTest, TypingDownTheMappingTableAddsRowsInView)
{
    Find<QTabWidget>("pcMain")->setCurrentIndex(1);
    auto* table = Find<QTableView>("PayeeMapping");
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Insert);
    const int typed = 30;
    for (int i = 0; i < typed; ++i) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Payee%1").arg(i));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    ASSERT_EQ(table->model()->rowCount(), typed + 1);
    for (int i = 0; i < typed; ++i)
        EXPECT_EQ(table->model()->index(i, 0).data().toString(), QStringLiteral("Payee%1").arg(i)) << i;
    const QModelIndex current = table->currentIndex();
    EXPECT_EQ(current.row(), typed);
    EXPECT_TRUE(table->viewport()->rect().intersects(table->visualRect(current)))
        << "row " << current.row() << " at " << table->visualRect(current).y();
}

TEST_F(MainWindowKeysTest, LongTextsAreCutShortWithTheWholeTextAsTip)
{
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    const int description = Column(TColumnTitle::Description);
    ASSERT_GE(description, 0);
    const int cap = std::max(200, int(grid->viewport()->width() * 0.4));
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        EXPECT_LE(grid->columnWidth(c), cap) << "column " << c;
    const QModelIndex cell = grid->model()->index(0, description);
    EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), cell.data(Qt::DisplayRole).toString());
    EXPECT_EQ(grid->textElideMode(), Qt::ElideRight);
}

} // namespace
