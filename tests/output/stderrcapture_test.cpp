// The XLSX library's own error lines stay off standard error: they go to the
// log, and the caller reports the failure in its own words.

#include "output/stderrcapture.h"
#include "output/workbookwriter.h"
#include "services/log/applog.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {

TEST(StandardErrorCapture, KeepsWhatIsPrintedAndThenRestoresTheStream)
{
    TStandardErrorCapture outer;
    {
        TStandardErrorCapture inner;
        std::fprintf(stderr, "[ERROR] buffered line\n");
        ASSERT_EQ(::write(STDERR_FILENO, "raw line\n", 9), 9);
        EXPECT_EQ(inner.Take(), QByteArray("[ERROR] buffered line\nraw line\n"));
        EXPECT_TRUE(inner.Take().isEmpty()) << "a second take answers nothing";
        std::fprintf(stderr, "after\n");
    }
    EXPECT_EQ(outer.Take(), QByteArray("after\n")) << "the stream went back to where it was";
}

TEST(StandardErrorCapture, AFailedWorkbookPrintsNothingAndLogsTheLibrarysWords)
{
    auto sink = std::make_shared<TStringListLogSink>();
    const auto previous = SetLogSink(sink);
    QTemporaryDir dir;
    TStandardErrorCapture watch;
    // The folder is gone by the time the workbook is written.
    auto writer = NewXlsxWriter(dir.filePath(QStringLiteral("gone/out.xlsx")), QStringLiteral("Sheet1"));
    ASSERT_TRUE(writer);
    EXPECT_TRUE(writer->WriteText(0, 0, QStringLiteral("Date")));
    EXPECT_FALSE(writer->Finish());
    const QByteArray printed = watch.Take();
    SetLogSink(previous);

    EXPECT_TRUE(printed.isEmpty()) << printed.toStdString();
    const QString log = sink->Lines().join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("xlsx: [ERROR]"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("the workbook was not written"))) << log.toStdString();
}

} // namespace
