// Pages laid out on worker threads: handed back in order, a reading's error
// at its own page, the caller's reader when no worker can open the file,
// never more than the allowed pages ahead; and, through both engines, the
// same pages and elements as a reading on one thread, also of a damaged
// file.

#include "common/hostilepdf.h"
#include "common/testcontext.h"
#include "extractor_fixture.h"

#include "pdfparser/engines/pdfengineerror.h"
#include "pdfparser/extraction/pageprefetch.h"
#include "pdfparser/extraction/pdfextractor.h"
#include "pdfparser/extraction/pdflibraries.h"
#include "pdfparser/ocr/readingcache.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

using TNumbers = TPagePrefetch<int>;

TEST(PagePrefetch, HandsThePagesBackInOrderAndNeverReadsTooFarAhead)
{
    constexpr int kPages = 60;
    constexpr int kAhead = 5;
    std::atomic<int> taken { 0 };
    std::atomic<bool> tooFar { false };
    std::atomic<int> opened { 0 };
    {
        TNumbers prefetch(
            kPages, 3, kAhead,
            [&] {
                ++opened;
                return TNumbers::TReader([&](int n) {
                    if (n > taken.load() + kAhead)
                        tooFar = true;
                    return n * 10;
                });
            },
            [](int) -> int { throw std::logic_error("the workers read every page"); });
        for (int n = 1; n <= kPages; ++n) {
            // Asking for page n allows reading up to n + kAhead.
            taken = n;
            EXPECT_EQ(prefetch.Take(n), n * 10);
        }
        EXPECT_FALSE(tooFar.load());
    }
    EXPECT_EQ(opened.load(), 3) << "each worker opens a document of its own (all have ended here)";
}

TEST(PagePrefetch, AReadingsErrorComesOutAtItsOwnPage)
{
    TNumbers prefetch(
        8, 2, 4,
        [] {
            return TNumbers::TReader([](int n) {
                if (n == 5)
                    throw EPdfError(QStringLiteral("Cannot open page 5"));
                return n;
            });
        },
        [](int n) { return n; });
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(prefetch.Take(n), n);
    EXPECT_THROW(prefetch.Take(5), EPdfError);
}

TEST(PagePrefetch, WithoutAWorkerThatOpensTheFileTheCallerReadsEveryPage)
{
    const std::thread::id caller = std::this_thread::get_id();
    int localReads = 0;
    TNumbers prefetch(
        6, 2, 4, []() -> TNumbers::TReader { throw EPdfError(QStringLiteral("locked")); },
        [&](int n) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            ++localReads;
            return -n;
        });
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(prefetch.Take(n), -n);
    EXPECT_EQ(localReads, 6);
}

TEST(PagePrefetch, StoppingEarlyWaitsForTheWorkers)
{
    std::atomic<int> reads { 0 };
    {
        TNumbers prefetch(
            1000, 4, 8, [&] { return TNumbers::TReader([&](int n) { ++reads; return n; }); },
            [](int n) { return n; });
        EXPECT_EQ(prefetch.Take(1), 1);
    }
    EXPECT_LE(reads.load(), 1 + 8) << "nothing is read beyond what was allowed ahead";
}

// One element as the parser sees it.
QString Described(const TTextElement& e)
{
    return QStringLiteral("%1 t%2 l%3 h%4 w%5 %6 line %7")
        .arg(e.Value())
        .arg(e.Top)
        .arg(e.Left)
        .arg(e.Height)
        .arg(e.Width)
        .arg(e.ElementTypeAsString())
        .arg(e.LineNumber);
}

class PageThreadsTest : public ExtractorTestWithParam<int> {
protected:
    // Every page of `path` read with `threads`, described element by
    // element; an engine error as its message.
    QStringList Read(const QString& path, int threads, const TOcrOptions& ocr = {})
    {
        std::unique_ptr<TPDFExtractor> extractor = CreatePDFExtractor(static_cast<std::uint8_t>(GetParam()));
        extractor->SetPageThreads(threads);
        extractor->SetOcrOptions(ocr);
        TRecognitionContext ctx = Ctx();
        TPageList pages;
        QStringList out;
        try {
            extractor->Process(ctx, path, pages);
        } catch (const EPdfError& e) {
            out << QStringLiteral("error: ") + e.Message();
        }
        for (const auto& page : pages) {
            out << QStringLiteral("page %1 %2x%3").arg(page->Number).arg(page->Width).arg(page->Height);
            for (const auto& e : page->Texts)
                out << Described(*e);
        }
        return out;
    }
};

TEST_P(PageThreadsTest, PagesReadOnSeveralThreadsAreThoseReadOnOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray statement = HostilePdf::Statement(12);
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        { "twelve-pages.pdf", statement },
        { "cut-short.pdf", HostilePdf::Truncated(statement, 0.6) },
        { "broken-index.pdf", HostilePdf::BrokenCrossReference(statement) },
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QString path = dir.filePath(QString::fromLatin1(f.name));
        ASSERT_TRUE(HostilePdf::WriteFile(path, f.bytes));
        const QStringList alone = Read(path, 1);
        ASSERT_FALSE(alone.isEmpty());
        for (const int threads : { 2, 5, kPageThreadsForScans })
            EXPECT_EQ(Read(path, threads), alone) << threads << " threads";
    }
}

