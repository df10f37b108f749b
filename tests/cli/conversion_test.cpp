// The windowless conversion, run as a process without a display: what it
// writes, in which order, with which settings, what it tells the user, its
// exit codes, and that it stores nothing.

#include "clitest.h"

#include <QFileInfo>

namespace {

// Starts the built program on statement fixtures and checks the file it writes, its standard
// error, its exit code and the settings folder. A test stores settings where it needs them, calls
// Run from TCliTest, then reads the output back, often comparing its Date column with the
// statement's expected.csv. Each test has a fresh temporary folder, but runs inside one test share
// it, so loops rewrite or remove files between rounds. The exit codes met here are 0 for success,
// 1 for output that could not be delivered, 2 for a refused command, 3 for an engine error and 5
// when no statement could be read or one gave no text.
const QString kOut = QStringLiteral("out.csv");

// Begins each test with no stored choice, so the program's defaults apply until a test calls
// StoreSettings again, which replaces the whole settings file.
class ConversionTest : public TCliTest {
protected:
    void SetUp() override
    {
        // Has to come first: it creates config/Quillmark, and StoreSettings opens files in that
        // folder without creating it.
        TCliTest::SetUp();
        StoreSettings({});
    }
};

TEST_F(ConversionTest, ConvertsTheBundledSampleWithoutADisplay)
{
    const TRunResult r = Run({ QStringLiteral(LEDGERLIFT_SAMPLES "/sample-statement.pdf"), kOut });
    // Also catches a run that did not start or ran out of time, since Run reports both as crashed
    // and leaves the exit code at -1.
    ASSERT_FALSE(r.crashed);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The only line on standard error: the sample's printed balances agree
    // with the rows found.
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("sample-statement.pdf: Balances check: OK"));
    const TCsvFile csv = ReadCsv(Path(kOut));
    // ReadCsv returns an empty result for a missing file as well as for an empty one; `exists`
    // tells the two apart.
    ASSERT_TRUE(csv.exists);
    EXPECT_TRUE(csv.header.contains(QStringLiteral("Date")));
    // Nine lines on the statement; the opening balance carries no amount.
    EXPECT_GE(csv.rows.size(), 8u);
    EXPECT_TRUE(csv.Column(QStringLiteral("Date")).contains(QStringLiteral("2026-03-04")));
}

// Converts the same pair in both orders, so an order that comes from sorting or from the file
// names cannot pass.
TEST_F(ConversionTest, WritesTwoStatementsInArgumentOrder)
{
    const QStringList a = ExpectedDates("bank-two-pages");
    const QStringList b = ExpectedDates("summaries");
    // ExpectedDates returns an empty list when its file cannot be opened. Without these two checks
    // a missing fixture would shrink the expected list and blame the conversion.
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());

    Run({ StatementPdf("bank-two-pages"), StatementPdf("summaries"), kOut });
    EXPECT_EQ(ReadCsv(Path(kOut)).Column(QStringLiteral("Date")), a + b);

    // Writes over the out.csv of the first run. Getting exactly b + a shows the new order and also
    // that the old rows were replaced, not added to.
    const TRunResult r = Run({ StatementPdf("summaries"), StatementPdf("bank-two-pages"), kOut });
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(ReadCsv(Path(kOut)).Column(QStringLiteral("Date")), b + a);
}

