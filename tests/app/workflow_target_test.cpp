// Convert-step rules without a window: the output date format a target
// proposes, and the output name the save dialog proposes.

#include "app/outputnaming.h"
#include "workflowtest.h"

namespace {

TEST(OutputDateFormatForTarget, ByTarget)
{
    struct Case {
        const char* what;
        TCSVTarget target;
        QString current;
        QString shortDate;
        QString expected;
    };
    const QString iso = QStringLiteral("YYYY-MM-DD");
    const QString mdy = QStringLiteral("MM/DD/YYYY");
    const QString dmy = QStringLiteral("DD/MM/YYYY");
    const Case cases[] = {
        { "Regular CSV always ISO", CSVTarget::RegularCSV, mdy, "M/d/yyyy", iso },
        { "XLSX always ISO", CSVTarget::XLSX, dmy, "M/d/yyyy", iso },
        { "XLS always ISO", CSVTarget::XLS, "d.m.y", "M/d/yyyy", iso },
        { "Clipboard always ISO", CSVTarget::Clipboard, mdy, "dd/MM/yyyy", iso },
        { "QBO, year first, month-first system", CSVTarget::QuickBooksOnline, iso, "M/d/yyyy", mdy },
        { "QBO, year first, day-first system", CSVTarget::QuickBooksOnline, iso, "dd.MM.yyyy", dmy },
        { "QBO, year first, year-first system: unchanged", CSVTarget::QuickBooksOnline, iso, "yyyy-MM-dd",
            iso },
        { "QBO, day first: unchanged", CSVTarget::QuickBooksOnline, dmy, "M/d/yyyy", dmy },
        { "Xero, lower-case year first, day-first system", CSVTarget::Xero, "yyyy/mm/dd", "d/M/yyyy", dmy },
        { "Xero, month first: unchanged", CSVTarget::Xero, mdy, "dd/MM/yyyy", mdy },
        { "Xero, upper-case short date", CSVTarget::Xero, iso, "MM/dd/yyyy", mdy },
        { "Xero, empty format: unchanged", CSVTarget::Xero, "", "dd/MM/yyyy", "" },
        { "Mint, year first", CSVTarget::Mint, iso, "dd/MM/yyyy", mdy },
        { "Mint, day first: unchanged", CSVTarget::Mint, dmy, "dd/MM/yyyy", dmy },
        { "POSH, year first", CSVTarget::POSH, iso, "M/d/yyyy", dmy },
        { "POSH, month first: unchanged", CSVTarget::POSH, mdy, "M/d/yyyy", mdy },
        { "unknown target: unchanged", TCSVTarget(42), mdy, "M/d/yyyy", mdy },
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutputDateFormatForTarget(c.target, c.current, c.shortDate), c.expected) << c.what;
}

TEST(ProposeOutputName, Rules)
{
    struct Case {
        const char* what;
        QString input;
        TCSVTarget target;
        QString lastSaveFolder;
        QString folder;
        QString fileName;
        QString filter;
    };
    const Case cases[] = {
        { "PDF to regular CSV", "/x/stmt.pdf", CSVTarget::RegularCSV, "", "/x", "stmt.csv", "(*.csv)|*.csv" },
        { "input named like the output gets -new", "/x/stmt.csv", CSVTarget::RegularCSV, "", "/x",
            "stmt-new.csv", "(*.csv)|*.csv" },
        { "compared upper-cased", "/x/STMT.CSV", CSVTarget::Xero, "", "/x", "STMT-new.csv", "(*.csv)|*.csv" },
        { "XLS target", "/x/stmt.pdf", CSVTarget::XLS, "", "/x", "stmt.xls", "(*.xls)|*.xls" },
        { "XLSX target", "/x/stmt.pdf", CSVTarget::XLSX, "", "/x", "stmt.xlsx", "(*.xlsx)|*.xlsx" },
        { "XLS input to XLS", "/x/stmt.xls", CSVTarget::XLS, "", "/x", "stmt-new.xls", "(*.xls)|*.xls" },
        { "only the last extension goes", "/x/may.2024.pdf", CSVTarget::POSH, "", "/x", "may.2024.csv",
            "(*.csv)|*.csv" },
        { "no input: file1", "", CSVTarget::RegularCSV, "", "", "file1.csv", "(*.csv)|*.csv" },
        { "no input, XLSX: file1.xlsx", "", CSVTarget::XLSX, "", "", "file1.xlsx", "(*.xlsx)|*.xlsx" },
        { "the last save folder wins", "/x/stmt.pdf", CSVTarget::RegularCSV, "/out", "/out", "stmt.csv",
            "(*.csv)|*.csv" },
    };
    for (const Case& c : cases) {
        const TSaveProposal p = ProposeOutputName(c.input, c.target, c.lastSaveFolder);
        EXPECT_EQ(p.folder, c.folder) << c.what;
        EXPECT_EQ(p.fileName, c.fileName) << c.what;
        EXPECT_EQ(p.filter, c.filter) << c.what;
        EXPECT_EQ(p.extension, TargetExtension(c.target)) << c.what;
    }
}

TEST(ForceExtension, ReplacesOrAdds)
{
    struct Case {
        const char* what;
        QString name;
        QString extension;
        QString expected;
    };
    const Case cases[] = {
        { "replaced", "/out/a.txt", ".csv", "/out/a.csv" },
        { "added", "/out/a", ".xlsx", "/out/a.xlsx" },
        { "kept", "/out/a.csv", ".csv", "/out/a.csv" },
        { "dot in a folder name is not an extension", "/out.d/a", ".xls", "/out.d/a.xls" },
        { "only the last one", "/out/a.b.c", ".csv", "/out/a.b.csv" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForceExtension(c.name, c.extension), c.expected) << c.what;
}

class WorkflowTarget : public WorkflowTest { };

TEST_F(WorkflowTarget, XeroOnADayFirstSystemGivesDayFirstDates)
{
    TRegionalSettings dayFirst = TRegionalSettings::english();
    dayFirst.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    SetRegional(dayFirst);

    workflow->SetOutputDateFormat(QStringLiteral("YYYY-MM-DD"));
    workflow->SetCSVTarget(CSVTarget::Xero);
    EXPECT_EQ(workflow->Options().csvTarget, CSVTarget::Xero);
    EXPECT_EQ(workflow->Options().outputDateFormat, QStringLiteral("DD/MM/YYYY"));
    EXPECT_EQ(listener.optionChanges, 1);

    workflow->SetOutputDateFormat(QStringLiteral("MM/DD/YYYY"));
    workflow->SetCSVTarget(CSVTarget::Xero);
    EXPECT_EQ(workflow->Options().outputDateFormat, QStringLiteral("MM/DD/YYYY")) << "not year-first: left";
    EXPECT_EQ(listener.optionChanges, 1) << "nothing changed, nothing told";

    workflow->SetCSVTarget(CSVTarget::RegularCSV);
    EXPECT_EQ(workflow->Options().outputDateFormat, QStringLiteral("YYYY-MM-DD"));
}

TEST_F(WorkflowTarget, TargetNamesComeFromTheOutputLayer)
{
    const QStringList names = workflow->TargetNames();
    ASSERT_EQ(names.size(), CSVTarget::Count);
    EXPECT_EQ(names.front(), QStringLiteral("Regular CSV"));
    EXPECT_EQ(names.at(CSVTarget::Xero), QStringLiteral("CSV Xero"));
    EXPECT_EQ(names.at(CSVTarget::Clipboard), QStringLiteral("Clipboard"));
    EXPECT_EQ(names.back(), QStringLiteral("Beancount"));
}

} // namespace
