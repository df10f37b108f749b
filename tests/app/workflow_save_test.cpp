// "Convert": what is written, where, and what the user is told afterwards.

#include "common/csvsplit.h"
#include "output/clipboardsink.h"
#include "workflowtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Stands in for the system clipboard: keeps the last text, counts the calls and reports success
// each time. Tests create it as a local and pass its address to SetClipboard, so it has to outlive
// the conversions that use it.
class TRecordingClipboard : public IClipboardSink {
public:
    bool setText(const QString& t) override
    {
        text = t;
        ++calls;
        return true;
    }
    QString text;
    int calls = 0;
};

// The rows of a written CSV file (Windows-1252), split into fields.
std::vector<QStringList> ReadRows(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives no rows, so the size checks of the callers fail before
    // anything is indexed.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 and Windows-1252 differ only in bytes 0x80 to 0x9F; the separators, digits, dates
    // and headings compared here are ASCII.
    return SplitCsv(QString::fromLatin1(f.readAll()));
}

// Fixture that pairs a loaded statement with a temporary folder, which QTemporaryDir removes
// together with its files. Choose replaces the save dialog: Convert calls it with a proposal, the
// proposal is kept for checking, and the prepared answer decides whether writing goes ahead.
class WorkflowSave : public WorkflowTest {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(workflow->LoadFiles({ PdfFixture("statement.pdf") }));
        ASSERT_GE(workflow->RowCount(), 3);
    }

    // A chooser that records the proposal and answers `answer`.
    TSaveFileChooser Choose(const QString& answer)
    {
        // The answer is captured by value because the chooser outlives the argument of Choose.
        return [this, answer](const TSaveProposal& p) {
            proposals.push_back(p);
            // An empty answer becomes an empty optional, which is how a cancelled dialog is
            // reported.
            return answer.isEmpty() ? std::optional<QString>() : std::optional<QString>(answer);
        };
    }

    QTemporaryDir dir;
    std::vector<TSaveProposal> proposals;
};

