// Statements that are page images only, converted through the command line.
// The image-only statement is made here from a text fixture: its pages drawn
// to grey images and wrapped into a PDF of images by MuPDF's command-line
// tool, so the test knows exactly which rows the images hold.

#include "clitest.h"

#include "cli/threadlimit.h"

#include <QImage>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The amounts column of a statement's expected.csv, as the Regular CSV
// target writes them.
QStringList ExpectedAmounts(const char* name)
{
    QFile f(QStringLiteral(LEDGERLIFT_TEST_DATA "/statements/") + QLatin1StringView(name)
        + QStringLiteral("/expected.csv"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList amounts;
    const std::vector<QStringList> rows = SplitCsv(QString::fromUtf8(f.readAll()));
    for (size_t i = 1; i < rows.size(); ++i)
        amounts << rows[i].value(1);
    return amounts;
}

class OcrCli : public TCliTest {
protected:
    // `statement` drawn at `dpi` into grey page images (`degrade`: as a
    // scanner leaves them, Degrade), wrapped into an image-only PDF; its
    // path, empty on failure.
    QString ImageOnlyPdf(const char* statement, int dpi, int turn = 0, bool degrade = false)
    {
        const QString mutool = QStandardPaths::findExecutable(QStringLiteral("mutool"));
        if (mutool.isEmpty())
            return {};
        QProcess draw;
        draw.start(mutool,
            { QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-R"), QString::number(turn),
                QStringLiteral("-r"), QString::number(dpi),
                QStringLiteral("-c"), QStringLiteral("gray"), QStringLiteral("-o"), Path(QStringLiteral("page%d.png")),
                StatementPdf(statement) });
        if (!draw.waitForFinished(kRunTimeoutMs) || draw.exitCode() != 0)
            return {};
        QStringList pages = QDir(FDir.path()).entryList({ QStringLiteral("page*.png") }, QDir::Files, QDir::Name);
        for (QString& p : pages)
            p = Path(p);
        if (degrade)
            for (const QString& p : pages)
                if (!Degrade(p, dpi))
                    return {};
        const QString out = Path(QStringLiteral("scanned.pdf"));
        QProcess convert;
        convert.start(mutool, QStringList { QStringLiteral("convert"), QStringLiteral("-o"), out } + pages);
        if (!convert.waitForFinished(kRunTimeoutMs) || convert.exitCode() != 0)
            return {};
        return out;
    }

    // The page image at `path` blurred by a pixel and given noise of about
    // 17 levels (the same on every run), as a scanner leaves a page: a
    // rule's border grey, a shaded band speckled as dark as a thin rule.
    static bool Degrade(const QString& path, int dpi)
    {
        QImage page(path);
        if (page.isNull())
            return false;
        page = page.convertToFormat(QImage::Format_Grayscale8);
        QImage out(page.size(), QImage::Format_Grayscale8);
        std::uint32_t seed = 12345;
        for (int y = 0; y < page.height(); ++y) {
            std::uint8_t* to = out.scanLine(y);
            for (int x = 0; x < page.width(); ++x) {
                int sum = 0;
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (page.valid(x + dx, y + dy)) {
                            sum += page.constScanLine(y + dy)[x + dx];
                            ++count;
                        }
                seed = seed * 1664525u + 1013904223u;
                const int noise = int((seed >> 24) % 61) - 30;
                to[x] = std::uint8_t(std::clamp(sum / count + noise, 0, 255));
            }
        }
        const int dotsPerMeter = int(dpi / 0.0254 + 0.5);
        out.setDotsPerMeterX(dotsPerMeter);
        out.setDotsPerMeterY(dotsPerMeter);
        return out.save(path, "PNG");
    }

    // `scanned` converted through each engine: the rows of `statement`
    // with their dates and amounts, and balances that reconcile.
    void ExpectReadThroughEitherEngine(const QString& scanned, const char* statement)
    {
        for (const char* engine : { "MuPDF", "Poppler" }) {
            SCOPED_TRACE(engine);
            const QString out = Path(QStringLiteral("out-%1.csv").arg(QLatin1StringView(engine)));
            const TRunResult r = Run({ QStringLiteral("--target"), QStringLiteral("0"), QStringLiteral("--engine"),
                QLatin1StringView(engine), scanned, out });
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            const TCsvFile csv = ReadCsv(out);
            EXPECT_EQ(csv.Column(QStringLiteral("Date")), ExpectedDates(statement));
            EXPECT_EQ(csv.Column(QStringLiteral("Amount")), ExpectedAmounts(statement));
            EXPECT_TRUE(r.err.contains(QStringLiteral("Balances check: OK"))) << r.err.toStdString();
        }
    }
};

TEST_F(OcrCli, AnImageOnlyStatementIsReadThroughEitherEngine)
{
    const QString scanned = ImageOnlyPdf("bank-two-pages", 200);
    ASSERT_FALSE(scanned.isEmpty()) << "mutool (mupdf-tools) draws the fixture";
    ExpectReadThroughEitherEngine(scanned, "bank-two-pages");
}

// A ruled grid with its titles on a grey band and every other row tinted,
// scanned with blur and noise: the rules' grey borders joined the rows
// above and below them, and the rule filter struck the titles on the
// speckled band through, so the debit and credit columns ran together.
TEST_F(OcrCli, AShadedRuledGridScannedWithNoiseKeepsItsColumns)
{
    const QString scanned = ImageOnlyPdf("shaded-ruled-grid", 300, 0, true);
    ASSERT_FALSE(scanned.isEmpty()) << "mutool (mupdf-tools) draws the fixture";
    ExpectReadThroughEitherEngine(scanned, "shaded-ruled-grid");
}

TEST_F(OcrCli, APageScannedOnItsSideIsTurnedBack)
{
    const QString scanned = ImageOnlyPdf("engine-choice", 200, 90);
    ASSERT_FALSE(scanned.isEmpty());
    const TRunResult r = Run({ QStringLiteral("--target"), QStringLiteral("0"), scanned, Path("out.csv") });
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(ReadCsv(Path("out.csv")).Column(QStringLiteral("Date")), ExpectedDates("engine-choice"));
}

// A table ruled on every side, each title and amount set against an
// upright rule: the rules are taken out before the page is read, so the
// credit column keeps its title and its rows their sign.
TEST_F(OcrCli, ARuledTableKeepsItsColumnsThroughEitherEngine)
{
    for (const int dpi : { 200, 300 }) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        const QString scanned = ImageOnlyPdf("ruled-grid", dpi);
        ASSERT_FALSE(scanned.isEmpty());
        ExpectReadThroughEitherEngine(scanned, "ruled-grid");
    }
}

TEST_F(OcrCli, RecognitionSwitchedOffLeavesTheScanWithoutText)
{
    const QString scanned = ImageOnlyPdf("engine-choice", 150);
    ASSERT_FALSE(scanned.isEmpty());
    const TRunResult r = Run({ QStringLiteral("--ocr"), QStringLiteral("never"), scanned, Path("out.csv") });
    EXPECT_EQ(r.exitCode, 5) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Please make sure it is not scanned PDF file"))) << r.err.toStdString();
}

TEST_F(OcrCli, TheStoredSettingDecidesWithoutTheOption)
{
    const QString scanned = ImageOnlyPdf("engine-choice", 150);
    ASSERT_FALSE(scanned.isEmpty());
    StoreSettings({ QStringLiteral("ocr=never") });
    EXPECT_EQ(Run({ scanned, Path("never.csv") }).exitCode, 5);
    // The option wins over the setting, for this run only.
    const TRunResult r = Run({ QStringLiteral("--ocr"), QStringLiteral("auto"), QStringLiteral("--target"),
        QStringLiteral("0"), scanned, Path("auto.csv") });
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(ReadCsv(Path("auto.csv")).Column(QStringLiteral("Date")), ExpectedDates("engine-choice"));
    EXPECT_TRUE(ReadBytes(SettingsFile()).contains("ocr=never"));
}

TEST_F(OcrCli, AMissingLanguageNamesItsPackage)
{
    const QString scanned = ImageOnlyPdf("engine-choice", 150);
    ASSERT_FALSE(scanned.isEmpty());
    const TRunResult r = Run({ QStringLiteral("--ocr-lang"), QStringLiteral("deu+qqq"), scanned, Path("out.csv") });
    EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("install the package tesseract-ocr-qqq"))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("tesseract-ocr-deu"))) << "deu is installed";
}

