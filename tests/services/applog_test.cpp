#include "services/log/applog.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A log piece that counts how often it is turned into text, to show that a
// detached log formats nothing.
struct TCountingPiece {
    int* conversions;
    operator QString() const
    {
        ++*conversions;
        return QStringLiteral("piece");
    }
};

class AppLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FPrevious = SetLogSink(nullptr);
        FHadEnv = qEnvironmentVariableIsSet(LogEnvironmentVariable);
        FEnv = qgetenv(LogEnvironmentVariable);
    }
    void TearDown() override
    {
        SetLogSink(FPrevious);
        if (FHadEnv)
            qputenv(LogEnvironmentVariable, FEnv);
        else
            qunsetenv(LogEnvironmentVariable);
    }

    std::shared_ptr<TStringListLogSink> Attach()
    {
        auto sink = std::make_shared<TStringListLogSink>();
        SetLogSink(sink);
        return sink;
    }

    static QStringList ReadLines(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

private:
    std::shared_ptr<TLogSink> FPrevious;
    bool FHadEnv = false;
    QByteArray FEnv;
};

TEST_F(AppLogTest, DetachedLogFormatsNothing)
{
    int conversions = 0;
    EXPECT_FALSE(LogEnabled());
    LogText("final page:", 3, TCountingPiece { &conversions });
    LogNumber(2019);
    EXPECT_EQ(conversions, 0);
}

TEST_F(AppLogTest, AttachedLogFormatsEachPieceOnce)
{
    int conversions = 0;
    auto sink = Attach();
    EXPECT_TRUE(LogEnabled());
    LogText("a ", TCountingPiece { &conversions });
    EXPECT_EQ(conversions, 1);
    ASSERT_EQ(sink->Lines().size(), 1);
    EXPECT_TRUE(sink->Lines().first().endsWith(QStringLiteral(":a piece")))
        << qPrintable(sink->Lines().first());
}

TEST_F(AppLogTest, NumberLineHasNoTime)
{
    auto sink = Attach();
    LogNumber(2019);
    LogNumber(-7);
    LogNumber(0);
    EXPECT_EQ(sink->Lines(), QStringList({ "2019", "-7", "0" }));
}

TEST_F(AppLogTest, TextLineStartsWithLongLocalTime)
{
    auto sink = Attach();
    const QTime before = QTime::currentTime();
    LogText("header collected");
    const QTime after = QTime::currentTime();
    ASSERT_EQ(sink->Lines().size(), 1);
    const QString line = sink->Lines().first();
    // The clock may tick between the reads; one of the seconds in between
    // must give exactly the line.
    bool found = false;
    const QTime first(before.hour(), before.minute(), before.second());
    for (QTime t = first; !found && t <= after && t.isValid(); t = t.addSecs(1)) {
        found = line == QLocale().toString(t, QLocale::LongFormat) + QStringLiteral(":header collected");
        if (t.addSecs(1) < t)
            break; // midnight
    }
    EXPECT_TRUE(found) << qPrintable(line);
}

TEST_F(AppLogTest, PiecesAreJoinedInOrder)
{
    struct Row {
        const char* what;
        std::function<void()> log;
        QString suffix;
    };
    const QString value = QStringLiteral("Coffee");
    const std::vector<Row> rows = {
        { "extractor line", [&] { LogText("extract: p. ", 3, ":", value, ";(t:", 120, ";h:", -8, ")"); },
            QStringLiteral(":extract: p. 3:Coffee;(t:120;h:-8)") },
        { "single text", [&] { LogText(QStringLiteral("post parse")); }, QStringLiteral(":post parse") },
        { "character and flag", [&] { LogText('x', QChar(u'y'), true); }, QStringLiteral(":xytrue") },
        { "non-ASCII literal", [&] { LogText("\u20AC ", 2.5); }, QStringLiteral(":\u20AC 2.5") },
    };
    for (const Row& row : rows) {
        auto sink = Attach();
        row.log();
        ASSERT_EQ(sink->Lines().size(), 1) << row.what;
        EXPECT_TRUE(sink->Lines().first().endsWith(row.suffix))
            << row.what << ": " << qPrintable(sink->Lines().first());
    }
}

TEST_F(AppLogTest, SetLogSinkReturnsThePreviousSink)
{
    auto first = Attach();
    auto second = std::make_shared<TStringListLogSink>();
    EXPECT_EQ(SetLogSink(second), first);
    LogNumber(1);
    EXPECT_TRUE(first->Lines().isEmpty());
    EXPECT_EQ(second->Lines(), QStringList({ "1" }));
    EXPECT_EQ(SetLogSink(nullptr), second);
    EXPECT_FALSE(LogEnabled());
    LogNumber(2);
    EXPECT_EQ(second->Lines(), QStringList({ "1" }));
}

TEST_F(AppLogTest, FileSinkAppendsToExistingFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ledgerlift.log"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier run\n");
    }
    auto sink = std::make_shared<TFileLogSink>(path);
    ASSERT_TRUE(sink->IsOpen());
    SetLogSink(sink);
    LogNumber(2019);
    LogText("header collected");
    // Flushed per line: readable while the sink is still attached.
    const QStringList lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("earlier run"));
    EXPECT_EQ(lines[1], QStringLiteral("2019"));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(":header collected")));
}

TEST_F(AppLogTest, FileSinkThatCannotOpenDropsLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TFileLogSink sink(dir.filePath(QStringLiteral("missing/folder/ledgerlift.log")));
    EXPECT_FALSE(sink.IsOpen());
    sink.Append(QStringLiteral("dropped"));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("missing"))).exists());
}

TEST_F(AppLogTest, EnvironmentSwitchesTheFileSinkOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("diag.log"));

    qunsetenv(LogEnvironmentVariable);
    EXPECT_EQ(LogSinkFromEnvironment(), nullptr) << "unset";
    qputenv(LogEnvironmentVariable, QByteArray());
    EXPECT_EQ(LogSinkFromEnvironment(), nullptr) << "empty";
    qputenv(LogEnvironmentVariable, dir.filePath(QStringLiteral("no/such/dir/x.log")).toLocal8Bit());
    EXPECT_EQ(LogSinkFromEnvironment(), nullptr) << "unopenable";

    qputenv(LogEnvironmentVariable, path.toLocal8Bit());
    auto sink = LogSinkFromEnvironment();
    ASSERT_NE(sink, nullptr);
    SetLogSink(sink);
    LogNumber(42);
    EXPECT_EQ(ReadLines(path), QStringList({ "42" }));
}

} // namespace