TEST_F(ConversionTest, ConvertsABatchOfTwentyStatementsInOneCall)
{
    // Nineteen statements in turn, then the European one (decimal commas);
    // the next test reads one after it.
    const char* names[] = { "bank-two-pages", "card-year-end", "no-titles", "sections-checks", "summaries" };
    // Arguments and expected dates grow side by side in the same loop, so both follow the same
    // order.
    QStringList args;
    QStringList expected;
    for (int i = 0; i < 19; ++i) {
        // Nineteen turns over five names make three full rounds plus the first four names:
        // "summaries" is read three times and the others four times each.
        const char* name = names[i % std::size(names)];
        args << StatementPdf(name);
        expected << ExpectedDates(name);
    }
    args << StatementPdf("european") << kOut;
    expected << ExpectedDates("european");
    // Nineteen statements, the European one and the output. A mistake in building the list stops
    // the test before the long run.
    ASSERT_EQ(args.size(), 21);
    const TRunResult r = Run(args);
    ASSERT_FALSE(r.crashed);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // No message but each statement's balance check.
    const QStringList lines = r.err.trimmed().split(u'\n');
    // One line for each of the twenty statements; an extra warning or a missing check changes the
    // count.
    EXPECT_EQ(lines.size(), 20) << r.err.toStdString();
    // The fixtures share the file name statement.pdf and differ by folder, so the prefix shows
    // that a line belongs to a statement but not to which one.
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("statement.pdf: "))) << line.toStdString();
    EXPECT_EQ(ReadCsv(Path(kOut)).Column(QStringLiteral("Date")), expected);
}

// What one statement teaches the parser about dots (decimal commas and
// dotted dates, "1.954,70") does not carry into the next one: the "1.23"
// interest line of the statement read after it is kept.
TEST_F(ConversionTest, AStatementReadsTheSameAfterADecimalCommaStatement)
{
    Run({ StatementPdf("european"), StatementPdf("bank-two-pages"), kOut });
    // A lost interest row would also lose its date, so comparing the date lists is enough to
    // notice it.
    EXPECT_EQ(ReadCsv(Path(kOut)).Column(QStringLiteral("Date")),
        ExpectedDates("european") + ExpectedDates("bank-two-pages"));
}

// One line per statement on standard error; a balance that does not add up
// is reported and the file is still written.
TEST_F(ConversionTest, WritesEachStatementsBalanceCheckToStandardError)
{
    // The three folders give the three possible outcomes in turn: balances that agree, balances
    // that are off, and a statement that prints none.
    const QString data = QStringLiteral(LEDGERLIFT_TEST_DATA "/balances/");
    const TRunResult r
        = Run({ data + "reconciles/statement.pdf", data + "dropped/statement.pdf", data + "nobalances/statement.pdf", kOut });
    // A balance that is off is a report and not a failure, so the code stays 0.
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.err.trimmed().split(u'\n');
    // The lines are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(lines.size(), 3) << r.err.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("statement.pdf: Balances check: OK"));
    // Compares the start of the line and leaves the amount open.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("statement.pdf: Balances check: off by"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("statement.pdf: no balances found"));
    EXPECT_FALSE(ReadCsv(Path(kOut)).rows.empty());
}

// A statement of two accounts: a summary line and a line per account on
// standard error (before the target's import hint), exit code 0, and the
// Mint layout names each row's account.
TEST_F(ConversionTest, AStatementOfTwoAccountsIsCheckedAndWrittenPerAccount)
{
    const TRunResult r = Run({ "--target", "5", StatementPdf("two-accounts"), kOut });
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Takes the first three lines, because the import hint of the target follows them. The summary
    // has to come before the lines of the accounts.
    EXPECT_EQ(r.err.trimmed().split(u'\n').mid(0, 3),
        QStringList({ QStringLiteral("statement.pdf: Balances check: OK (2 accounts)"),
            QStringLiteral("statement.pdf: account 1 (Everyday Checking 1111-2222): Balances check: OK"),
            QStringLiteral("statement.pdf: account 2 (Savings Account 3333-4444): Balances check: OK") }));
    // The column holds the account's name without its number: standard error says "Everyday
    // Checking 1111-2222", the rows say "Everyday Checking". Four rows of the first account come
    // before three of the second.
    const QStringList names = ReadCsv(Path(kOut)).Column(QStringLiteral("Account Name"));
    EXPECT_EQ(names,
        QStringList({ "Everyday Checking", "Everyday Checking", "Everyday Checking", "Everyday Checking",
            "Savings Account", "Savings Account", "Savings Account" }));
}

