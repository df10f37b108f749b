// Every fixture statement, and every statement of the shared corpus where
// it is there, converted into each statement format and read back by the
// programs that read these formats: libofx's ofxdump and ofxparse (OFX,
// QFX), Finance::QIF (QIF), AqBanking's CAMT importer (CAMT.053), hledger
// and bean-check (journals, balance assertions included). Those readers let
// an unknown TRNTYPE, a repeated FITID or an over-long NAME through, so the
// test checks them itself. A reader that is not installed skips its check
// with the reason (scripts/setup-deps.sh installs them all).

#include "workflowtest.h"

#include "output/exportaccount.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <optional>

namespace {

const QString kReaders = QStringLiteral(LEDGERLIFT_SOURCE_DIR "/tests/app/readers/");
const QString kCorpus = QStringLiteral(LEDGERLIFT_SOURCE_DIR "/../shared/corpus");

struct TValidateCase {
    std::string name; // for the test's name: letters, digits and "_"
    QString pdf;
    QString inputDates; // "M/D/Y", ...
    int year = 0;
    bool corpus = false;
    // The closing balance the corpus lists (signed as the rows), if any.
    std::optional<double> closing;
};

void PrintTo(const TValidateCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string TestName(const QString& s)
{
    std::string out;
    for (const QChar c : s)
        out += c.isLetterOrNumber() && c.unicode() < 128 ? char(c.unicode()) : '_';
    return out;
}

// The fixtures printed day first (the parser's fixture table says so too).
const QSet<QString>& DayFirstFixtures()
{
    static const QSet<QString> names = { QStringLiteral("european"), QStringLiteral("russian-titles"),
        QStringLiteral("currency-label-card-word"), QStringLiteral("soll-haben"),
        QStringLiteral("whole-number-amounts"), QStringLiteral("titles-indian"), QStringLiteral("titles-german"),
        QStringLiteral("titles-french"), QStringLiteral("titles-spanish"), QStringLiteral("titles-italian"),
        QStringLiteral("titles-dutch"), QStringLiteral("date-title-two-words"),
        QStringLiteral("dated-balances-two-accounts"), QStringLiteral("brought-forward-pages") };
    return names;
}

std::vector<TValidateCase> Cases()
{
    std::vector<TValidateCase> cases;
    const QDir fixtures(QStringLiteral(LEDGERLIFT_TEST_DATA "/statements"));
    for (const QString& name : fixtures.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString pdf = fixtures.filePath(name + QStringLiteral("/statement.pdf"));
        if (QFile::exists(pdf))
            cases.push_back({ "fixture_" + TestName(name), pdf,
                DayFirstFixtures().contains(name) ? QStringLiteral("D/M/Y") : QStringLiteral("M/D/Y"), 2024, false, std::nullopt });
    }
    QFile manifest(kCorpus + QStringLiteral("/manifest.tsv"));
    if (manifest.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(manifest.readAll()).split(u'\n', Qt::SkipEmptyParts);
        for (int i = 1; i < lines.size(); ++i) {
            const QStringList f = lines[i].split(u'\t');
            if (f.size() < 3)
                continue;
            bool hasClosing = false;
            const double closing = f.value(4).toDouble(&hasClosing);
            cases.push_back({ "corpus_" + TestName(f[0]), kCorpus + u'/' + f[0] + QStringLiteral(".pdf"), f[1],
                f[2].toInt(), true, hasClosing ? std::optional<double>(closing) : std::nullopt });
        }
    }
    return cases;
}

struct TRun {
    int exitCode = -1;
    QString out;
};

TRun RunTool(const QString& program, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    TRun r;
    if (!p.waitForStarted() || !p.waitForFinished(120000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAll());
    return r;
}

QString Tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

QString ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

class StatementFormatsValidateTest : public WorkflowTest, public ::testing::WithParamInterface<TValidateCase> {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        const TValidateCase& c = GetParam();
        workflow->SetExportMemoryPath(FDir.filePath(QStringLiteral("memory.sqlite")));
        workflow->SetInputDateFormat(c.inputDates);
        workflow->SetYear(c.year);
        ASSERT_TRUE(workflow->AppendFiles({ c.pdf }));
        for (const TTransactionRow& r : workflow->Rows())
            FRows.push_back(r.transaction);
        if (FRows.empty())
            GTEST_SKIP() << "no transactions read from " << c.pdf.toStdString();
        FReconciles = !workflow->BalanceChecks().isEmpty()
            && workflow->BalanceChecks().front().contains(QStringLiteral("Balances check: OK"));
    }

    // Writes the loaded rows in `target`; answers the file.
    QString Write(TCSVTarget target, const char* name)
    {
        workflow->SetCSVTarget(target);
        const QString out = FDir.filePath(QString::fromLatin1(name));
        EXPECT_EQ(workflow->ConvertToFile(out), TConvertOutcome::Written);
        return out;
    }

    // Every row's amount in cents and ISO date, in row order.
    std::vector<std::pair<QString, long long>> Expected() const
    {
        std::vector<std::pair<QString, long long>> list;
        for (const TParsedTransaction* t : FRows)
            list.emplace_back(TDateHelper::ToQDate(t->Date()).toString(Qt::ISODate), std::llround(t->Amount() * 100));
        return list;
    }

    void CheckOfx(TCSVTarget target, const char* name);

    QTemporaryDir FDir;
    std::vector<const TParsedTransaction*> FRows;
    bool FReconciles = false;
};

void StatementFormatsValidateTest::CheckOfx(TCSVTarget target, const char* name)
{
    const QString file = Write(target, name);
    const QString text = ReadFile(file);

    // What the readers let through.
    static const QSet<QString> types = { QStringLiteral("CREDIT"), QStringLiteral("DEBIT"), QStringLiteral("CHECK"),
        QStringLiteral("FEE"), QStringLiteral("INT"), QStringLiteral("ATM"), QStringLiteral("XFER"),
        QStringLiteral("DEP"), QStringLiteral("POS") };
    QSet<QString> fitids;
    int count = 0;
    for (const QString& line : QString(text).remove(u'\r').split(u'\n')) {
        if (line.startsWith(QStringLiteral("<TRNTYPE>"))) {
            EXPECT_TRUE(types.contains(line.mid(9))) << line.toStdString();
        }
        if (line.startsWith(QStringLiteral("<FITID>"))) {
            ++count;
            EXPECT_FALSE(fitids.contains(line.mid(7))) << "repeated " << line.toStdString();
            fitids.insert(line.mid(7));
        }
        if (line.startsWith(QStringLiteral("<NAME>"))) {
            QString name = line.mid(6);
            name.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
            name.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            EXPECT_LE(name.size(), 32) << line.toStdString();
        }
    }
    EXPECT_EQ(count, int(FRows.size()));

    const QString ofxdump = Tool("ofxdump");
    if (ofxdump.isEmpty()) {
        ADD_FAILURE() << "ofxdump (Debian package ofx) is not installed";
    } else {
        const TRun r = RunTool(ofxdump, { file });
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains(QStringLiteral("LibOFX ERROR"))) << r.out.toStdString();
    }

    const TRun parsed = RunTool(QStringLiteral("/usr/bin/python3"), { kReaders + QStringLiteral("read_ofx.py"), file });
    if (parsed.exitCode == 2 || parsed.exitCode == -1)
        GTEST_SKIP() << "python3-ofxparse is not installed";
    ASSERT_EQ(parsed.exitCode, 0) << parsed.out.toStdString();
    std::vector<std::pair<QString, long long>> read;
    QSet<QString> accounts;
    std::vector<double> balances;
    for (const QString& line : parsed.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'\t');
        if (f[0] == QStringLiteral("account")) {
            accounts.insert(f.value(1));
            balances.push_back(f.value(5).toDouble());
        }
        else if (f[0] == QStringLiteral("transaction"))
            read.emplace_back(f.value(2), std::llround(f.value(3).toDouble() * 100));
    }
    // The accounts are the ones the statement's rows are written under.
    QSet<QString> expectedAccounts;
    for (const TExportStatement& s : workflow->ExportBatch(workflow->PrepareTransactionList()))
        expectedAccounts.insert(ExportAccountOf(s, TExportOptions()).Number);
    for (const QString& a : accounts)
        EXPECT_TRUE(expectedAccounts.contains(a) || expectedAccounts.contains(a.section(u'-', 0, -2)))
            << a.toStdString();
    // A corpus statement of one account that reconciles ends on the closing
    // balance it prints.
    const TValidateCase& c = GetParam();
    if (c.closing && FReconciles && balances.size() == 1) {
        EXPECT_NEAR(balances.front(), *c.closing, 0.005);
    }
    // ofxparse lists each account's rows in date order; compare as sets.
    std::vector<std::pair<QString, long long>> expected = Expected();
    std::sort(expected.begin(), expected.end());
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, expected);
}

