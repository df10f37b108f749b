// Writes that cannot succeed answer false and leave what was there: no
// partial file, no temporary file, an existing file unchanged. Run for every
// file target, since each has its own writer.

#include "outputfixture.h"

#include "output/csvhelper.h"
#include "output/filereplace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace {

const QByteArray kOldContent = "old content, must survive\r\n";

struct FileTarget {
    const char* what;
    TCSVTarget target;
    const char* fileName;
};

// Failure messages name the case.
void PrintTo(const FileTarget& c, std::ostream* os)
{
    *os << c.what;
}

const FileTarget kFileTargets[] = {
    { "regular CSV", CSVTarget::RegularCSV, "out.csv" },
    { "XLSX", CSVTarget::XLSX, "out.xlsx" },
    { "XLS", CSVTarget::XLS, "out.xls" },
    { "QuickBooks Online", CSVTarget::QuickBooksOnline, "out.csv" },
    { "Xero", CSVTarget::Xero, "out.csv" },
    { "Mint", CSVTarget::Mint, "out.csv" },
    { "POSH", CSVTarget::POSH, "out.csv" },
};

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray contentOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString& file, const QByteArray& content)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// The user "nobody" that a read-only folder really stops; root's file
// permissions are not checked by the kernel.
constexpr uid_t kUnprivilegedId = 65534;

// Runs `write` as an unprivileged user in a child process when the tests
// run as root, so that a folder without write permission really refuses
// new files; otherwise runs it here. Answers what `write` answered, or
// nullopt when the child could not drop its privileges.
std::optional<bool> runUnprivileged(const std::function<bool()>& write)
{
    if (geteuid() != 0)
        return write();
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgid(kUnprivilegedId) != 0 || setuid(kUnprivilegedId) != 0)
            _exit(3);
        _exit(write() ? 1 : 0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    return WEXITSTATUS(status) == 1;
}

class Unwritable : public OutputTest, public ::testing::WithParamInterface<FileTarget> {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        MoneyOut();
        MoneyIn();
    }

    bool create(const QString& file) const
    {
        return TCSVHelper::CreateCSV(GetParam().target, Refs(), file, TTextEncoding::Ansi);
    }

    QString name() const { return QString::fromUtf8(GetParam().fileName); }

    QTemporaryDir FDir;
};

TEST_P(Unwritable, MissingFolder)
{
    const QString file = FDir.filePath(QStringLiteral("missing/") + name());
    EXPECT_FALSE(create(file)) << GetParam().what;
    EXPECT_FALSE(QFileInfo::exists(FDir.filePath(QStringLiteral("missing"))));
}

TEST_P(Unwritable, PathBelowARegularFile)
{
    const QString blocker = FDir.filePath(QStringLiteral("notafolder"));
    ASSERT_TRUE(writeFile(blocker, kOldContent));
    EXPECT_FALSE(create(blocker + u'/' + name())) << GetParam().what;
    EXPECT_EQ(contentOf(blocker), kOldContent);
    EXPECT_EQ(entriesOf(FDir.path()), QStringList { QStringLiteral("notafolder") });
}

TEST_P(Unwritable, FolderInPlaceOfTheFile)
{
    const QString folder = FDir.filePath(name());
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/inside.txt"), kOldContent));
    EXPECT_FALSE(create(folder)) << GetParam().what;
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(contentOf(folder + QStringLiteral("/inside.txt")), kOldContent);
    EXPECT_EQ(entriesOf(FDir.path()), QStringList { name() });
}

