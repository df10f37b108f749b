// Pages read from their image are kept per file and read once, even when
// several threads want the same page at the same time.

#include "pdfparser/ocr/readingcache.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Checks that ReadingOnce calls its reader once for a page, shares the result between threads and
// keeps it for later askers. Readings are told apart by file, language and page, and a file that
// changes on disk loses its old ones. KeepReading and KeptReading store and look up directly,
// without a reader. The tests work on real files in a temporary directory, and the kept readings
// are shared state that the fixture clears around each test.
TPageReading ReadingOf(const QString& word)
{
    TPageReading r;
    TOcrWord w;
    w.Text = word;
    r.Words.push_back(w);
    r.Dpi = 300;
    return r;
}

QString WrittenFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = QDir(dir.path()).filePath(QString::fromLatin1(name));
    QFile f(path);
    // A failed or short write gives an empty path, which SetUp turns into a failed test.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

class ReadingCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept readings outlive a single test, so they are dropped before and after; otherwise one
        // test could find another's pages.
        ForgetReadings();
        ASSERT_TRUE(dir.isValid());
        file = WrittenFile(dir, "scan.pdf", "scan");
        ASSERT_FALSE(file.isEmpty());
    }
    void TearDown() override { ForgetReadings(); }
    QTemporaryDir dir;
    QString file;
};

TEST_F(ReadingCache, ThreadsAskingForOnePageAtOnceHaveItReadOnce)
{
    std::atomic<int> reads { 0 };
    std::atomic<bool> release { false };
    const auto slowRead = [&]() -> std::optional<TPageReading> {
        ++reads;
        // Holds the first reading open so that the other threads ask while it is still under way.
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ReadingOf(QStringLiteral("page"));
    };
    std::vector<std::optional<TPageReading>> got(6);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing it. Each thread writes only
    // its own slot of a vector that is already full size, so the results need no lock.
    for (size_t i = 0; i < got.size(); ++i)
        threads.emplace_back([&, i] { got[i] = ReadingOnce(file, QStringLiteral("eng"), 1, slowRead); });
    // Every thread has asked, or is about to, while the first still reads.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Must come before the joins: the reader loops until it is set, and join would wait forever.
    release = true;
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(reads.load(), 1);
    for (const auto& r : got) {
        ASSERT_TRUE(r);
        ASSERT_EQ(r->Words.size(), 1u);
        EXPECT_EQ(r->Words[0].Text, QStringLiteral("page"));
    }
    EXPECT_TRUE(KeptReading(file, QStringLiteral("eng"), 1));
}

TEST_F(ReadingCache, AFailedOrCancelledReadingIsNotKeptAndTheNextAskerReadsAgain)
{
    EXPECT_THROW(ReadingOnce(file, QStringLiteral("eng"), 2,
                     []() -> std::optional<TPageReading> { throw std::runtime_error("no pixels"); }),
        std::runtime_error);
    // An empty result stands for a cancelled reading. It comes back to the caller as empty, and
    // the exception before it must not block this second try.
    EXPECT_FALSE(ReadingOnce(file, QStringLiteral("eng"), 2, [] { return std::optional<TPageReading>(); }));
    EXPECT_FALSE(KeptReading(file, QStringLiteral("eng"), 2));
    int reads = 0;
    const auto read = [&reads] {
        ++reads;
        return std::optional<TPageReading>(ReadingOf(QStringLiteral("again")));
    };
    ASSERT_TRUE(ReadingOnce(file, QStringLiteral("eng"), 2, read));
    // Served from the reading kept by the call above, so the counter stays at 1.
    ASSERT_TRUE(ReadingOnce(file, QStringLiteral("eng"), 2, read));
    EXPECT_EQ(reads, 1);
}

TEST_F(ReadingCache, SeveralFilesAreKeptApartAndByLanguage)
{
    const QString other = WrittenFile(dir, "other.pdf", "other scan");
    KeepReading(file, QStringLiteral("eng"), 1, ReadingOf(QStringLiteral("first")));
    KeepReading(other, QStringLiteral("eng"), 1, ReadingOf(QStringLiteral("second")));
    const auto first = KeptReading(file, QStringLiteral("eng"), 1);
    const auto second = KeptReading(other, QStringLiteral("eng"), 1);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->Words[0].Text, QStringLiteral("first"));
    EXPECT_EQ(second->Words[0].Text, QStringLiteral("second"));
    // Same file and page, but another language string: no match.
    EXPECT_FALSE(KeptReading(file, QStringLiteral("deu+eng"), 1));
    EXPECT_FALSE(KeptReading(file, QStringLiteral("eng"), 2));
}

TEST_F(ReadingCache, AFileChangedOnDiskIsReadAnew)
{
    KeepReading(file, QStringLiteral("eng"), 1, ReadingOf(QStringLiteral("old")));
    ASSERT_TRUE(KeptReading(file, QStringLiteral("eng"), 1));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(" and more");
    // Closing flushes the added bytes, so the file on disk has grown from 4 to 13 bytes before the
    // lookup.
    f.close();
    EXPECT_FALSE(KeptReading(file, QStringLiteral("eng"), 1));
}

} // namespace