// Checks three things for each kind of unusable input: exit code 5, one message per input followed
// by the closing line, and an output file that keeps its old bytes.
TEST_F(ConversionTest, WhenNoInputCanBeReadTheOutputIsLeftAlone)
{
    // "ledgerlift jan.csv feb.csv": no statement among the arguments must
    // not replace feb.csv with an empty file and report success.
    struct TCase {
        const char* what;
        QStringList inputs;
        QStringList messages;
    };
    // A real file with a row in it, so that its refusal is about what the file is and not about it
    // being absent.
    WriteFile(Path(QStringLiteral("jan.csv")), QStringLiteral("Date,Amount\n2024-01-02,5.00\n"));
    // "config" is the folder made by SetUp, which gives the "not a file" message; a.pdf and b.pdf
    // are not created, which gives "no such file".
    const TCase cases[] = {
        { "a missing statement", { QStringLiteral("a.pdf") }, { QStringLiteral("a.pdf: no such file; skipped") } },
        { "a CSV file where a statement was meant", { QStringLiteral("jan.csv") },
            { QStringLiteral("jan.csv: not a PDF file; skipped") } },
        { "a folder and a missing file", { QStringLiteral("config"), QStringLiteral("b.pdf") },
            { QStringLiteral("config: not a file; skipped"), QStringLiteral("b.pdf: no such file; skipped") } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString kept = QStringLiteral("Date,Amount\n2024-02-03,7.00\n");
        // Written anew for each case, so damage done in one round cannot affect the next.
        WriteFile(Path(kOut), kept);
        QStringList args = c.inputs;
        args << kOut;
        const TRunResult r = Run(args);
        EXPECT_EQ(r.exitCode, 5);
        QStringList expected = c.messages;
        expected << QStringLiteral("no statement could be read; %1 was not written").arg(kOut);
        // Compares the whole list of lines, so the order of the messages counts and an additional
        // line fails the test.
        EXPECT_EQ(r.err.trimmed().split(u'\n'), expected);
        EXPECT_EQ(QString::fromUtf8(ReadBytes(Path(kOut))), kept);
    }
}

// One readable statement is enough for code 0, unlike the test above where nothing could be read
// and the code is 5. The skipped file is reported first because it is the first argument.
TEST_F(ConversionTest, ABatchSkipsEachUnreadableInputByName)
{
    const TRunResult r = Run({ QStringLiteral("missing.pdf"), StatementPdf("summaries"), kOut });
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("missing.pdf: no such file; skipped\n"))) << r.err.toStdString();
    EXPECT_EQ(ReadCsv(Path(kOut)).Column(QStringLiteral("Date")), ExpectedDates("summaries"));
}

TEST_F(ConversionTest, UpperCaseCsvOutputIsAConversion)
{
    const TRunResult r = Run({ StatementPdf("summaries"), QStringLiteral("OUT.CSV") });
    EXPECT_EQ(r.exitCode, 0);
    // Reads the name exactly as typed: where file names are case-sensitive, an output renamed to
    // lower case would not be found.
    EXPECT_EQ(
        ReadCsv(Path(QStringLiteral("OUT.CSV"))).Column(QStringLiteral("Date")), ExpectedDates("summaries"));
}

// The parser accepts such a line as a conversion, as the form table in commandline_test.cpp shows,
// so the refusal tested here comes after parsing.
TEST_F(ConversionTest, AnInputThatIsAlsoTheOutputIsRefusedBeforeAnythingIsRead)
{
    // The folder has to exist, or the path sub/../same.csv would lead nowhere.
    QDir(Path(QString())).mkpath(QStringLiteral("sub"));
    // The same file by equal text, by a detour through a folder and by a leading "./". Comparing
    // the arguments as text would miss the last two. The third row adds a good statement, which
    // must not save the run.
    const QStringList spellings[] = {
        { QStringLiteral("same.csv"), QStringLiteral("same.csv") },
        { QStringLiteral("sub/../same.csv"), QStringLiteral("same.csv") },
        { StatementPdf("summaries"), QStringLiteral("./same.csv"), QStringLiteral("same.csv") },
    };
    for (const QStringList& args : spellings) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        // Restored for each spelling, so the comparison below shows that this very run left the
        // file alone.
        WriteFile(Path(QStringLiteral("same.csv")), QStringLiteral("old contents\n"));
        const TRunResult r = Run(args);
        // Code 2, not 5: the command itself is refused, before the question of readable inputs
        // comes up.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("is both an input and the output"))) << r.err.toStdString();
        EXPECT_EQ(QString::fromUtf8(ReadBytes(Path(QStringLiteral("same.csv")))), QStringLiteral("old contents\n"));
    }
}