TEST_F(WorkflowSave, ConvertWritesTheTickedRowsToTheChosenFile)
{
    workflow->SetTicked(0, false);
    workflow->SetOutputDateFormat(QStringLiteral("DD.MM.YYYY"));

    // The chosen name ends in .txt, but the extension follows the target: out.txt becomes out.csv
    // and no out.txt is left.
    const TConvertOutcome outcome = workflow->Convert(Choose(dir.filePath(QStringLiteral("out.txt"))));

    EXPECT_EQ(outcome, TConvertOutcome::Written);
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_EQ(proposals[0].fileName, QStringLiteral("statement.csv"));
    EXPECT_EQ(proposals[0].folder, QFileInfo(PdfFixture("statement.pdf")).absolutePath());
    const QString written = dir.filePath(QStringLiteral("out.csv"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out.txt"))));
    const std::vector<QStringList> rows = ReadRows(written);
    // With five rows and one unticked, four are written, and the header brings the count back to
    // five.
    ASSERT_EQ(static_cast<int>(rows.size()), workflow->RowCount()) << "header plus every ticked row";
    EXPECT_TRUE(rows[0].contains(QStringLiteral("Date"))) << qPrintable(rows[0].join(u'|'));
    const TParsedTransaction& second = *workflow->Row(1).transaction;
    // Qt spells the same format differently: in its patterns MM is the month and mm the minutes,
    // while day and year are lower case.
    const QString date = TDateHelper::ToQDate(second.Date()).toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_TRUE(rows[1].contains(date)) << qPrintable(rows[1].join(u'|'));
    ASSERT_GE(rows[1].size(), 2);
    EXPECT_EQ(rows[1][0], QStringLiteral("2")) << "the first ticked row is row 2";
    EXPECT_EQ(workflow->SavePath(), written);
    // The confirmation says how many rows went where; Regular CSV has no
    // import hint to follow it.
    ASSERT_EQ(messages.All().size(), 1u);
    EXPECT_EQ(messages.All()[0].kind, 'i');
    EXPECT_EQ(messages.All()[0].text,
        QStringLiteral("%1 transactions written to %2.")
            .arg(workflow->RowCount() - 1)
            .arg(QDir::toNativeSeparators(written)));
    EXPECT_TRUE(listener.opened.isEmpty());

    // The next proposal starts in the folder written to.
    workflow->Convert(Choose(QString()));
    // The second dialog was cancelled, yet its proposal is there because the chooser records
    // before it answers.
    ASSERT_EQ(proposals.size(), 2u);
    EXPECT_EQ(proposals[1].folder, QFileInfo(written).absolutePath());
}

TEST_F(WorkflowSave, ImportHintByTarget)
{
    struct Case {
        const char* what;
        TCSVTarget target;
        const char* hint; // null: none
    };
    const Case cases[] = {
        { "Regular CSV", CSVTarget::RegularCSV, nullptr },
        { "XLSX", CSVTarget::XLSX, nullptr },
        { "XLS", CSVTarget::XLS, nullptr },
        { "QuickBooks Online", CSVTarget::QuickBooksOnline, WorkflowMessages::QuickBooksOnlineHint },
        { "Xero", CSVTarget::Xero, WorkflowMessages::XeroHint },
        { "Mint", CSVTarget::Mint, WorkflowMessages::MintHint },
        { "POSH", CSVTarget::POSH, nullptr },
        { "Clipboard", CSVTarget::Clipboard, WorkflowMessages::ClipboardHint },
    };
    TRecordingClipboard clipboard;
    workflow->SetClipboard(&clipboard);
    for (const Case& c : cases) {
        messages.Clear();
        workflow->SetCSVTarget(c.target);
        // The name has no extension, so Convert must append the target's. The target value in the
        // name keeps the files apart, so a file from an earlier case cannot satisfy the check.
        const QString name = dir.filePath(QStringLiteral("hint-%1").arg(c.target));
        EXPECT_EQ(workflow->Convert(Choose(name)), TConvertOutcome::Written) << c.what;
        if (c.target != CSVTarget::Clipboard) {
            EXPECT_TRUE(QFileInfo(name + TargetExtension(c.target)).isFile()) << c.what;
        }
        // One box: the confirmation, then the target's import hint if any.
        ASSERT_EQ(messages.All().size(), 1u) << c.what;
        EXPECT_EQ(messages.All()[0].kind, 'i') << c.what;
        const QString text = messages.All()[0].text;
        const QString count = QString::number(workflow->RowCount());
        // All rows are still ticked, so the count equals RowCount(). Just the beginning is
        // compared, since path and hint follow.
        EXPECT_TRUE(text.startsWith(count + (c.target == CSVTarget::Clipboard
                                                   ? QStringLiteral(" transactions copied to the clipboard.")
                                                   : QStringLiteral(" transactions written to "))))
            << c.what << ": " << qPrintable(text);
        // Without a hint the box holds a single line; with one, a blank line separates it from the
        // confirmation.
        if (!c.hint) {
            EXPECT_FALSE(text.contains(u'\n')) << c.what << ": " << qPrintable(text);
            continue;
        }
        EXPECT_TRUE(text.endsWith(QStringLiteral("\n\n") + QString::fromUtf8(c.hint)))
            << c.what << ": " << qPrintable(text);
    }
}

TEST_F(WorkflowSave, ClipboardGetsTabSeparatedTextWithoutADialog)
{
    TRecordingClipboard clipboard;
    workflow->SetClipboard(&clipboard);
    workflow->SetCSVTarget(CSVTarget::Clipboard);

    EXPECT_EQ(workflow->Convert(Choose(dir.filePath(QStringLiteral("never")))), TConvertOutcome::Written);

    EXPECT_TRUE(proposals.empty());
    EXPECT_EQ(clipboard.calls, 1);
    const std::vector<QStringList> rows = SplitCsv(clipboard.text, u'\t');
    ASSERT_EQ(static_cast<int>(rows.size()), workflow->RowCount() + 1);
    ASSERT_GE(rows[1].size(), 2) << "tab-separated";
    EXPECT_EQ(rows[1][0], QStringLiteral("1")) << qPrintable(rows[1].join(u'|'));
}

TEST_F(WorkflowSave, FailedWritesSayCannotSaveAndKeepTheRows)
{
    struct Case {
        const char* what;
        TCSVTarget target;
        bool withClipboard;
        QString fileName;
    };
    // The clipboard case answers with an empty name, which counts as cancelling. Getting Failed
    // there shows that the missing clipboard was noticed without asking for a file.
    const Case cases[] = {
        { "folder does not exist", CSVTarget::RegularCSV, false, QStringLiteral("/nonexistent/dir/out.csv") },
        { "workbook into a missing folder", CSVTarget::XLSX, false,
            QStringLiteral("/nonexistent/dir/out.xlsx") },
        { "clipboard without a clipboard", CSVTarget::Clipboard, false, QString() },
    };
    // One row is unticked so that a failed write which reset the ticks would be noticed.
    workflow->SetTicked(1, false);
    // Pointers taken before the failures; equality afterwards means the same transactions in the
    // same order, so the user can try again without reloading.
    const std::vector<const TParsedTransaction*> before = workflow->PrepareTransactionList();
    for (const Case& c : cases) {
        messages.Clear();
        workflow->SetCSVTarget(c.target);
        EXPECT_EQ(workflow->Convert(Choose(c.fileName)), TConvertOutcome::Failed) << c.what;
        ASSERT_EQ(messages.All().size(), 1u) << c.what;
        EXPECT_EQ(messages.All()[0].kind, 'e') << c.what;
        EXPECT_EQ(messages.All()[0].text, QString::fromUtf8(WorkflowMessages::CannotSave)) << c.what;
        EXPECT_EQ(workflow->PrepareTransactionList(), before) << c.what;
        EXPECT_FALSE(workflow->Row(1).ticked) << c.what;
    }
}

TEST_F(WorkflowSave, FailureTextFollowsTheTranslation)
{
    workflow->SetCannotSaveText(QStringLiteral("Kann nicht speichern"));
    EXPECT_EQ(workflow->ConvertToFile(QStringLiteral("/nonexistent/dir/out.csv")), TConvertOutcome::Failed);
    // An empty text brings the built-in message back instead of showing an empty box.
    workflow->SetCannotSaveText(QString());
    EXPECT_EQ(workflow->ConvertToFile(QStringLiteral("/nonexistent/dir/out.csv")), TConvertOutcome::Failed);
    ASSERT_EQ(messages.All().size(), 2u);
    EXPECT_EQ(messages.All()[0].text, QStringLiteral("Kann nicht speichern"));
    EXPECT_EQ(messages.All()[1].text, QString::fromUtf8(WorkflowMessages::CannotSave));
}

TEST_F(WorkflowSave, CancelledDialogWritesNothing)
{
    EXPECT_EQ(workflow->Convert(Choose(QString())), TConvertOutcome::Cancelled);
    EXPECT_EQ(proposals.size(), 1u);
    EXPECT_TRUE(messages.All().empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(workflow->SavePath().isEmpty());
}

TEST_F(WorkflowSave, OpenAfterSaveOpensTheWrittenFile)
{
    workflow->SetOpenAfterSave(true);
    const QString name = dir.filePath(QStringLiteral("open.csv"));
    ASSERT_EQ(workflow->Convert(Choose(name)), TConvertOutcome::Written);
    EXPECT_EQ(listener.opened, QStringList { name });

    // The option stays on, so the list is emptied to see just what the failed write adds.
    listener.opened.clear();
    ASSERT_EQ(workflow->Convert(Choose(QStringLiteral("/nonexistent/dir/x.csv"))), TConvertOutcome::Failed);
    EXPECT_TRUE(listener.opened.isEmpty()) << "a failed write opens nothing";
}

TEST_F(WorkflowSave, ConvertMemorisesTheAccountNumbers)
{
    ASSERT_EQ(workflow->AccountMapping().MappedAccounts().size(), 1u);
    TParsedAccount* account = workflow->AccountMapping().MappedAccounts()[0];
    workflow->MappingAccountChange(account, QStringLiteral(" 5555 "));

    // This call has to come before Convert: once a number is memorised, its absence can no longer
    // be checked.
    ASSERT_EQ(workflow->ConvertToFile(dir.filePath(QStringLiteral("quiet.csv"))), TConvertOutcome::Written);
    EXPECT_TRUE(workflow->AccountMapping().MemorizedAccounts().isEmpty())
        << "a windowless conversion memorises nothing";

    ASSERT_EQ(workflow->Convert(Choose(dir.filePath(QStringLiteral("a.csv")))), TConvertOutcome::Written);
    // The blanks typed around the number are trimmed before it is memorised: " 5555 " becomes
    // "5555".
    EXPECT_EQ(workflow->AccountMapping().MemorizedAccounts(), QStringList { QStringLiteral("5555") });
}

TEST_F(WorkflowSave, WindowlessConversionUsesTheTargetWhateverTheExtension)
{
    workflow->SetCSVTarget(CSVTarget::Xero);
    // The given path is used as it stands, capital extension included, and is read back under the
    // same name.
    const QString out = dir.filePath(QStringLiteral("out.CSV"));

    ASSERT_EQ(workflow->ConvertToFile(out), TConvertOutcome::Written);

    const std::vector<QStringList> rows = ReadRows(out);
    ASSERT_EQ(static_cast<int>(rows.size()), workflow->RowCount() + 1);
    EXPECT_TRUE(rows[0].contains(QStringLiteral("Payee")))
        << "the Xero layout: " << qPrintable(rows[0].join(u'|'));
    ASSERT_EQ(messages.All().size(), 1u);
    // Here the message is the hint alone, without the confirmation line that Convert puts in
    // front.
    EXPECT_EQ(messages.All()[0].text, QString::fromUtf8(WorkflowMessages::XeroHint));
}

// The same empty state makes Convert refuse with NothingToConvert. ConvertToFile counts it as a
// success and writes a file with just the header.
TEST_F(WorkflowSave, WindowlessConversionWithoutRowsWritesTheHeader)
{
    ASSERT_TRUE(workflow->ClearListView());
    const QString out = dir.filePath(QStringLiteral("empty.csv"));
    ASSERT_EQ(workflow->ConvertToFile(out), TConvertOutcome::Written);
    EXPECT_EQ(ReadRows(out).size(), 1u);
}

} // namespace
