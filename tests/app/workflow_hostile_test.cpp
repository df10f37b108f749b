// Hostile statements through the workflow object, with each engine, after a
// good statement is loaded: a file that cannot be read in full gets a
// message naming it, the rows already there stay, nothing crashes or stays
// busy, and a file read only in part is listed as incomplete. The files are made at test time
// (tests/common/hostilepdf.h).

#include "workflowtest.h"

#include "common/hostilecases.h"

#include <QTemporaryDir>

#include <tuple>

namespace {

using namespace HostilePdf;

// Feeds the workflow PDF files made broken or odd on purpose and checks what is left in the row
// list, the messages and the list of incomplete files. Each case carries one expected result per
// engine, which this function turns into the outcome ParsePDFFile should give. The parameterised
// test loads a good statement first, adds the case's file, and then parses that file once more on
// its own. The remaining tests cover a selection that mixes good and bad files, the clearing of
// the incomplete list, and a very long statement.
TParseOutcome ExpectedOutcome(TExpected e)
{
    switch (e) {
    case TExpected::Loaded:
        return TParseOutcome::Loaded;
    case TExpected::EngineError:
        return TParseOutcome::EngineError;
    case TExpected::Damaged:
        return TParseOutcome::Damaged;
    // Both give the same outcome; they differ only in the message text that the test looks for.
    case TExpected::NoTransactions:
    case TExpected::NoTable:
        return TParseOutcome::NoTransactions;
    }
    // Reached only by a value the switch does not list. Refused is none of the outcomes above, so
    // a forgotten case shows up as a failed comparison.
    return TParseOutcome::Refused;
}

class WorkflowHostile : public WorkflowTest {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
    }

    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString path = FDir.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(WriteFile(path, bytes)) << name;
        return path;
    }

    // Returns the pointers themselves, so a comparison proves that the same objects are still
    // listed, not just equal ones. They must not be followed once the rows have been cleared.
    std::vector<const TParsedTransaction*> RowTransactions() const
    {
        std::vector<const TParsedTransaction*> list;
        for (const TTransactionRow& r : workflow->Rows())
            list.push_back(r.transaction);
        return list;
    }

    QTemporaryDir FDir;
};

class WorkflowHostileFile : public WorkflowHostile,
                            public ::testing::WithParamInterface<std::tuple<THostileCase, int>> { };

TEST_P(WorkflowHostileFile, IsNamedAndLeavesTheLoadedRows)
{
    const auto& [c, engine] = GetParam();
    // The engine number is used as the index, so the entries in each case must stand in the order
    // of the engine numbers.
    const TExpected expected = c.expected[size_t(engine)];
    // Set before anything is loaded, because changing the engine later reads the loaded statements
    // again and would replace the objects compared below.
    ASSERT_TRUE(workflow->SetPDFLibrary(engine));
    const QString good = Write("good.pdf", GoodStatement());
    const QString path = Write(c.fileName, c.make());
    ASSERT_TRUE(workflow->LoadFiles({ good }));
    const std::vector<const TParsedTransaction*> before = RowTransactions();
    ASSERT_EQ(before.size(), size_t(3 * kRowsPerPage));
    messages.Clear();

    const bool loaded = workflow->LoadInputFile(path);

    // Only an engine error makes the load fail; a damaged file or one without transactions still
    // counts as loaded.
    EXPECT_EQ(loaded, expected != TExpected::EngineError);
    EXPECT_FALSE(workflow->IsBusy());
    if (expected == TExpected::Loaded) {
        EXPECT_TRUE(messages.All().empty());
    } else {
        ASSERT_EQ(messages.All().size(), 1u);
        const auto& m = messages.All().front();
        EXPECT_EQ(m.kind, expected == TExpected::NoTransactions || expected == TExpected::NoTable ? 'i' : 'e');
        EXPECT_TRUE(m.text.contains(path)) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QString::fromUtf8(ExpectedMessage(expected)))) << m.text.toStdString();
    }
    const std::vector<const TParsedTransaction*> after = RowTransactions();
    // Must come before std::equal, which reads as many entries from the second list as the first
    // one holds.
    ASSERT_GE(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << "the loaded rows stay first";
    if (expected == TExpected::Loaded) {
        EXPECT_GT(after.size(), before.size());
    } else if (expected != TExpected::Damaged) {
        EXPECT_EQ(after.size(), before.size());
    }
    // A file the engine could not open at all is reported by message only and is not listed as
    // incomplete.
    const bool incomplete = expected == TExpected::Damaged || expected == TExpected::NoTransactions
        || expected == TExpected::NoTable;
    EXPECT_EQ(workflow->IncompleteFiles(), incomplete ? QStringList { path } : QStringList());

    // The same file parsed on its own says the same.
    messages.Clear();
    EXPECT_EQ(workflow->ParsePDFFile(path, false), ExpectedOutcome(expected));
    EXPECT_FALSE(workflow->IsBusy());
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<THostileCase, int>>& info)
{
    // gtest allows only letters, digits and underscores in a test name, so other characters are
    // dropped: "bad xref-1" with engine 0 would become "badxref1_engine0". Two descriptions that
    // differ only in dropped characters would clash.
    std::string name;
    for (const char* p = std::get<0>(info.param).what; *p != '\0'; ++p) {
        if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9'))
            name += *p;
    }
    return name + "_engine" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Files, WorkflowHostileFile,
    ::testing::Combine(::testing::ValuesIn(HostileCases()), ::testing::ValuesIn(kEngines)), CaseName);