TEST_F(ConversionTest, AStatementWithoutTextSaysSoAndGoesOn)
{
    // With OCR set to never, the image-only file has to end up without text, whether or not the
    // machine could have recognised it.
    const TRunResult r = Run({ QStringLiteral("--ocr"), QStringLiteral("never"),
        QStringLiteral(LEDGERLIFT_TEST_DATA "/pdf/image_only.pdf"), StatementPdf("summaries"), kOut });
    // Written, but one statement gave nothing: a script must not take the
    // output for both statements.
    EXPECT_EQ(r.exitCode, 5);
    // Checks that the message carries the file name; the next check covers the full wording.
    EXPECT_TRUE(r.err.contains(QStringLiteral("image_only.pdf: I could not find any text data")))
        << r.err.toStdString();
    EXPECT_TRUE(
        r.err.contains(QStringLiteral("I could not find any text data in this file. Please make sure it is "
                                      "not scanned PDF file, and it has transaction data.")))
        << r.err.toStdString();
    // The rows of the readable statement are written in full, although the code is 5.
    EXPECT_EQ(ReadCsv(Path(kOut)).Column(QStringLiteral("Date")), ExpectedDates("summaries"));
}

TEST_F(ConversionTest, UsesTheStoredTargetAndOutputDateFormat)
{
    StoreSettings({ QStringLiteral("csvtarget=CSV Xero"), QStringLiteral("csvoutpudateformat=DD/MM/YYYY") });
    const TRunResult r = Run({ StatementPdf("summaries"), kOut });
    EXPECT_EQ(r.exitCode, 0);
    // The import hint of a target goes to standard error on success too.
    EXPECT_TRUE(r.err.contains(QStringLiteral("Open Xero and import the CSV file."))) << r.err.toStdString();
    const TCsvFile csv = ReadCsv(Path(kOut));
    EXPECT_EQ(
        csv.header, QStringList({ "Date", "Amount", "Payee", "Description", "Reference", "Check Number" }));
    // The same row reads 2024-05-02 in the default format, so day and month have visibly changed
    // places.
    EXPECT_EQ(csv.Column(QStringLiteral("Date")).value(0), QStringLiteral("02/05/2024"));
}