TEST_P(StatementFormatsValidateTest, OfxIsReadByLibofxAndOfxparse)
{
    CheckOfx(CSVTarget::OFX, "out.ofx");
}

TEST_P(StatementFormatsValidateTest, QfxIsReadByLibofxAndOfxparse)
{
    CheckOfx(CSVTarget::QFX, "out.qfx");
}

TEST_P(StatementFormatsValidateTest, QifIsReadByFinanceQif)
{
    workflow->SetOutputDateFormat(QStringLiteral("MM/DD/YYYY"));
    const QString file = Write(CSVTarget::QIF, "out.qif");
    const TRun r = RunTool(QStringLiteral("/usr/bin/perl"), { kReaders + QStringLiteral("read_qif.pl"), file });
    if (r.exitCode == 2 || r.exitCode == -1)
        GTEST_SKIP() << "Finance::QIF (libfinance-qif-perl) is not installed";
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    std::vector<std::pair<QString, long long>> read;
    for (const QString& line : r.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'\t');
        if (f[0] != QStringLiteral("transaction"))
            continue;
        const QDate d = QDate::fromString(f.value(1), QStringLiteral("MM/dd/yyyy"));
        EXPECT_TRUE(d.isValid()) << line.toStdString();
        read.emplace_back(d.toString(Qt::ISODate), std::llround(f.value(2).toDouble() * 100));
    }
    std::vector<std::pair<QString, long long>> expected = Expected();
    std::sort(expected.begin(), expected.end());
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, expected);
}

