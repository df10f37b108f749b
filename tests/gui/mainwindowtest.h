/*
 * Drives the main window through its real widgets while the services it would ask the user for are
 * lambdas over the fixture's fields. A test sets the answers (filesToOpen, saveName, hasLauncher),
 * acts with the click helpers, then reads the grid or the recorded calls. SetUp replaces
 * process-wide state such as regional settings, clock, accounts and language before it builds the
 * window, and TearDown destroys the window before putting that state back.
 */
#pragma once
// The main window under test: built without settings files and without the
// first idle moment, its dialogs, message boxes and browser answered by the
// fixture.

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
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The name is a folder: "two-accounts" gives statements/two-accounts/statement.pdf under the test
// data.
inline QString StatementFixture(const char* name)
{
    return QStringLiteral(LEDGERLIFT_TEST_DATA "/statements/") + QString::fromLatin1(name)
        + QStringLiteral("/statement.pdf");
}

// Unlike StatementFixture, this takes the file name with its extension, as in "image_only.pdf".
inline QString PdfFixture(const char* name)
{
    return QStringLiteral(LEDGERLIFT_TEST_DATA "/pdf/") + QString::fromLatin1(name);
}

// The message boxes the window would show, answered at once.
class TRecordedMessages : public IUserMessages {
public:
    void ShowInformation(const QString& text) override { information << text; }
    void ShowError(const QString& text) override { errors << text; }
    // Keeps the question for the test to check and agrees to whatever the window proposes as the
    // default.
    bool AskQuestion(const QString& text, bool defaultAnswer) override
    {
        questions << text;
        return defaultAnswer;
    }
    QStringList information;
    QStringList errors;
    QStringList questions;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(EnsureTestApplication(), nullptr);
        // Saved before the English settings replace it, so that TearDown can hand the next test
        // what it found.
        FSavedRegional = Regional();
        SetRegional(TRegionalSettings::english());
        // A fixed day keeps results that depend on today's date the same on every run.
        SetClock(std::make_shared<TFixedClock>(QDate(2025, 6, 15)));
        ResetTestContext();
        TParsedTransactionView::RestoreDefaultFormats();
        Accounts().Clear();
        // The window's own (layout) texts, whatever the machine's language.
        FSavedLanguage = Translator().Language();
        Translator().SetLanguage(QStringLiteral("default"));

        TMainWindowServices services;
        services.messages = &messages;
        services.useSettings = false;
        services.interactive = false;
        // The lambdas capture the fixture and read its fields when called, so a test can change an
        // answer after the window is built.
        services.chooseOpenFiles = [this](const TOpenProposal&, const QString& title, const QString& filter) {
            openTitles << title;
            openFilters << filter;
            return filesToOpen;
        };
        services.chooseSaveFile = [this](const TSaveProposal& proposal, const QString&,
                                      const QString&) -> std::optional<QString> {
            // Recorded before the answer is chosen, so a test can check the proposal even when an
            // empty saveName makes the dialog count as cancelled.
            proposals.push_back(proposal);
            if (saveName.isEmpty())
                return std::nullopt;
            return saveName;
        };
        services.openUrl = [this](const QUrl& url) { opened << url; };
        services.askPassword = [this](const QString& file) -> std::optional<QString> {
            prompted << file;
            // No password is ever given; the test can only see which files asked for one.
            return std::nullopt;
        };
        services.hasLauncher = [this] { return hasLauncher; };
        // Runs after the defaults are set and before the services are moved into the window, so an
        // override can replace any of them.
        Configure(services);
        window = std::make_unique<TfmMain>(std::move(services));
        window->resize(1100, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        grid = window->findChild<QTableView*>(QStringLiteral("lvImport"));
        ASSERT_NE(grid, nullptr);
    }

    // A test's own services, before the window is built.
    virtual void Configure(TMainWindowServices& services) { Q_UNUSED(services); }

    void TearDown() override
    {
        // The window goes first, as it was built on the state reset below; grid points into it and
        // must not be used afterwards.
        window.reset();
        Translator().SetLanguage(FSavedLanguage);
        Accounts().Clear();
        ResetColumnTitles();
        SetRegional(FSavedRegional);
        SetClock(nullptr);
        ResetTestContext();
        TParsedTransactionView::RestoreDefaultFormats();
    }

    // A wrong name or type fails the test but still returns null, because the ASSERT macros cannot
    // be used in a function that returns a value.
    template <typename T> T* Find(const char* name)
    {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void ClickButton(const char* name) { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }

    // Browse with `files` chosen in the dialog.
    void LoadThroughDialog(const QStringList& files)
    {
        filesToOpen = files;
        ClickButton("btReadFile");
    }

    // Looks the column up by its title, so tests don't depend on column order; -1 when the header
    // lacks it.
    int Column(TColumnTitle title) const
    {
        return int(window->Workflow().Header().indexOf(ColumnTitle(title)));
    }
    QString Cell(int row, int column) const { return grid->model()->index(row, column).data().toString(); }
    bool Ticked(int row) const
    {
        // The tick is the check state of column 0, whatever that cell shows as text.
        return grid->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    // Row `row`'s transaction as the grid shows it.
    const TParsedTransaction& Shown(int row) const { return *window->Workflow().Row(row).transaction; }

    void ClickHeader(int column)
    {
        QHeaderView* header = grid->horizontalHeader();
        // Aims at the middle of the section, away from the edges where a drag resizes columns. The
        // position is relative to the viewport, so the click goes there and not to the header
        // itself.
        const QPoint at(
            header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    void DoubleClickCell(int row, int column)
    {
        // A double click begins with a click, which picks the cell.
        const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    void ChooseTarget(TCSVTarget target)
    {
        // The button's name ends in the target's number, so a target of value 3 is looked up as
        // "rgCSVTarget3".
        auto* button
            = Find<QAbstractButton>(QStringLiteral("rgCSVTarget%1").arg(target).toLatin1().constData());
        // On the indicator: a radio button takes clicks on its circle and text.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        ASSERT_TRUE(button->isChecked());
    }

    // The window holds a pointer to this, so it must outlive the window.
    TRecordedMessages messages;
    QStringList filesToOpen;
    QStringList openTitles;
    QStringList openFilters;
    std::vector<TSaveProposal> proposals;
    QString saveName;
    QList<QUrl> opened;
    QStringList prompted;
    bool hasLauncher = true;
    std::unique_ptr<TfmMain> window;
    QTableView* grid = nullptr;

private:
    TRegionalSettings FSavedRegional;
    QString FSavedLanguage;
};