// A stored choice that cannot be used is named in a message, replaced by the default, and the run
// still ends with 0. An unknown value given as an option is refused instead, as
// commandline_test.cpp shows.
TEST_F(ConversionTest, StoredChoicesAreReadWhateverTheirCaseAndUnknownOnesAreNamed)
{
    struct TCase {
        const char* what;
        QStringList stored;
        QString message; // empty: none
        // Empty means that the header is not compared for this case.
        QStringList header;
        QString firstDate;
    };
    const QStringList xero { "Date", "Amount", "Payee", "Description", "Reference", "Check Number" };
    // The first case expects no notice, because a difference in case alone still finds the target.
    // For the others the message names both the stored text and the value used in its place: "--"
    // and an empty format both lead to YYYY-MM-DD.
    const TCase cases[] = {
        { "a target in other case", { QStringLiteral("csvtarget=csv xero"), QStringLiteral("csvoutpudateformat=DD/MM/YYYY") },
            QString(), xero, QStringLiteral("02/05/2024") },
        { "an unknown target", { QStringLiteral("csvtarget=Lotus 1-2-3") },
            QStringLiteral("The stored target \"Lotus 1-2-3\" is unknown; \"Regular CSV\" is used."), {},
            QStringLiteral("2024-05-02") },
        { "a date format without day, month or year", { QStringLiteral("csvoutpudateformat=--") },
            QStringLiteral("The stored output date format \"--\" has no day, month or year; \"YYYY-MM-DD\" is used."),
            {}, QStringLiteral("2024-05-02") },
        { "an empty date format", { QStringLiteral("csvoutpudateformat=") },
            QStringLiteral("The stored output date format \"\" has no day, month or year; \"YYYY-MM-DD\" is used."), {},
            QStringLiteral("2024-05-02") },
        { "an unknown engine", { QStringLiteral("pdflib=Ghostscript") },
            QStringLiteral("The stored PDF engine \"Ghostscript\" is unknown; \"MuPDF\" is used."), {},
            QStringLiteral("2024-05-02") },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        StoreSettings(c.stored);
        // Removes the file of the previous round, so a run that writes nothing cannot pass on old
        // rows.
        QFile::remove(Path(kOut));
        const TRunResult r = Run({ StatementPdf("summaries"), kOut });
        EXPECT_EQ(r.exitCode, 0);
        if (c.message.isEmpty()) {
            // The notices in the table end with "is used.", so this one fragment rules out each of
            // them.
            EXPECT_FALSE(r.err.contains(QStringLiteral("is used."))) << r.err.toStdString();
        } else {
            EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        }
        const TCsvFile csv = ReadCsv(Path(kOut));
        if (!c.header.isEmpty()) {
            EXPECT_EQ(csv.header, c.header);
        }
        EXPECT_EQ(csv.Column(QStringLiteral("Date")).value(0), c.firstDate);
    }
}

// The extension .csv makes the command a conversion, but the stored target decides the format of
// the file.
TEST_F(ConversionTest, TheStoredTargetDecidesWhateverTheExtension)
{
    StoreSettings({ QStringLiteral("csvtarget=XLSX Excel") });
    const TRunResult r = Run({ StatementPdf("summaries"), kOut });
    EXPECT_EQ(r.exitCode, 0);
    // A workbook is a ZIP archive.
    EXPECT_TRUE(ReadBytes(Path(kOut)).startsWith("PK")) << "an XLSX workbook named out.csv";
    // The user who expected a CSV file is told what the file is.
    EXPECT_TRUE(r.err.contains(QStringLiteral("%1 was written as an XLSX workbook").arg(kOut))) << r.err.toStdString();

    // The counterpart: when the format fits the name, the notice must stay away.
    StoreSettings({ QStringLiteral("csvtarget=Regular CSV") });
    const TRunResult csv = Run({ StatementPdf("summaries"), kOut });
    EXPECT_FALSE(csv.err.contains(QStringLiteral("was written as"))) << csv.err.toStdString();
}

// The written rows cannot show which engine read the statement, so the test looks for a trace of
// it in the log named by LEDGERLIFT_LOG.
TEST_F(ConversionTest, UsesTheStoredEngine)
{
    // Only the character engine (Poppler) logs "character:" lines.
    const QString log = Path(QStringLiteral("run.log"));
    // Runs with no stored engine, so this covers the default one.
    Run({ StatementPdf("summaries"), kOut }, { { QStringLiteral("LEDGERLIFT_LOG"), log } });
    EXPECT_FALSE(ReadBytes(log).contains("character: p."));

    StoreSettings({ QStringLiteral("pdflib=Poppler") });
    // With the log of the first run gone, lines found afterwards come from the second run.
    QFile::remove(log);
    const TRunResult r
        = Run({ StatementPdf("summaries"), kOut }, { { QStringLiteral("LEDGERLIFT_LOG"), log } });
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(ReadBytes(log).contains("character: p."));
    // The other engine has to give the same dates from the same statement.
    EXPECT_EQ(ReadCsv(Path(kOut)).Column(QStringLiteral("Date")), ExpectedDates("summaries"));
}