TEST_P(StatementFormatsValidateTest, CamtIsImportedByAqBanking)
{
    const QString aqbanking = Tool("aqbanking-cli");
    if (aqbanking.isEmpty())
        GTEST_SKIP() << "aqbanking-cli (Debian package aqbanking-tools) is not installed";
    const QString file = Write(CSVTarget::CAMT053, "out.xml");
    // AqBanking looks for old settings in the account's home folder (from
    // the password database, whatever HOME says) even with its own folder
    // given, and leaves empty folders there: they are removed again when
    // this run made them. Runs in parallel processes take turns, so that one
    // does not take another's folders for the user's.
    QLockFile turn(QDir::temp().filePath(QStringLiteral("ledgerlift-test-aqbanking.lock")));
    ASSERT_TRUE(turn.lock());
    const QString home = QDir::home().filePath(QStringLiteral(".aqbanking"));
    const bool hadHome = QFileInfo::exists(home);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), FDir.path());
    const TRun r = RunTool(aqbanking,
        { QStringLiteral("-D"), FDir.filePath(QStringLiteral("aqbanking")), QStringLiteral("import"),
            QStringLiteral("--importer=xml"), QStringLiteral("--profile=camt_053_001_04"), QStringLiteral("-f"), file },
        env);
    if (!hadHome) {
        for (const char* sub : { "settings6", "settings" })
            QDir(home).rmdir(QString::fromLatin1(sub));
        QDir().rmdir(home);
    }
    turn.unlock();
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
    std::vector<long long> read;
    const QRegularExpression value(QStringLiteral("transaction \\{[^}]*?char value=\"(-?\\d+)%2F(\\d+)%3A"));
    for (auto it = value.globalMatch(r.out); it.hasNext();) {
        const auto m = it.next();
        read.push_back(std::llround(m.captured(1).toDouble() * 100 / m.captured(2).toDouble()));
    }
    std::vector<long long> expected;
    for (const auto& e : Expected())
        expected.push_back(e.second);
    std::sort(expected.begin(), expected.end());
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, expected);
}

TEST_P(StatementFormatsValidateTest, HledgerJournalPassesHledgerCheck)
{
    const QString hledger = Tool("hledger");
    if (hledger.isEmpty())
        GTEST_SKIP() << "hledger is not installed";
    const QString file = Write(CSVTarget::HledgerJournal, "out.journal");
    const TRun r = RunTool(hledger, { QStringLiteral("-f"), file, QStringLiteral("check") });
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    const TRun print = RunTool(hledger, { QStringLiteral("-f"), file, QStringLiteral("print"), QStringLiteral("tag:fitid") });
    EXPECT_EQ(print.out.count(QStringLiteral("; fitid:")), int(FRows.size()));
    // A statement that reconciles has its balances asserted, not only
    // written.
    if (FReconciles) {
        EXPECT_GT(ReadFile(file).count(QStringLiteral(" = ")), 0);
    }
}

TEST_P(StatementFormatsValidateTest, BeancountJournalPassesBeanCheck)
{
    const QString beanCheck = Tool("bean-check");
    if (beanCheck.isEmpty())
        GTEST_SKIP() << "bean-check (Debian package beancount) is not installed";
    const QString file = Write(CSVTarget::Beancount, "out.beancount");
    const TRun r = RunTool(beanCheck, { file });
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.trimmed().isEmpty()) << r.out.toStdString();
    const QString text = ReadFile(file);
    EXPECT_EQ(text.count(QStringLiteral("  fitid: ")), int(FRows.size()));
    if (FReconciles) {
        EXPECT_GT(text.count(QStringLiteral(" balance ")), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Statements, StatementFormatsValidateTest, ::testing::ValuesIn(Cases()),
    [](const ::testing::TestParamInfo<TValidateCase>& info) { return info.param.name; });

} // namespace
