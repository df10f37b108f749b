// Corrections in the grid: F2 or the grid's menu opens a cell's editor, the
// typed text is read with the statement's recognisers and a bad one refused
// in the cell's tool tip; edited cells are marked; Ctrl+Z and Ctrl+Y undo
// and redo every correction, tick, sign turned and year change.

#include "mainwindowtest.h"

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

class MainWindowEditTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        LoadThroughDialog({ StatementFixture("bank-two-pages") });
        ASSERT_GE(grid->model()->rowCount(), 5);
    }

    // F2 on the cell, the text typed over the editor's, Enter.
    void TypeInto(int row, int column, const QString& text)
    {
        const QModelIndex cell = grid->model()->index(row, column);
        grid->setCurrentIndex(cell);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "F2 opens an editor";
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over from the event loop.
        QCoreApplication::processEvents();
    }
    bool Marked(int row, int column) const
    {
        return grid->model()->index(row, column).data(Qt::FontRole).value<QFont>().italic();
    }
    QString Tip(int row, int column) const
    {
        return grid->model()->index(row, column).data(Qt::ToolTipRole).toString();
    }

    // What the user may change, of every row in load order.
    struct TState {
        std::vector<double> amounts;
        std::vector<double> dates;
        QStringList descriptions;
        QStringList checks;
        std::vector<bool> ticks;
        std::vector<bool> marked;
        int year = 0;
        bool operator==(const TState&) const = default;
    };
    TState State()
    {
        TState s;
        const auto& rows = window->Workflow().Rows();
        for (int r = 0; r < int(rows.size()); ++r) {
            const TParsedTransaction& t = *rows[size_t(r)].transaction;
            s.amounts.push_back(t.Amount());
            s.dates.push_back(t.Date());
            s.descriptions << t.RawMemo();
            s.checks << t.CheckNum();
            s.ticks.push_back(rows[size_t(r)].ticked);
            s.marked.push_back(Marked(r, Column(TColumnTitle::Amount))
                || Marked(r, Column(TColumnTitle::Date)) || Marked(r, Column(TColumnTitle::Description))
                || Marked(r, Column(TColumnTitle::DocCheckNo)));
        }
        s.year = Find<QSpinBox>("edYear")->value();
        return s;
    }
};

TEST_F(MainWindowEditTest, CorrectionsAreReadAsTheStatementIsAndMarked)
{
    struct Case {
        TColumnTitle column;
        QString typed;
        std::function<bool(const TParsedTransaction&)> took;
    };
    const Case cases[] = {
        { TColumnTitle::Date, QStringLiteral("3/9/2024"),
            [](const TParsedTransaction& t) { return TDateHelper::ToQDate(t.Date()) == QDate(2024, 3, 9); } },
        // Without a year: the row's own.
        { TColumnTitle::Date, QStringLiteral("Mar 21"),
            [](const TParsedTransaction& t) {
                return TDateHelper::ToQDate(t.Date()) == QDate(2024, 3, 21);
            } },
        { TColumnTitle::Amount, QStringLiteral("(1,234.50)"),
            [](const TParsedTransaction& t) { return t.Amount() == -1234.5; } },
        { TColumnTitle::Amount, QStringLiteral("12.00-"),
            [](const TParsedTransaction& t) { return t.Amount() == -12.0; } },
        { TColumnTitle::Description, QStringLiteral("  Corner bakery  "),
            [](const TParsedTransaction& t) { return t.RawMemo() == QStringLiteral("Corner bakery"); } },
        { TColumnTitle::DocCheckNo, QStringLiteral("1042"),
            [](const TParsedTransaction& t) { return t.CheckNum() == QStringLiteral("1042"); } },
    };
    for (const Case& c : cases) {
        const int row = 2;
        TypeInto(row, Column(c.column), c.typed);
        EXPECT_TRUE(c.took(Shown(row)))
            << c.typed.toStdString() << ": " << Tip(row, Column(c.column)).toStdString();
        EXPECT_TRUE(Marked(row, Column(c.column))) << c.typed.toStdString();
        EXPECT_TRUE(Tip(row, Column(c.column)).endsWith(QStringLiteral("(corrected)")))
            << c.typed.toStdString();
    }
    EXPECT_FALSE(Marked(1, Column(TColumnTitle::Amount))) << "only the corrected row is marked";
    EXPECT_EQ(Cell(2, Column(TColumnTitle::Description)), QStringLiteral("Corner bakery"));
}