// `pdf` drawn by mutool into grey page images at `dpi`, wrapped into an
// image-only PDF in `folder`; empty when mutool is missing or fails.
QString ImageOnlyCopy(const QString& pdf, const QString& folder, int dpi)
{
    const QString mutool = QStandardPaths::findExecutable(QStringLiteral("mutool"));
    if (mutool.isEmpty())
        return {};
    const QString pattern = QDir(folder).filePath(QStringLiteral("page%d.png"));
    if (QProcess::execute(mutool, { QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-r"),
            QString::number(dpi), QStringLiteral("-c"), QStringLiteral("gray"), QStringLiteral("-o"), pattern, pdf }) != 0)
        return {};
    QStringList pages = QDir(folder).entryList({ QStringLiteral("page*.png") }, QDir::Files, QDir::Name);
    for (QString& p : pages)
        p = QDir(folder).filePath(p);
    const QString out = QDir(folder).filePath(QStringLiteral("scanned.pdf"));
    if (QProcess::execute(mutool, QStringList { QStringLiteral("convert"), QStringLiteral("-o"), out } + pages) != 0)
        return {};
    return out;
}

// A statement of four pages as an image-only PDF in `dir`; empty when it
// cannot be made.
QString ScannedStatement(const QTemporaryDir& dir)
{
    const QString text = dir.filePath(QStringLiteral("text.pdf"));
    if (!dir.isValid() || !HostilePdf::WriteFile(text, HostilePdf::Statement(4)))
        return {};
    return ImageOnlyCopy(text, dir.path(), 150);
}

TEST_P(PageThreadsTest, PagesReadFromTheirImagesOnSeveralThreadsAreThoseReadOnOne)
{
    // The workers read a scan's pages from their images too; the pieces
    // must be those the parsing thread makes on its own.
    QTemporaryDir dir;
    const QString scanned = ScannedStatement(dir);
    if (scanned.isEmpty())
        GTEST_SKIP() << "mutool (mupdf-tools) is needed to draw the statement";
    ForgetReadings();
    const QStringList alone = Read(scanned, 1);
    ASSERT_GT(alone.size(), 4 * 20) << "the pages were read from their images";
    ForgetReadings();
    EXPECT_EQ(Read(scanned, 3), alone);
    ForgetReadings();
    EXPECT_EQ(Read(scanned, kPageThreadsForScans), alone);
    ForgetReadings();
}

TEST_P(PageThreadsTest, ACancelStopsThePagesBeingReadFromTheirImagesAndKeepsNoneOfThem)
{
    // Cancelled from the start: the workers, which set out on the first
    // pages before the parsing thread asks, must give up their readings
    // instead of finishing them (about 2 s a page) for a parse that is over.
    QTemporaryDir dir;
    const QString scanned = ScannedStatement(dir);
    if (scanned.isEmpty())
        GTEST_SKIP() << "mutool (mupdf-tools) is needed to draw the statement";
    for (const int threads : { 1, 3 }) {
        SCOPED_TRACE(threads);
        ForgetReadings();
        std::atomic<int> asked { 0 };
        TOcrOptions ocr;
        ocr.Cancelled = [&asked] {
            ++asked;
            return true;
        };
        const QStringList pages = Read(scanned, threads, ocr);
        EXPECT_GT(asked.load(), 0);
        EXPECT_EQ(pages.size(), 4) << "four pages, each without a piece:\n" << pages.join(u'\n').toStdString();
        for (int number = 1; number <= 4; ++number)
            EXPECT_FALSE(KeptReading(scanned, ocr.Languages, number)) << "page " << number << " was read to the end";
    }
    ForgetReadings();
}

// The threads a batch's statement gets: its own thread for a text layer,
// every core for a scan; any other request stands as it is.
TEST(PageThreadsForScans, OnlyAScanOrAnAlwaysRecognisedFileGetsEveryCore)
{
    struct TProbe : TPDFExtractor {
        int For(int requested, TOcrMode mode, const TPageInk& first)
        {
            SetPageThreads(requested);
            TOcrOptions o;
            o.Mode = mode;
            SetOcrOptions(o);
            return PageThreadsFor([&first] { return first; });
        }
    };
    TPageInk text;
    text.VisibleGlyphs = 900;
    TPageInk scan;
    scan.Images = 1;
    scan.ImageCover = 0.95;
    const struct {
        int requested;
        TOcrMode mode;
        const TPageInk& first;
        int threads;
    } cases[] = {
        { kPageThreadsForScans, TOcrMode::Auto, text, 1 },
        { kPageThreadsForScans, TOcrMode::Auto, scan, 0 },
        { kPageThreadsForScans, TOcrMode::Never, scan, 1 },
        { kPageThreadsForScans, TOcrMode::Always, text, 0 },
        { 1, TOcrMode::Auto, scan, 1 },
        { 3, TOcrMode::Auto, text, 3 },
        { 0, TOcrMode::Never, text, 0 },
    };
    for (const auto& c : cases) {
        TProbe probe;
        EXPECT_EQ(probe.For(c.requested, c.mode, c.first), c.threads)
            << c.requested << " threads asked, mode " << OcrModeName(c.mode).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PageThreadsTest, ::testing::Values(int(kMuPDFLibrary), int(kPopplerLibrary)),
    [](const ::testing::TestParamInfo<int>& info) { return info.param == kPopplerLibrary ? "Poppler" : "MuPDF"; });

} // namespace