TEST_F(ConversionTest, StoresNothing)
{
    // Stores a target and an engine that differ from the options given below, so writing an option
    // back would change the bytes of the file.
    StoreSettings({ QStringLiteral("csvtarget=CSV Xero"), QStringLiteral("pdflib=MuPDF") });
    const QByteArray settings = ReadBytes(SettingsFile());
    const QByteArray company = ReadBytes(CompanyFile());
    // Lists the files as well, because a new file beside the two would not show in their contents.
    const QStringList folder = QDir(Path(QStringLiteral("config/Quillmark"))).entryList(QDir::Files);

    // Runs once on the stored choices alone, then once with five settings options at the same
    // time.
    Run({ StatementPdf("summaries"), kOut });
    Run({ "--target", "0", "--engine", "1", "--year", "2011", "--input-dates", "D/M/Y", "--date-format",
        "DD.MM.YYYY", StatementPdf("summaries"), kOut });

    // Compares bytes, not values: rewriting the file with the same settings in another order would
    // count as a change.
    EXPECT_EQ(ReadBytes(SettingsFile()), settings);
    EXPECT_EQ(ReadBytes(CompanyFile()), company);
    EXPECT_EQ(QDir(Path(QStringLiteral("config/Quillmark"))).entryList(QDir::Files), folder);
}

TEST_F(ConversionTest, TheStoredLanguageTitlesTheColumnsAndSpeaksTheMessagesAsInTheWindow)
{
    // The folders do not exist, so the write fails and the program has to speak its error message
    // in the stored language.
    const QString failed = Path(QStringLiteral("no/such/folder/out.csv"));
    StoreSettings({ QStringLiteral("language=de") });
    TRunResult r = Run({ StatementPdf("summaries"), kOut });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Only the first three titles are compared. The date stands at index 1, which the checks below
    // rely on.
    EXPECT_EQ(ReadCsv(Path(kOut)).header.mid(0, 3),
        (QStringList { QStringLiteral("Zeile Nr."), QStringLiteral("Datum"), QStringLiteral("Betrag") }));
    r = Run({ StatementPdf("summaries"), failed });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("In diese Datei kann nicht gespeichert werden"))) << r.err.toStdString();

    // The user's own language file in the settings folder wins over the
    // built-in one, as it does in the window.
    WriteFile(Path(QStringLiteral("config/Quillmark/de.lng")),
        QStringLiteral("[TfmMain]\n10019=Buchungstag\n10063=Nicht gespeichert\n"));
    // Entry 10019 of the user's file replaces the date title, checked here, and entry 10063 the
    // message for a failed save, checked with the next run.
    r = Run({ StatementPdf("summaries"), kOut });
    EXPECT_EQ(ReadCsv(Path(kOut)).header.value(1), QStringLiteral("Buchungstag"));
    r = Run({ StatementPdf("summaries"), failed });
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nicht gespeichert"))) << r.err.toStdString();

    // Without a stored language the titles stay English under an English locale.
    StoreSettings({});
    // de.lng still lies in the settings folder, so the English title also shows that a language
    // file does not select its language by itself.
    r = Run({ StatementPdf("summaries"), kOut });
    EXPECT_EQ(ReadCsv(Path(kOut)).header.value(1), QStringLiteral("Date"));
}

// --- exit codes --------------------------------------------------------------

TEST_F(ConversionTest, AFailedWriteEndsWithCodeOne)
{
    // The missing folders are not created for the user; the write simply fails.
    const TRunResult r = Run({ StatementPdf("summaries"), Path(QStringLiteral("no/such/folder/out.csv")) });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Cannot save to this file"))) << r.err.toStdString();
}