TEST_F(OcrCli, WrongValuesAreRefusedBeforeAnythingIsRead)
{
    struct TCase {
        const char* option;
        const char* value;
        const char* says;
    };
    const TCase cases[] = {
        { "--ocr", "sometimes", "--ocr takes" },
        { "--ocr-lang", "../../etc/passwd", "--ocr-lang takes" },
        { "--ocr-lang", "", "--ocr-lang takes" },
        { "--ocr-lang", "eng+", "--ocr-lang takes" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.value);
        const TRunResult r = Run({ QLatin1StringView(c.option), QLatin1StringView(c.value),
            StatementPdf("engine-choice"), Path("out.csv") });
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QLatin1StringView(c.says))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(Path("out.csv")));
    }
}

// The thread limit must be in the environment the process starts with: the
// restart runs `sh`, which writes the value it was started with.
TEST(ThreadLimit, AnUnsetLimitRestartsTheProgramWithOneThread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("limit")));
    const QByteArray script = "printf %s \"$OMP_THREAD_LIMIT\" > '" + file + "'";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        unsetenv(kOmpThreadLimit);
        char* const argv[] = { const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(script.constData()),
            nullptr };
        RestartWithThreadLimit("/bin/sh", argv);
        _exit(99); // not restarted
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(QString::fromLocal8Bit(file)), QByteArray("1"));
}

TEST(ThreadLimit, ALimitAlreadySetIsKeptAndNothingRestarts)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv(kOmpThreadLimit, "4", 1);
        char* const argv[] = { const_cast<char*>("false"), nullptr };
        const bool kept = RestartWithThreadLimit("/bin/false", argv);
        _exit(kept && std::getenv(kOmpThreadLimit) == std::string("4") ? 0 : 98);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
