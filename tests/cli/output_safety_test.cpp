// A windowless conversion onto a full or read-only disk: exit code 1, a
// message naming the output file, an older output file left byte for byte
// and no temporary file. The disk is a small tmpfs the test mounts (root
// only; skipped otherwise), so the kernel refuses the writes of root too.

#include "clitest.h"

#include "common/hostilepdf.h"
#include "common/smalltmpfs.h"

#include <tuple>

namespace {

const QByteArray kOldOutput = "an older output of last month, must stay whole\r\n";
constexpr int kDiskKiB = 256;

struct TTarget {
    const char* what;
    const char* argument; // --target
};

enum class TDisk { Full, ReadOnly };

void PrintTo(const TTarget& t, std::ostream* os)
{
    *os << t.what;
}

const TTarget kTargets[] = {
    { "RegularCSV", "0" },
    { "XLSX", "1" },
};

class CliFullDisk : public TCliTest, public ::testing::WithParamInterface<std::tuple<TTarget, TDisk>> {
protected:
    void SetUp() override
    {
        TCliTest::SetUp();
        StoreSettings({});
    }
};

TEST_P(CliFullDisk, EndsWithCodeOneNamingTheFileAndKeepsTheOlderFile)
{
    const auto& [t, disk] = GetParam();
    ASSERT_TRUE(HostilePdf::WriteFile(Path(QStringLiteral("statement.pdf")), HostilePdf::Statement(10)));
    const QString folder = Path(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkdir(folder));
    TSmallTmpfs tmpfs(folder, kDiskKiB);
    if (!tmpfs.IsMounted())
        GTEST_SKIP() << tmpfs.Error().toStdString();
    // The output is named .csv whatever the target: that makes the
    // conversion form of the command line.
    const QString out = folder + QStringLiteral("/out.csv");
    ASSERT_TRUE(HostilePdf::WriteFile(out, kOldOutput));
    QStringList entries { QStringLiteral("out.csv") };
    if (disk == TDisk::Full) {
        ASSERT_TRUE(tmpfs.Fill(QStringLiteral("filler"), 0));
        entries << QStringLiteral("filler");
    } else {
        ASSERT_TRUE(tmpfs.MakeReadOnly());
    }

    const TRunResult r = Run({ "--target", t.argument, "statement.pdf", out });

    ASSERT_FALSE(r.crashed);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(out + QStringLiteral(": Cannot save to this file"))) << r.err.toStdString();
    // One message in our words: none of the workbook library's own lines.
    EXPECT_FALSE(r.err.contains(QStringLiteral("[ERROR]"))) << r.err.toStdString();
    EXPECT_EQ(ReadBytes(out), kOldOutput);
    entries.sort();
    EXPECT_EQ(
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), entries)
        << "no temporary file is left";
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<TTarget, TDisk>>& info)
{
    return std::string(std::get<0>(info.param).what)
        + (std::get<1>(info.param) == TDisk::Full ? "_Full" : "_ReadOnly");
}

INSTANTIATE_TEST_SUITE_P(Targets, CliFullDisk,
    ::testing::Combine(::testing::ValuesIn(kTargets), ::testing::Values(TDisk::Full, TDisk::ReadOnly)),
    CaseName);

} // namespace
