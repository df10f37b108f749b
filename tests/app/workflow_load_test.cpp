// Loading statements into the converter workflow: several files into one
// list, re-parsing on an option change, engine errors, empty statements and
// the guard against reloading in the middle of a parse.

#include "workflowtest.h"

#include "model/parsedaccount.h"
#include "pdfparser/extraction/pdflibraries.h"
#include "pdfparser/parsedstatement.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The memos (as read) that the parser finds in `path` on its own, for comparison with what
// the workflow shows.
QStringList ParseAlone(const QString& path, int engine = kMuPDFLibrary)
{
    // Goes straight to the parser, without the workflow. Since the expected rows come from the
    // same parser, the tests check how the workflow collects them, not how well the statement was
    // read.
    TParseRequest request;
    request.FileName = path;
    request.PDFLibrary = static_cast<std::uint8_t>(engine);
    const TParsedStatement statement = ParseStatement(request, TRecognitionContext(Regional(), Today()));
    QStringList memos;
    // Raw memos do not depend on the date order, so the same list serves as the expected value
    // after the order has been changed.
    for (const auto& t : statement.Transactions)
        memos << t->RawMemo();
    return memos;
}

class WorkflowLoad : public WorkflowTest {
protected:
    // Rows numbered from 1 in load order, each ticked unless the user
    // unticked it (`unticked`).
    void ExpectNumberedFromOne(const QList<int>& unticked = {})
    {
        // `unticked` holds row indexes counted from 0, while the row numbers count from 1: {1}
        // means the row that shows number 2.
        for (int i = 0; i < workflow->RowCount(); ++i) {
            const TTransactionRow& r = workflow->Row(i);
            // The number is kept in the transaction and shown in a cell, and the two must agree.
            EXPECT_EQ(r.transaction->Row(), i + 1) << "row " << i;
            EXPECT_EQ(r.cells.value(TParsedTransactionView::ColRowNo), QString::number(i + 1)) << "row " << i;
            EXPECT_EQ(r.ticked, !unticked.contains(i)) << "row " << i;
        }
    }
};

TEST_F(WorkflowLoad, TwoStatementsLoadIntoOneListNumberedInLoadOrder)
{
    const QStringList files { PdfFixture("statement.pdf"), WorkflowFixture("ambiguous_dates.pdf") };
    const QStringList first = ParseAlone(files[0]);
    const QStringList second = ParseAlone(files[1]);
    // Without rows on both sides the comparison of the joined lists would prove nothing about
    // their order.
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());

    ASSERT_TRUE(workflow->LoadFiles(files));

    EXPECT_EQ(Memos(), first + second);
    // The view has one row per transaction, with none held back.
    EXPECT_EQ(workflow->RowCount(), int(workflow->Transactions().size()));
    ExpectNumberedFromOne();
    EXPECT_EQ(workflow->Options().fileName, files[1]) << "the file box shows the last file";
    EXPECT_EQ(listener.loaded, files);
    EXPECT_TRUE(messages.All().empty());
    // Each statement gets a group of its own: the first under the account
    // number it prints, the second, which prints none, numbered from
    // 1000001 on (its slot is the second).
    ASSERT_EQ(workflow->AccountMapping().MappedAccounts().size(), 2u);
    EXPECT_EQ(listener.slotCaptions, QStringList({ "12-3456-7890", "1000002" }));
    EXPECT_EQ(workflow->AccountMapping().MappedAccounts()[0]->TargetAccountID(), QStringLiteral("12-3456-7890"));
}

TEST_F(WorkflowLoad, ANewSelectionReplacesTheRows)
{
    ASSERT_TRUE(workflow->LoadFiles({ PdfFixture("statement.pdf") }));
    // LoadFiles starts a new list, unlike LoadInputFile, which adds to the one already there.
    ASSERT_TRUE(workflow->LoadFiles({ WorkflowFixture("leap_day.pdf") }));
    EXPECT_EQ(Memos(), ParseAlone(WorkflowFixture("leap_day.pdf")));
    ExpectNumberedFromOne();
}