TEST_F(ConversionTest, AnEngineErrorEndsTheConversionWithCodeThree)
{
    // A protected statement without its password: Poppler refuses it; the
    // statement after it is not loaded and nothing is written.
    StoreSettings({ QStringLiteral("pdflib=Poppler") });
    // The protected file stands in the middle on purpose: the statement before it loads, yet its
    // rows must not reach an output file either.
    const TRunResult r = Run({ StatementPdf("summaries"),
        QStringLiteral(LEDGERLIFT_TEST_DATA "/pdf/protected.pdf"), StatementPdf("european"), kOut });
    // An engine error ends the whole run with 3, whereas a missing file is skipped and the batch
    // goes on.
    EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("protected.pdf"))) << r.err.toStdString();
    // The folder is new for this test, so an existing out.csv could only come from this run.
    EXPECT_FALSE(QFileInfo::exists(Path(kOut)));
}

TEST_F(ConversionTest, APasswordFromTheEnvironmentOpensAProtectedStatement)
{
    StoreSettings({ QStringLiteral("pdflib=Poppler") });
    const QString pdf = QStringLiteral(LEDGERLIFT_TEST_DATA "/pdf/protected.pdf");
    // Environment() removes LEDGERLIFT_PDF_PASSWORD, so the value passed here is the one the
    // program sees, whatever the tester's own shell has set.
    const TRunResult wrong = Run(
        { pdf, kOut }, { { QStringLiteral("LEDGERLIFT_PDF_PASSWORD"), QStringLiteral("not-the-password") } });
    // A wrong password ends like a missing one, with the engine error code.
    EXPECT_EQ(wrong.exitCode, 3);
    EXPECT_FALSE(wrong.err.contains(QStringLiteral("not-the-password"))) << "a password is never printed";

    // The password tests/data/pdf/make_fixtures.py encrypts the file with.
    const TRunResult right = Run(
        { pdf, kOut }, { { QStringLiteral("LEDGERLIFT_PDF_PASSWORD"), QStringLiteral("ledger-fixture") } });
    EXPECT_EQ(right.exitCode, 0) << right.err.toStdString();
    // The row shows that the file was really opened and read, beyond the exit code alone.
    EXPECT_EQ(ReadCsv(Path(kOut)).rows.size(), 1u);
}

// Environment() removes DISPLAY and WAYLAND_DISPLAY, so the run has no clipboard to reach. That
// counts as output that could not be delivered, hence code 1.
TEST_F(ConversionTest, TheClipboardTargetWithoutADisplayFailsClearly)
{
    StoreSettings({ QStringLiteral("csvtarget=Clipboard") });
    const TRunResult r = Run({ StatementPdf("summaries"), kOut });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("The Clipboard target needs a display")))
        << r.err.toStdString();
    // The output name given on the command line must not become a fallback file.
    EXPECT_FALSE(QFileInfo::exists(Path(kOut)));

    // The stored target is already Clipboard; this run names it as an option as well, and the
    // refusal must be the same.
    const TRunResult option = Run({ "--target", "Clipboard", StatementPdf("summaries"), kOut });
    EXPECT_EQ(option.exitCode, 1);
    EXPECT_TRUE(option.err.contains(QStringLiteral("needs a display")));
}

TEST_F(ConversionTest, TheClipboardTargetOnAPlatformWithoutASharedClipboardFailsClearly)
{
    // Qt's offscreen and minimal platforms keep the clipboard inside the
    // process: "click Paste" would find it empty once the run has ended.
    StoreSettings({ QStringLiteral("csvtarget=Clipboard") });
    // Environment() drops QT_QPA_PLATFORM, and Run adds the extra variables after that, so the
    // platform named here takes effect.
    for (const char* platform : { "offscreen", "minimal" }) {
        SCOPED_TRACE(platform);
        const TRunResult r = Run({ StatementPdf("summaries"), kOut },
            { { QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform) } });
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("The Clipboard target needs a display"))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("click Paste"))) << "no false success";
        EXPECT_FALSE(QFileInfo::exists(Path(kOut))) << "the Clipboard target writes no file";
    }
}

} // namespace