TEST_F(MainWindowEditTest, ABadValueIsRefusedInTheCellsToolTip)
{
    struct Case {
        TColumnTitle column;
        QString typed;
        QString why;
    };
    const Case cases[] = {
        { TColumnTitle::Amount, QStringLiteral("12,3x"), QStringLiteral("\"12,3x\" is not an amount.") },
        { TColumnTitle::Date, QStringLiteral("31/31/2024"), QStringLiteral("\"31/31/2024\" is not a date.") },
        { TColumnTitle::DocCheckNo, QStringLiteral("12A"),
            QStringLiteral("\"12A\" is not a check number: digits only.") },
        { TColumnTitle::Description, QStringLiteral("   "),
            QStringLiteral("A description cannot be empty.") },
    };
    const TState before = State();
    for (const Case& c : cases) {
        TypeInto(1, Column(c.column), c.typed);
        EXPECT_EQ(Tip(1, Column(c.column)), c.why);
        EXPECT_FALSE(Marked(1, Column(c.column)));
    }
    EXPECT_TRUE(State() == before) << "nothing changed";
    EXPECT_FALSE(window->Workflow().CanUndo());
    // A good value afterwards takes the refusal away.
    TypeInto(1, Column(TColumnTitle::Amount), QStringLiteral("-4.75"));
    EXPECT_DOUBLE_EQ(Shown(1).Amount(), -4.75);
    EXPECT_TRUE(Tip(1, Column(TColumnTitle::Amount)).endsWith(QStringLiteral("(corrected)")));
}

TEST_F(MainWindowEditTest, UndoAndRedoGoOverEveryKindOfChange)
{
    std::vector<TState> states { State() };
    const std::vector<std::function<void()>> steps {
        [&] { TypeInto(0, Column(TColumnTitle::Amount), QStringLiteral("2600.00")); },
        [&] { grid->model()->setData(grid->model()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole); },
        [&] { DoubleClickCell(2, Column(TColumnTitle::Amount)); },
        [&] { Find<QSpinBox>("edYear")->setValue(2021); },
        [&] { TypeInto(3, Column(TColumnTitle::Description), QStringLiteral("Savings")); },
        [&] {
            grid->selectionModel()->select(
                grid->model()->index(4, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            ClickButton("btAmountSign");
        },
        [&] { TypeInto(0, Column(TColumnTitle::Date), QStringLiteral("3/1/2021")); },
    };
    for (const auto& step : steps) {
        step();
        states.push_back(State());
        ASSERT_FALSE(states.back() == states[states.size() - 2])
            << "step " << states.size() - 1 << " changed nothing";
    }
    // The order of the rows does not matter to undo.
    ClickHeader(Column(TColumnTitle::Amount));
    ClickHeader(Column(TColumnTitle::RowNo));
    ASSERT_TRUE(State() == states.back());

    grid->setFocus();
    for (std::size_t k = states.size() - 1; k-- > 0;) {
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(State() == states[k]) << "undo to state " << k;
    }
    EXPECT_FALSE(window->Workflow().CanUndo());
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(State() == states.front());
    for (std::size_t k = 1; k < states.size(); ++k) {
        QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(State() == states[k]) << "redo to state " << k;
    }
    // A new change after an undo drops what was undone.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    grid->model()->setData(grid->model()->index(5, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_FALSE(window->Workflow().CanRedo());
    // A new load starts afresh.
    LoadThroughDialog({ StatementFixture("bank-two-pages") });
    EXPECT_FALSE(window->Workflow().CanUndo());
}

TEST_F(MainWindowEditTest, TheGridsMenuEditsAndDoubleClickStillTurnsTheSign)
{
    const double amount = Shown(1).Amount();
    DoubleClickCell(1, Column(TColumnTitle::Amount));
    EXPECT_DOUBLE_EQ(Shown(1).Amount(), -amount);
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr)
        << "a double click opens no editor";

    bool opened = false;
    QTimer::singleShot(0, window.get(), [&opened] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* edit = menu->findChild<QAction*>(QStringLiteral("mnEditCell"));
        ASSERT_NE(edit, nullptr);
        menu->close();
        edit->trigger();
        opened = true;
    });
    const QModelIndex cell = grid->model()->index(3, Column(TColumnTitle::Description));
    emit grid->customContextMenuRequested(grid->visualRect(cell).center());
    ASSERT_TRUE(opened);
    QCoreApplication::processEvents();
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>()) {
        if (e->isVisible())
            editor = e;
    }
    ASSERT_NE(editor, nullptr) << "the menu opened the cell's editor";
    EXPECT_EQ(editor->text(), Shown(3).RawMemo());
    editor->setText(QStringLiteral("From the menu"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(3).RawMemo(), QStringLiteral("From the menu"));
}

} // namespace