// All the loaded statements are read again, not only the one in the file
// box, and the rows found again keep what the user did to them.
TEST_F(WorkflowLoad, EngineChangeReparsesEveryLoadedStatementKeepingTheUsersWork)
{
    const QString first = PdfFixture("statement.pdf");
    const QString last = WorkflowFixture("ambiguous_dates.pdf");
    ASSERT_TRUE(workflow->LoadFiles({ first, last }));
    const int firstRows = int(ParseAlone(first).size());
    // Rows 1 and 2 must both belong to the first statement, so that the last row, from the second
    // one, is a different row.
    ASSERT_GT(firstRows, 2);
    const size_t accountsBefore = workflow->AccountMapping().MappedAccounts().size();
    const int accountClearsBefore = listener.accountClears;
    // Row 1 unticked, row 2's sign turned by a double-click, the last row's
    // by "Change + / -".
    const int lastRow = workflow->RowCount() - 1;
    workflow->SetTicked(1, false);
    // Taken before the flip; the checks after each new reading compare with its negative.
    const double second = workflow->Row(2).transaction->Amount();
    // A double-click turns the amount alone, while ChangeSigns turns the amount and the splits.
    // The flags checked below keep the two apart.
    workflow->FlipSign(2);
    workflow->ChangeSigns({ lastRow });

    // The transactions are parsed anew here, so what the user did has to be carried over to the
    // rows found again.
    ASSERT_TRUE(workflow->SetPDFLibrary(kPopplerLibrary));

    EXPECT_EQ(workflow->Options().pdfLibrary, kPopplerLibrary);
    EXPECT_EQ(Memos(), ParseAlone(first, kPopplerLibrary) + ParseAlone(last, kPopplerLibrary));
    ExpectNumberedFromOne({ 1 });
    // One clearing for the whole new reading, however many statements are loaded.
    EXPECT_EQ(listener.accountClears, accountClearsBefore + 1);
    EXPECT_EQ(workflow->AccountMapping().MappedAccounts().size(), accountsBefore) << "the account mapping is rebuilt";
    // The new reading brings back the printed sign, and the user's flip is then applied once: an
    // amount of 5 would be -5 again.
    EXPECT_DOUBLE_EQ(workflow->Row(2).transaction->Amount(), -second);
    EXPECT_TRUE(workflow->Row(2).amountTurned);
    EXPECT_FALSE(workflow->Row(2).splitsTurned);
    EXPECT_TRUE(workflow->Row(lastRow).amountTurned && workflow->Row(lastRow).splitsTurned);
    // One line per statement: the lines of the first reading must be gone, or there would be four.
    EXPECT_EQ(workflow->BalanceChecks().size(), 2) << workflow->BalanceChecks().join(u'|').toStdString();

    // Back again: the same rows, the same work on them.
    ASSERT_TRUE(workflow->SetPDFLibrary(kMuPDFLibrary));
    EXPECT_EQ(Memos(), ParseAlone(first) + ParseAlone(last));
    EXPECT_FALSE(workflow->Row(1).ticked);
    // Still the negative after a second new reading, so the flip is kept as a state and not
    // toggled each time.
    EXPECT_DOUBLE_EQ(workflow->Row(2).transaction->Amount(), -second);
}

TEST_F(WorkflowLoad, InputDateOrderChangeReparsesWithTheNewOrder)
{
    const QString first = PdfFixture("statement.pdf");
    const QString last = WorkflowFixture("ambiguous_dates.pdf");
    ASSERT_TRUE(workflow->LoadFiles({ first, last }));
    // The number of rows to skip, so that only the dates of the second statement are compared.
    const int firstRows = int(ParseAlone(first).size());

    ASSERT_TRUE(workflow->SetInputDateFormat(QStringLiteral("D/M/Y")));
    EXPECT_EQ(Memos(), ParseAlone(first) + ParseAlone(last));
    // A date whose first two numbers are 1 and 2 is 1 February in this order and 2 January in the
    // order set below.
    EXPECT_EQ(Dates().mid(firstRows), QStringList({ "2024-02-01", "2024-04-03", "2024-06-05", "2024-08-07" }));

    ASSERT_TRUE(workflow->SetInputDateFormat(QStringLiteral("M/D/Y")));
    EXPECT_EQ(Dates().mid(firstRows), QStringList({ "2024-01-02", "2024-03-04", "2024-05-06", "2024-07-08" }));
    ExpectNumberedFromOne();
}