namespace {

// The run must not fail on a settings file it cannot read: it moves the contents aside, says so
// and converts with the defaults.
TEST_F(ConversionTest, AnUnreadableSettingsFileIsKeptAndTheUserIsTold)
{
    // Saved as UTF-16 by an editor: every mapping in it would be lost if the
    // first-run record replaced the file.
    const QByteArray utf16("\xff\xfe[\0m\0a\0i\0n\0]\0\n\0", 16);
    {
        // The enclosing block matters: the file is flushed and closed at its end, before the
        // program starts and reads it.
        QFile f(SettingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Writes 16 bytes. The length is passed when the array is built because the text contains
        // zero bytes; counted up to the first zero, just 3 bytes would be left.
        f.write(utf16);
    }
    const TRunResult r = Run({ StatementPdf("summaries"), kOut });
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("could not be read; it was kept as"))) << r.err.toStdString();
    const QFileInfo settings(SettingsFile());
    // The end of the name varies, so the copy is found by pattern; one match means that it was put
    // aside once.
    const QStringList aside
        = QDir(settings.absolutePath()).entryList({ settings.fileName() + QStringLiteral(".unreadable-*") });
    // Ends the test when there is no copy, since front() below needs an entry.
    ASSERT_EQ(aside.size(), 1);
    // Compares with the original bytes, so a converted or shortened copy would fail.
    EXPECT_EQ(ReadBytes(settings.absolutePath() + u'/' + aside.front()), utf16);
    EXPECT_EQ(ReadCsv(Path(kOut)).Column(QStringLiteral("Date")), ExpectedDates("summaries"));
}

} // namespace

namespace {

// Letters the code page can hold are written in it; otherwise the whole file becomes UTF-8 and the
// user is told.
TEST_F(ConversionTest, DescriptionsAreWrittenInTheLocalesCodePageOrAsUtf8ButNeverAsQuestionMarks)
{
    const QString pdf = StatementPdf("cyrillic-descriptions");
    // The text takes 23 bytes in UTF-8 but 12 in Windows-1251, so the two encodings cannot be
    // mistaken for each other in the file.
    const QByteArray description = QStringLiteral(u"Оплата связи").toUtf8();
    // The UTF-8 byte order mark.
    const QByteArray bom("\xEF\xBB\xBF");
    struct TCase {
        const char* what;
        const char* locale;
        QStringList stored;
        QByteArray expectedText; // the description's bytes in the file
        // A mark is expected when the program itself falls back to UTF-8, not when the user chose
        // UTF-8 in the settings; the notice follows the same rule.
        bool bom;
        bool told; // standard error says the file became UTF-8
    };
    const TCase cases[] = {
        { "Russian locale: Windows-1251", "ru_RU.UTF-8", {}, QByteArray("\xCE\xEF\xEB\xE0\xF2\xE0 \xF1\xE2\xFF\xE7\xE8"),
            false, false },
        { "Polish locale: 1250 lacks Cyrillic, so UTF-8 with a mark", "pl_PL.UTF-8", {}, description, true, true },
        { "English locale: the same", "en_US.UTF-8", {}, description, true, true },
        { "UTF-8 chosen in the settings", "ru_RU.UTF-8", { QStringLiteral("csvencoding=UTF-8") }, description, false,
            false },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty list clears the encoding stored by another case, so the locale decides again.
        StoreSettings(c.stored);
        QFile::remove(Path(kOut));
        // Sets both variables because LC_ALL takes precedence over LANG, and Environment() has set
        // LANG to C.UTF-8.
        const TRunResult r = Run({ pdf, kOut },
            { { QStringLiteral("LC_ALL"), QString::fromLatin1(c.locale) },
                { QStringLiteral("LANG"), QString::fromLatin1(c.locale) } });
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QByteArray bytes = ReadBytes(Path(kOut));
        EXPECT_TRUE(bytes.contains(c.expectedText)) << bytes.toHex().constData();
        EXPECT_EQ(bytes.startsWith(bom), c.bom);
        // Looks through the whole file, header included, so the fixture's own text must not
        // contain a question mark.
        EXPECT_FALSE(bytes.contains('?'));
        EXPECT_EQ(r.err.contains(QStringLiteral("have no place in the code page")), c.told) << r.err.toStdString();
    }
}

} // namespace
