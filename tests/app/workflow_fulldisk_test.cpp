// Converting onto a disk that is full, nearly full or read-only, through the
// workflow: the conversion fails with "Cannot save to this file", the rows
// stay, an older output file stays byte for byte and no temporary file is
// left. The disk is a small tmpfs the test mounts (root only; skipped
// otherwise); a control write into the same place once there is room shows
// that only the disk made the difference. The writers' own refusals
// (missing folder, a folder in the file's place, permissions) are in
// tests/output/unwritable_test.cpp.

#include "workflowtest.h"

#include "common/hostilepdf.h"
#include "common/smalltmpfs.h"

#include <QDir>
#include <QTemporaryDir>

#include <tuple>

namespace {

const QByteArray kOldOutput = "an older output of last month, must stay whole\r\n";

// Big enough for the filler, the older file and the output twice over.
constexpr int kDiskKiB = 512;
// A tmpfs page: the kernel hands space back in these.
constexpr qint64 kPage = 4096;

struct TTarget {
    const char* what;
    TCSVTarget target;
    const char* fileName;
};

enum class TDisk { Full, NearlyFull, ReadOnly };

void PrintTo(const TTarget& t, std::ostream* os)
{
    *os << t.what;
}

const TTarget kTargets[] = {
    { "RegularCSV", CSVTarget::RegularCSV, "out.csv" },
    { "XLSX", CSVTarget::XLSX, "out.xlsx" },
    { "XLS", CSVTarget::XLS, "out.xls" },
};

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class WorkflowFullDisk : public WorkflowTest,
                         public ::testing::WithParamInterface<std::tuple<TTarget, TDisk>> {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        const QString statement = FDir.filePath(QStringLiteral("statement.pdf"));
        // Ten pages: every target's output spans several tmpfs pages.
        ASSERT_TRUE(HostilePdf::WriteFile(statement, HostilePdf::Statement(10)));
        ASSERT_TRUE(workflow->LoadFiles({ statement }));
        ASSERT_EQ(workflow->RowCount(), 10 * HostilePdf::kRowsPerPage);
        workflow->SetCSVTarget(std::get<0>(GetParam()).target);
    }

    QString Disk() const { return FDir.filePath(QStringLiteral("disk")); }

    QTemporaryDir FDir;
};

TEST_P(WorkflowFullDisk, FailsAndKeepsTheOlderFileWhole)
{
    const auto& [t, disk] = GetParam();
    // The output's size where there is room.
    const QString control = FDir.filePath(QStringLiteral("control-") + QString::fromUtf8(t.fileName));
    ASSERT_EQ(workflow->ConvertToFile(control), TConvertOutcome::Written);
    const qint64 outputSize = QFileInfo(control).size();

    ASSERT_TRUE(QDir().mkdir(Disk()));
    TSmallTmpfs tmpfs(Disk(), kDiskKiB);
    if (!tmpfs.IsMounted())
        GTEST_SKIP() << tmpfs.Error().toStdString();
    const QString out = Disk() + u'/' + QString::fromUtf8(t.fileName);
    ASSERT_TRUE(HostilePdf::WriteFile(out, kOldOutput));
    QStringList entries { QString::fromUtf8(t.fileName) };
    switch (disk) {
    case TDisk::Full:
        ASSERT_TRUE(tmpfs.Fill(QStringLiteral("filler"), 0));
        entries << QStringLiteral("filler");
        break;
    case TDisk::NearlyFull: {
        // Room for a part of the output only: the write fails half-way.
        const qint64 leave = outputSize / 2 / kPage * kPage;
        ASSERT_GE(leave, kPage) << "output of " << outputSize << " bytes";
        ASSERT_TRUE(tmpfs.Fill(QStringLiteral("filler"), leave));
        entries << QStringLiteral("filler");
        break;
    }
    case TDisk::ReadOnly:
        ASSERT_TRUE(tmpfs.MakeReadOnly());
        break;
    }
    messages.Clear();

    EXPECT_EQ(workflow->ConvertToFile(out), TConvertOutcome::Failed);

    ASSERT_EQ(messages.All().size(), 1u);
    EXPECT_EQ(messages.All()[0].kind, 'e');
    EXPECT_EQ(messages.All()[0].text, QString::fromUtf8(WorkflowMessages::CannotSave));
    EXPECT_EQ(ReadBytes(out), kOldOutput);
    entries.sort();
    EXPECT_EQ(EntriesOf(Disk()), entries) << "no temporary file is left";
    EXPECT_EQ(workflow->RowCount(), 10 * HostilePdf::kRowsPerPage);

    // Room again: the same conversion into the same place succeeds.
    if (disk != TDisk::ReadOnly) {
        ASSERT_TRUE(QFile::remove(Disk() + QStringLiteral("/filler")));
        EXPECT_EQ(workflow->ConvertToFile(out), TConvertOutcome::Written);
        EXPECT_NE(ReadBytes(out), kOldOutput);
        EXPECT_GT(QFileInfo(out).size(), outputSize / 2);
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<TTarget, TDisk>>& info)
{
    static const char* const kDisks[] = { "Full", "NearlyFull", "ReadOnly" };
    return std::string(std::get<0>(info.param).what) + "_" + kDisks[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Targets, WorkflowFullDisk,
    ::testing::Combine(
        ::testing::ValuesIn(kTargets), ::testing::Values(TDisk::Full, TDisk::NearlyFull, TDisk::ReadOnly)),
    CaseName);

} // namespace