// A year set by the user stays set when the statements are read again.
TEST_F(WorkflowLoad, ReparseKeepsTheYearTheUserSet)
{
    ASSERT_TRUE(workflow->LoadFiles({ WorkflowFixture("ambiguous_dates.pdf") }));
    // Set before the new reading, which would otherwise bring back the printed 2024.
    ASSERT_TRUE(workflow->SetYear(2019));
    ASSERT_TRUE(workflow->SetInputDateFormat(QStringLiteral("D/M/Y")));
    // The day and month follow the new order while the year stays 2019.
    EXPECT_EQ(Dates(), QStringList({ "2019-02-01", "2019-04-03", "2019-06-05", "2019-08-07" }));
}

// The statements loaded are read again whatever the file box says: the
// box may be empty or name a file that is gone.
TEST_F(WorkflowLoad, OptionChangeRereadsTheLoadedStatementsWhateverTheFileBox)
{
    struct Case {
        const char* what;
        QString fileBox;
    };
    const Case cases[] = {
        { "empty file box", QString() },
        { "file box names a missing file", QStringLiteral("/nonexistent/statement.pdf") },
    };
    for (const Case& c : cases) {
        // Back to the first engine in every round. The second round would otherwise start with
        // Poppler already set, and the call under test would change nothing.
        ASSERT_TRUE(workflow->SetPDFLibrary(kMuPDFLibrary));
        ASSERT_TRUE(workflow->LoadFiles({ PdfFixture("statement.pdf"), WorkflowFixture("leap_day.pdf") }));
        // Changes only the text in the box; the rows loaded above stay.
        workflow->SetFileName(c.fileBox);
        EXPECT_TRUE(workflow->SetPDFLibrary(kPopplerLibrary)) << c.what;
        EXPECT_EQ(Memos(),
            ParseAlone(PdfFixture("statement.pdf"), kPopplerLibrary)
                + ParseAlone(WorkflowFixture("leap_day.pdf"), kPopplerLibrary))
            << c.what;
    }
}

TEST_F(WorkflowLoad, EngineErrorLeavesTheListIntactAndNamesTheFile)
{
    // Poppler reports damaged and protected files as errors.
    ASSERT_TRUE(workflow->SetPDFLibrary(kPopplerLibrary));
    const char* badFiles[] = { "protected.pdf", "bad_empty.pdf", "bad_random.pdf", "bad_truncated.pdf" };
    for (const char* bad : badFiles) {
        // A fresh list for every bad file, so one failure cannot hide the effects of the one
        // before.
        ASSERT_TRUE(workflow->LoadFiles({ PdfFixture("statement.pdf") }));
        // Pointers, to show that the very same transactions stay in the list and are not merely
        // read again with equal contents.
        std::vector<const TParsedTransaction*> before;
        for (const TTransactionRow& r : workflow->Rows())
            before.push_back(r.transaction);
        // A copy, so it keeps the old texts even if the row is changed in place.
        const QStringList cellsBefore = workflow->Row(0).cells;
        messages.Clear();
        // The good statement has already been reported as loaded, and the check below is about the
        // bad file alone.
        listener.loaded.clear();

        EXPECT_FALSE(workflow->LoadInputFile(PdfFixture(bad))) << bad;

        std::vector<const TParsedTransaction*> after;
        for (const TTransactionRow& r : workflow->Rows())
            after.push_back(r.transaction);
        EXPECT_EQ(after, before) << bad;
        EXPECT_EQ(workflow->Row(0).cells, cellsBefore) << bad;
        // The rows could look right while a half-read file had left transactions behind, so the
        // underlying list is counted too.
        EXPECT_EQ(workflow->Transactions().size(), before.size()) << bad;
        ASSERT_EQ(messages.All().size(), 1u) << bad;
        EXPECT_EQ(messages.All()[0].kind, 'e') << bad;
        EXPECT_TRUE(messages.All()[0].text.contains(QString::fromLatin1(bad)))
            << qPrintable(messages.All()[0].text);
        EXPECT_TRUE(listener.loaded.isEmpty()) << bad;
        EXPECT_FALSE(workflow->IsBusy()) << bad;
    }
}