TEST_F(WorkflowHostile, TheCommandLinesLoadStopsAtAnEngineErrorOnly)
{
    const QString good = Write("good.pdf", GoodStatement());
    const QString damaged = Write("broken-xref.pdf", BrokenCrossReference(GoodStatement()));
    const QString random = Write("random.pdf", RandomBytes(4096, 15));
    for (const int engine : kEngines) {
        // Emptied before the engine changes, so there are no statements to read again and the row
        // count starts from zero.
        ASSERT_TRUE(workflow->ClearListView());
        ASSERT_TRUE(workflow->SetPDFLibrary(engine));
        messages.Clear();

        EXPECT_FALSE(workflow->AppendFiles({ good, damaged, random, good })) << "engine " << engine;

        // Three pages each from the good and the damaged file. Loading stops at the random bytes,
        // so the last good file, which would bring the total to nine pages, is not read.
        EXPECT_EQ(workflow->RowCount(), 2 * 3 * kRowsPerPage) << "engine " << engine;
        EXPECT_EQ(workflow->IncompleteFiles(), QStringList { damaged }) << "engine " << engine;
        ASSERT_EQ(messages.All().size(), 2u) << "engine " << engine;
        EXPECT_TRUE(messages.All()[0].text.contains(damaged));
        EXPECT_TRUE(messages.All()[1].text.contains(random));
    }
}

TEST_F(WorkflowHostile, ClearingTheRowsForgetsTheIncompleteFiles)
{
    const QString empty = Write("long-word.pdf", LongTextBlock(kLongBlock, false));
    ASSERT_TRUE(workflow->LoadFiles({ empty }));
    ASSERT_EQ(workflow->IncompleteFiles(), QStringList { empty });
    // LoadFiles replaces the selection, and the incomplete entries go with the rows they belonged
    // to.
    ASSERT_TRUE(workflow->LoadFiles({ Write("good.pdf", GoodStatement()) }));
    EXPECT_TRUE(workflow->IncompleteFiles().isEmpty());
}

TEST_F(WorkflowHostile, ALongStatementLoadsInFull)
{
    // The 10,000-page statement is measured by hand (docs/robustness.md).
    const QString path = Write("long.pdf", Statement(kLongStatementPages));
    for (const int engine : kEngines) {
        ASSERT_TRUE(workflow->SetPDFLibrary(engine));
        // From the second engine on, the engine change has already read the long statement again;
        // messages from that reading are not counted.
        messages.Clear();
        ASSERT_TRUE(workflow->LoadFiles({ path })) << "engine " << engine;
        // LoadFiles replaces the rows of the previous round, so the count does not grow from
        // engine to engine.
        EXPECT_EQ(workflow->RowCount(), kLongStatementPages * kRowsPerPage) << "engine " << engine;
        EXPECT_TRUE(workflow->IncompleteFiles().isEmpty());
        for (const auto& m : messages.All())
            EXPECT_NE(m.kind, 'e') << m.text.toStdString();
    }
}

} // namespace