TEST_P(Unwritable, ReadOnlyFolderKeepsTheOldFile)
{
    // The folders must be reachable for the unprivileged writer, and the
    // read-only folder its own, so that only its mode stops the write.
    ASSERT_EQ(chmod(QFile::encodeName(FDir.path()).constData(), 0755), 0);
    const QString folder = FDir.filePath(QStringLiteral("readonly"));
    const QByteArray nativeFolder = QFile::encodeName(folder);
    ASSERT_TRUE(QDir().mkdir(folder));
    if (geteuid() == 0) {
        ASSERT_EQ(chown(nativeFolder.constData(), kUnprivilegedId, kUnprivilegedId), 0);
    }
    const QString file = folder + u'/' + name();

    // Control: while the folder is writable the same writer succeeds.
    ASSERT_TRUE(writeFile(file, kOldContent));
    const std::optional<bool> control = runUnprivileged([&] { return create(file); });
    ASSERT_TRUE(control.has_value()) << "could not run as an unprivileged user";
    ASSERT_TRUE(*control) << GetParam().what;

    ASSERT_TRUE(writeFile(file, kOldContent));
    ASSERT_EQ(chmod(nativeFolder.constData(), 0555), 0);
    const std::optional<bool> written = runUnprivileged([&] { return create(file); });
    ASSERT_EQ(chmod(nativeFolder.constData(), 0755), 0);
    ASSERT_TRUE(written.has_value()) << "could not run as an unprivileged user";
    EXPECT_FALSE(*written) << GetParam().what;
    EXPECT_EQ(contentOf(file), kOldContent);
    EXPECT_EQ(entriesOf(folder), QStringList { name() });
}

TEST_P(Unwritable, ExistingFileIsReplacedWholeAndKeepsItsPermissions)
{
    const QString file = FDir.filePath(name());
    ASSERT_TRUE(writeFile(file, kOldContent));
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0640), 0);
    ASSERT_TRUE(create(file)) << GetParam().what;
    EXPECT_NE(contentOf(file), kOldContent);
    EXPECT_EQ(entriesOf(FDir.path()), QStringList { name() }) << "no temporary file left";
    struct stat st { };
    ASSERT_EQ(stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

INSTANTIATE_TEST_SUITE_P(Output, Unwritable, ::testing::ValuesIn(kFileTargets),
    [](const auto& info) { return "target" + std::to_string(info.param.target); });

// A failure in the middle of writing: the XLS sheet ends at 65,536 rows.
class XlsRowLimit : public OutputTest {
protected:
    QTemporaryDir FDir;
};

TEST_F(XlsRowLimit, TooManyTransactionsFailAndKeepTheOldFile)
{
    const QString file = FDir.filePath(QStringLiteral("big.xls"));
    ASSERT_TRUE(writeFile(file, kOldContent));
    // One header row plus 65,535 transactions fill the sheet exactly.
    std::vector<const TParsedTransaction*> refs(65535, &MoneyOut());
    EXPECT_TRUE(TCSVHelper::CreateExcel(CSVTarget::XLS, refs, file));
    EXPECT_NE(contentOf(file), kOldContent);
    ASSERT_TRUE(writeFile(file, kOldContent));
    refs.push_back(refs.front());
    EXPECT_FALSE(TCSVHelper::CreateExcel(CSVTarget::XLS, refs, file));
    EXPECT_EQ(contentOf(file), kOldContent);
    EXPECT_EQ(entriesOf(FDir.path()), QStringList { QStringLiteral("big.xls") });
}

TEST(WriteFileReplacing, FailedWriterLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("f.bin"));
    ASSERT_TRUE(writeFile(file, kOldContent));
    QString seenTemp;
    EXPECT_FALSE(WriteFileReplacing(file, [&](const QString& temp) {
        seenTemp = temp;
        writeFile(temp, "half");
        return false;
    }));
    EXPECT_EQ(QFileInfo(seenTemp).absolutePath(), QFileInfo(file).absolutePath())
        << "temporary file beside the target";
    EXPECT_EQ(contentOf(file), kOldContent);
    EXPECT_EQ(entriesOf(dir.path()), QStringList { QStringLiteral("f.bin") });
    EXPECT_FALSE(WriteFileReplacing(QString(), QByteArray("x")));
}

} // namespace