TEST_F(WorkflowLoad, EngineErrorStopsTheSelection)
{
    ASSERT_TRUE(workflow->SetPDFLibrary(kPopplerLibrary));
    // The third file is readable; it is here to show that nothing after the failing one is loaded.
    const QStringList files { PdfFixture("statement.pdf"), PdfFixture("protected.pdf"),
        WorkflowFixture("leap_day.pdf") };

    EXPECT_FALSE(workflow->LoadFiles(files));

    EXPECT_EQ(Memos(), ParseAlone(files[0], kPopplerLibrary)) << "the files before the error stay";
    // The file box names the statement that failed, not the last one that loaded.
    EXPECT_EQ(workflow->Options().fileName, files[1]);
    ASSERT_EQ(messages.All().size(), 1u);
    EXPECT_EQ(messages.All()[0].kind, 'e');
}

TEST_F(WorkflowLoad, PasswordCallbackIsAskedWithTheFileName)
{
    ASSERT_TRUE(workflow->SetPDFLibrary(kPopplerLibrary));
    QStringList asked;
    workflow->SetPasswordCallback([&](const QString& fileName) -> std::optional<QString> {
        asked << fileName;
        return QStringLiteral("ledger-fixture");
    });

    EXPECT_TRUE(workflow->LoadInputFile(PdfFixture("protected.pdf")));

    // The first answer opens the file, so there must be no second question.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("protected.pdf")));
    // An information message would be accepted here; only an error means that the file was not
    // opened.
    for (const auto& m : messages.All())
        EXPECT_NE(m.kind, 'e') << qPrintable(m.text);
}

TEST_F(WorkflowLoad, StatementWithoutTextShowsTheMessageAndAddsNothing)
{
    // With page images not read, the message still asks whether the file
    // is a scan.
    ASSERT_TRUE(workflow->SetOcrMode(TOcrMode::Never));
    // A file without transactions is no failure: the call succeeds and the message carries the
    // news.
    ASSERT_TRUE(workflow->LoadInputFile(PdfFixture("image_only.pdf")));
    EXPECT_EQ(workflow->RowCount(), 0);
    ASSERT_EQ(messages.All().size(), 1u);
    EXPECT_EQ(messages.All()[0].kind, 'i');
    // The program's own text after the file's name, so that a message of
    // a batch says which statement it is about.
    EXPECT_EQ(messages.All()[0].text,
        PdfFixture("image_only.pdf") + QStringLiteral(": ") + QString::fromUtf8(WorkflowMessages::NoTextData));
    // The file was opened but gave no rows, so it counts as incomplete.
    EXPECT_EQ(workflow->IncompleteFiles(), QStringList { PdfFixture("image_only.pdf") });
}

TEST_F(WorkflowLoad, ImagesWithoutTextReadAsSuchSayNothingOfScanning)
{
    // The fixture's page image holds no text: read (the default), it
    // gives nothing, and asking whether it is a scan would be no help.
    ASSERT_EQ(workflow->Options().ocr.Mode, TOcrMode::Auto);
    ASSERT_TRUE(workflow->LoadInputFile(PdfFixture("image_only.pdf")));
    EXPECT_EQ(workflow->RowCount(), 0);
    ASSERT_EQ(messages.All().size(), 1u);
    // The same file as in the test above, but another text, because this time its page images were
    // read.
    EXPECT_EQ(messages.All()[0].text,
        PdfFixture("image_only.pdf") + QStringLiteral(": ") + QString::fromUtf8(WorkflowMessages::NoTextRecognised));
}

TEST_F(WorkflowLoad, ParseWithoutClearFlagStaysSilentAndNeverClears)
{
    ASSERT_TRUE(workflow->LoadInputFile(PdfFixture("statement.pdf")));
    const size_t loaded = workflow->Transactions().size();

    // With the flag false the result is told by the return value alone; LoadInputFile shows a
    // message for this same file.
    EXPECT_EQ(workflow->ParsePDFFile(PdfFixture("image_only.pdf"), false), TParseOutcome::NoTransactions);
    EXPECT_TRUE(messages.All().empty());
    // The transactions are added to the workflow at once, but the rows the user sees are not
    // rebuilt yet.
    EXPECT_EQ(workflow->ParsePDFFile(WorkflowFixture("leap_day.pdf"), false), TParseOutcome::Loaded);
    EXPECT_EQ(workflow->Transactions().size(), loaded + ParseAlone(WorkflowFixture("leap_day.pdf")).size());
    EXPECT_EQ(workflow->RowCount(), int(loaded)) << "rows wait for UpdateTransactionsView";
    workflow->UpdateTransactionsView();
    EXPECT_EQ(workflow->RowCount(), int(workflow->Transactions().size()));
}

TEST_F(WorkflowLoad, FilesThatAreNotPdfAreAcceptedAndYieldNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString csv = dir.filePath(QStringLiteral("statement.csv"));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("date,amount\n2024-01-01,5\n");
    // Closing writes out what is still buffered, so the workflow finds the whole text.
    f.close();

    ASSERT_TRUE(workflow->LoadInputFile(PdfFixture("statement.pdf")));
    const int rows = workflow->RowCount();
    // A file of another kind is passed over without a message, yet the call succeeds and the
    // listener is told of it as loaded.
    EXPECT_TRUE(workflow->LoadInputFile(csv));
    EXPECT_EQ(workflow->RowCount(), rows);
    EXPECT_TRUE(messages.All().empty());
    EXPECT_EQ(listener.loaded.last(), csv);
}

TEST_F(WorkflowLoad, AppendFilesKeepsEarlierRowsAndSkipsMissingFiles)
{
    ASSERT_TRUE(workflow->LoadInputFile(WorkflowFixture("leap_day.pdf")));
    // The missing file stands in the middle, to show that the one after it is still read.
    const QStringList files { PdfFixture("statement.pdf"), QStringLiteral("/nonexistent/a.pdf"),
        WorkflowFixture("ambiguous_dates.pdf") };

    ASSERT_TRUE(workflow->AppendFiles(files));

    EXPECT_EQ(
        Memos(), ParseAlone(WorkflowFixture("leap_day.pdf")) + ParseAlone(files[0]) + ParseAlone(files[2]));
    // The numbers run on over all three statements; the skipped file leaves no gap.
    ExpectNumberedFromOne();
    EXPECT_EQ(workflow->Options().fileName, files[2]);
    // A missing file is skipped without a word, unlike one that exists and cannot be read.
    EXPECT_TRUE(messages.All().empty());
}

TEST_F(WorkflowLoad, EnterInTheFileBox)
{
    ASSERT_TRUE(workflow->LoadInputFile(PdfFixture("statement.pdf")));
    const QStringList before = Memos();

    // A path that does not exist gives false and leaves the list as it was.
    EXPECT_FALSE(workflow->EnterFileName(QStringLiteral("/nonexistent/x.pdf")))
        << "the caller browses instead";
    EXPECT_EQ(Memos(), before);

    // Blanks around the path are removed before the file is looked for, and the box then holds the
    // trimmed path.
    EXPECT_TRUE(workflow->EnterFileName(
        QStringLiteral("  ") + WorkflowFixture("leap_day.pdf") + QStringLiteral(" ")));
    // Entering a name replaces the rows, as a new selection does; the rows of the first statement
    // are gone.
    EXPECT_EQ(Memos(), ParseAlone(WorkflowFixture("leap_day.pdf")));
    EXPECT_EQ(workflow->Options().fileName, WorkflowFixture("leap_day.pdf"));
}

TEST_F(WorkflowLoad, ClearListViewEmptiesRowsTransactionsAndAccountMapping)
{
    ASSERT_TRUE(workflow->LoadInputFile(PdfFixture("statement.pdf")));
    ASSERT_GT(workflow->RowCount(), 0);
    EXPECT_EQ(listener.slotCaptions.size(), 1);

    ASSERT_TRUE(workflow->ClearListView());

    EXPECT_EQ(workflow->RowCount(), 0);
    EXPECT_TRUE(workflow->Transactions().empty());
    EXPECT_TRUE(workflow->AccountMapping().MappedAccounts().empty());
    // Exactly one: loading into the empty list did not clear the accounts, only ClearListView did.
    EXPECT_EQ(listener.accountClears, 1);
    // Each reset announced to the listener must also be finished, or a view would be left waiting
    // in the middle of one.
    EXPECT_EQ(listener.resets, listener.resetsStarted);
}

TEST_F(WorkflowLoad, NothingThatReloadsRunsDuringAParse)
{
    ASSERT_TRUE(workflow->LoadInputFile(WorkflowFixture("leap_day.pdf")));
    int calls = 0;
    // Called from inside the running parse, so the calls below enter the workflow while it is
    // still busy. They must be turned away without touching the list being built.
    workflow->SetProgressCallback([&](int, const QString&) {
        ++calls;
        EXPECT_TRUE(workflow->IsBusy());
        EXPECT_FALSE(workflow->ClearListView());
        EXPECT_FALSE(workflow->LoadInputFile(PdfFixture("statement.pdf")));
        EXPECT_FALSE(workflow->LoadFiles({ PdfFixture("statement.pdf") }));
        EXPECT_FALSE(workflow->AppendFiles({ PdfFixture("statement.pdf") }));
        EXPECT_FALSE(workflow->EnterFileName(PdfFixture("statement.pdf")));
        // Poppler is not the current engine, so false here means a refusal and not a setting that
        // was already in place.
        EXPECT_FALSE(workflow->SetPDFLibrary(kPopplerLibrary));
        EXPECT_FALSE(workflow->SetInputDateFormat(QStringLiteral("Y/M/D")));
        EXPECT_FALSE(workflow->SetYear(2001));
        EXPECT_EQ(workflow->ParsePDFFile(PdfFixture("statement.pdf"), true), TParseOutcome::Refused);
        // The callback gives no file name, so nothing would be written even if the conversion were
        // let through.
        EXPECT_EQ(workflow->Convert([](const TSaveProposal&) { return std::optional<QString>(); }),
            TConvertOutcome::Refused);
        // Reviewing stays possible.
        workflow->SetTicked(0, false);
        // Runs once per progress report, so the final sign depends on how many there are; the test
        // therefore compares memos and not amounts. It needs a second row in the list, which the
        // statement loaded first supplies.
        workflow->FlipSign(1);
    });
    // The first load has left its own entries, and the check below expects those of one load only.
    listener.busyStates.clear();

    ASSERT_TRUE(workflow->LoadInputFile(PdfFixture("statement.pdf")));

    // If the callback never ran, none of the expectations inside it would have been checked.
    EXPECT_GE(calls, 1);
    // The refused calls must not show up here: one that switched the state on and off would add
    // entries, or end the busy state too early.
    EXPECT_EQ(listener.busyStates, std::vector<bool>({ true, false }));
    EXPECT_FALSE(workflow->IsBusy());
    // The refused settings must not have been stored for later either.
    EXPECT_EQ(workflow->Options().pdfLibrary, kMuPDFLibrary);
    EXPECT_EQ(workflow->Options().inputDateFormat, QStringLiteral("M/D/Y"));
    EXPECT_EQ(Memos(), ParseAlone(WorkflowFixture("leap_day.pdf")) + ParseAlone(PdfFixture("statement.pdf")));
}

TEST_F(WorkflowLoad, ProgressIsReportedBetweenFiles)
{
    QStringList between;
    workflow->SetProgressCallback([&](int stage, const QString& text) {
        // Other stages report progress too; only the step from one file to the next is collected.
        if (stage == kWorkflowStageNextFile)
            between << text;
    });
    const QStringList files { PdfFixture("statement.pdf"), WorkflowFixture("leap_day.pdf") };
    ASSERT_TRUE(workflow->LoadFiles(files));
    // Two files have one step between them, and its text is the path of the file just finished.
    EXPECT_EQ(between, QStringList { files[0] });
}

// The dialog starts in a folder that exists: one that does not would show
// up in it as a file name to open.
TEST_F(WorkflowLoad, OpenDialogStartsInAFolderThatExists)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    TEnvGuard env;
    env.Set("HOME", home.path().toUtf8());
    env.Set("XDG_CONFIG_HOME", home.path().toUtf8()); // no user-dirs.dirs naming another Documents
    // Neither Downloads nor Documents: the home folder.
    EXPECT_EQ(workflow->ProposeOpenDialog(QString()).folder, QDir::homePath());

    // The folder last loaded from, since removed.
    QTemporaryDir gone;
    const QString copy = QDir(gone.path()).filePath(QStringLiteral("statement.pdf"));
    ASSERT_TRUE(QFile::copy(PdfFixture("statement.pdf"), copy));
    // Loading makes the workflow remember this folder, which is then removed below.
    ASSERT_TRUE(workflow->LoadFiles({ copy }));
    ASSERT_TRUE(gone.remove());
    const TOpenProposal p = workflow->ProposeOpenDialog(copy);
    // Asks only that the proposed folder exists, not which one it is.
    EXPECT_TRUE(QFileInfo(p.folder).isDir()) << qPrintable(p.folder);
    // The file name is still proposed although its folder is gone.
    EXPECT_EQ(p.fileName, QStringLiteral("statement.pdf"));
}

TEST_F(WorkflowLoad, OpenDialogProposal)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Downloads")));
    TEnvGuard env;
    env.Set("HOME", home.path().toUtf8());
    const QString downloads = QDir(home.path()).filePath(QStringLiteral("Downloads"));
    const QString fixtures = QFileInfo(PdfFixture("statement.pdf")).absolutePath();

    struct Case {
        const char* what;
        QString text;
        QString folder;
        QString fileName;
    };
    // These cases must run before anything is loaded, because the folder of the last load takes
    // precedence over Downloads.
    const Case before[] = {
        { "placeholder: Downloads", QString(), downloads, QString() },
        { "existing folder in the text", PdfFixture("statement.pdf"), fixtures,
            QStringLiteral("statement.pdf") },
        { "bare name: Downloads, not the working folder", QStringLiteral("statement.pdf"), downloads,
            QStringLiteral("statement.pdf") },
        { "missing folder: Downloads, name kept", QStringLiteral("/nonexistent/dir/x.pdf"), downloads,
            QStringLiteral("x.pdf") },
    };
    for (const Case& c : before) {
        const TOpenProposal p = workflow->ProposeOpenDialog(c.text);
        EXPECT_EQ(p.folder, c.folder) << c.what;
        EXPECT_EQ(p.fileName, c.fileName) << c.what;
    }

    ASSERT_TRUE(workflow->LoadFiles({ WorkflowFixture("leap_day.pdf") }));
    // The same text as in the last case above, which gave Downloads while nothing had been loaded.
    const TOpenProposal after = workflow->ProposeOpenDialog(QStringLiteral("/nonexistent/dir/x.pdf"));
    EXPECT_EQ(after.folder, QFileInfo(WorkflowFixture("leap_day.pdf")).absolutePath())
        << "the folder last loaded from wins";
}

} // namespace

// Every loaded statement leaves one balance-check line naming its file; a
// statement whose printed balances agree says so, one with a dropped row
// names the difference; clearing the list forgets both.
TEST_F(WorkflowLoad, EachLoadedStatementLeavesItsBalanceCheck)
{
    const QString data = QStringLiteral(LEDGERLIFT_TEST_DATA) + QStringLiteral("/balances/");
    // Both files are called statement.pdf, so their lines begin alike and only the load order
    // tells them apart.
    const QStringList files { data + "reconciles/statement.pdf", data + "dropped/statement.pdf" };
    ASSERT_TRUE(workflow->LoadFiles(files));

    const QStringList checks = workflow->BalanceChecks();
    ASSERT_EQ(checks.size(), 2);
    EXPECT_TRUE(checks[0].startsWith(QStringLiteral("statement.pdf: Balances check: OK"))) << checks[0].toStdString();
    EXPECT_TRUE(checks[1].startsWith(QStringLiteral("statement.pdf: Balances check: off by"))) << checks[1].toStdString();

    ASSERT_TRUE(workflow->ClearListView());
    EXPECT_TRUE(workflow->BalanceChecks().isEmpty());
}

// A statement of two accounts: the summary line, then a line per account,
// each naming the file; the rows are grouped under the statement's own
// accounts, numbered as printed.
TEST_F(WorkflowLoad, AStatementOfTwoAccountsChecksAndGroupsEachAccount)
{
    const QString file = QStringLiteral(LEDGERLIFT_TEST_DATA) + QStringLiteral("/statements/two-accounts/statement.pdf");
    ASSERT_TRUE(workflow->LoadFiles({ file }));

    // A statement with two accounts gives three lines, the summary first; the number of lines is
    // therefore not always the number of files.
    EXPECT_EQ(workflow->BalanceChecks(),
        QStringList({ QStringLiteral("statement.pdf: Balances check: OK (2 accounts)"),
            QStringLiteral("statement.pdf: account 1 (Everyday Checking 1111-2222): Balances check: OK"),
            QStringLiteral("statement.pdf: account 2 (Savings Account 3333-4444): Balances check: OK") }));
    // The caption joins the account's name and number with a colon, while the target ID checked
    // below is the number alone.
    EXPECT_EQ(listener.slotCaptions,
        QStringList({ QStringLiteral("Everyday Checking:1111-2222"), QStringLiteral("Savings Account:3333-4444") }));
    const auto& accounts = workflow->AccountMapping().MappedAccounts();
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0]->TargetAccountID(), QStringLiteral("1111-2222"));
    EXPECT_EQ(accounts[1]->TargetAccountID(), QStringLiteral("3333-4444"));
    // The rows are divided by the account they are printed under: four of the seven go to the
    // first and three to the second.
    EXPECT_EQ(accounts[0]->Transactions().size(), 4u);
    EXPECT_EQ(accounts[1]->Transactions().size(), 3u);
}

namespace {

// The engine's own words ("cannot tell in file") help the log, not the
// user: the message keeps the program's sentence naming the file.
TEST_F(WorkflowLoad, EngineErrorMessageLeavesOutTheEnginesOwnWords)
{
    ASSERT_TRUE(workflow->SetPDFLibrary(kMuPDFLibrary));
    // Leaves only what the load below says, so the count of one is about this file.
    messages.Clear();
    EXPECT_FALSE(workflow->LoadFiles({ PdfFixture("bad_empty.pdf") }));
    ASSERT_EQ(messages.All().size(), 1u);
    const QString text = messages.All()[0].text;
    EXPECT_EQ(messages.All()[0].kind, 'e');
    EXPECT_TRUE(text.contains(QStringLiteral("bad_empty.pdf"))) << qPrintable(text);
    // Checks the end of the text, so anything the engine had added after the program's sentence
    // would be noticed.
    EXPECT_TRUE(text.endsWith(QStringLiteral("the file is damaged or is not a PDF file."))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("cannot tell"))) << qPrintable(text);
}

} // namespace
