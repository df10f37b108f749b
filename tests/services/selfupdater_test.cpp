// The self-update engine against an update service the test starts on
// 127.0.0.1: version check, download with progress and cancel, unpacking,
// signature verification, and the install step in a temporary folder.
// Nothing is ever really started: the start functions are recorders.

#include "services/selfupdater.h"
#include "services/testhttpserver.h"
#include "services/updatearchive.h"
#include "services/updateinstall.h"
#include "services/updatesignature.h"
#include "services/updateunpack.h"
#include "services/updateversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ---------------------------------------------------------------- helpers

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The archive's local name and the entries that go with it.
const QString kSetupName = QStringLiteral("Ledgerlift.zip");
const QString kExeEntry = QStringLiteral("Ledgerlift");
const QString kSigEntry = QStringLiteral("Ledgerlift.sig");
const QStringList kParams = { QStringLiteral("setup"), QStringLiteral("/opt/ledgerlift/bin/ledgerlift") };

struct TStartRecord {
    QString program;
    QStringList arguments;
};

// ------------------------------------------------------ version file, compare

TEST(VersionFileTest, ReadsVersionAndDescription)
{
    struct Case {
        const char* what;
        const char* text;
        const char* version;
        const char* description;
    };
    const Case cases[] = {
        { "plain pairs", "version=3.9.508.0\ndescription=Faster PDF reading\n", "3.9.508.0",
            "Faster PDF reading" },
        { "CR LF line ends", "version=3.9.508.0\r\ndescription=Fixes\r\n", "3.9.508.0", "Fixes" },
        { "names in any case", "VERSION=1.2\nDescription=d\n", "1.2", "d" },
        { "first occurrence counts", "version=1\nversion=2\ndescription=a\ndescription=b", "1", "a" },
        { "other lines ignored", "# comment\nchannel=beta\n\nversion = 2.0 \n", "2.0", "" },
        { "value keeps later equals signs", "description=a=b\n", "", "a=b" },
        { "no version", "description=only words\n", "", "only words" },
        { "not a version file", "<html>gateway error</html>", "", "" },
        { "empty", "", "", "" },
    };
    for (const Case& c : cases) {
        const TVersionFile f = ParseVersionFile(QString::fromUtf8(c.text));
        EXPECT_EQ(f.Version, QString::fromUtf8(c.version)) << c.what;
        EXPECT_EQ(f.Description, QString::fromUtf8(c.description)) << c.what;
    }
}

TEST(VersionFileTest, ComparesAsPlainStrings)
{
    struct Case {
        const char* what;
        const char* offered;
        const char* current;
        bool newer;
    };
    const Case cases[] = {
        { "next build is offered", "3.9.508.0", "3.9.507.0", true },
        { "3.10 sorts before 3.9 as text", "3.10.0.0", "3.9.507.0", false },
        { "same version is not newer", "3.9.507.0", "3.9.507.0", false },
        { "current with distribution suffix is up to date", "3.9.507.0", "3.9.507.0-web", false },
        { "older is not newer", "3.9.506.0", "3.9.507.0", false },
        { "no version in the file is never newer", "", "0.1.0", false },
        { "compared by code unit, case matters", "a", "B", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewerVersion(QString::fromUtf8(c.offered), QString::fromUtf8(c.current)), c.newer)
            << c.what;
}

TEST(DownloadPositionTest, RoundsOrReportsFull)
{
    struct Case {
        const char* what;
        qint64 received;
        qint64 total;
        int position;
    };
    const Case cases[] = {
        { "half", 50, 100, 50 },
        { "rounds down", 1, 3, 33 },
        { "rounds up", 2, 3, 67 },
        { "rounds half up", 1, 200, 1 },
        { "complete", 300, 300, 100 },
        { "unknown length reports 100", 10, 0, 100 },
        { "more than announced reports 100", 150, 100, 100 },
        { "large files do not overflow", 3'000'000'000LL, 6'000'000'000LL, 50 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TSelfUpdater::DownloadPosition(c.received, c.total), c.position) << c.what;
}

// ---------------------------------------------------- signature and unpacking

TEST(UpdateSignatureTest, AcceptsOnlyTheRightKeyAndBytes)
{
    const TKeyPair publisher = MakeKeyPair();
    const TKeyPair other = MakeKeyPair();
    const QByteArray exe = NoiseBytes(1000, 7);
    QByteArray tampered = exe;
    tampered[500] = char(tampered[500] ^ 1);
    const QByteArray sig = Sign(exe, publisher);
    struct Case {
        const char* what;
        QByteArray data;
        QByteArray signature;
        QByteArray key;
        bool valid;
    };
    const Case cases[] = {
        { "signed by the publisher", exe, sig, publisher.publicKey, true },
        { "one bit of the executable changed", tampered, sig, publisher.publicKey, false },
        { "signed with another key", exe, Sign(exe, other), publisher.publicKey, false },
        { "checked against another key", exe, sig, other.publicKey, false },
        { "signature cut short", exe, sig.left(63), publisher.publicKey, false },
        { "no signature", exe, QByteArray(), publisher.publicKey, false },
        { "no key compiled in", exe, sig, QByteArray(), false },
        { "key of the wrong size", exe, sig, publisher.publicKey + 'x', false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(VerifyUpdateSignature(c.data, c.signature, c.key), c.valid) << c.what;
}

TEST(UpdateUnpackTest, ExecutablePathReplacesTheExtension)
{
    EXPECT_EQ(UpdateExecutablePath(QStringLiteral("/tmp/u/Ledgerlift.zip")),
        QStringLiteral("/tmp/u/Ledgerlift") + QLatin1String(kExecutableSuffix));
    EXPECT_EQ(UpdateExecutablePath(QStringLiteral("/tmp/u/Ledgerlift.v2.zip")),
        QStringLiteral("/tmp/u/Ledgerlift.v2") + QLatin1String(kExecutableSuffix));
}

TEST(UpdateUnpackTest, ReadsExecutableAndSignatureEntries)
{
    QTemporaryDir dir;
    const QByteArray exe = NoiseBytes(70'000, 3) + QByteArray(50'000, 'a'); // partly compressible
    const QByteArray sig(64, 's');
    const QString path = dir.filePath(kSetupName);
    struct Case {
        const char* what;
        std::vector<TZipEntry> entries;
        bool deflate;
        bool ok;
    };
    const Case cases[] = {
        { "stored entries", { { kExeEntry, exe }, { kSigEntry, sig } }, false, true },
        { "deflated entries", { { kExeEntry, exe }, { kSigEntry, sig } }, true, true },
        { "other entries around them",
            { { QStringLiteral("readme.txt"), "x" }, { kExeEntry, exe }, { kSigEntry, sig } }, true, true },
        { "no signature entry", { { kExeEntry, exe } }, true, false },
        { "no executable entry", { { kSigEntry, sig } }, true, false },
        { "name in another case",
            { { QStringLiteral("ledgerlift"), exe }, { QStringLiteral("ledgerlift.sig"), sig } }, true,
            false },
        { "executable in a subfolder", { { QStringLiteral("bin/Ledgerlift"), exe }, { kSigEntry, sig } },
            true, false },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteAll(path, MakeZip(c.entries, c.deflate))) << c.what;
        const TUpdatePackage p = ReadUpdatePackage(path, kExeEntry);
        EXPECT_EQ(p.ok, c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(p.executable, exe) << c.what;
            EXPECT_EQ(p.signature, sig) << c.what;
        } else {
            EXPECT_TRUE(p.executable.isEmpty() && p.signature.isEmpty()) << c.what;
        }
    }
}

TEST(UpdateUnpackTest, DamagedArchivesGiveNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kSetupName);
    const QByteArray good
        = MakeZip({ { kExeEntry, NoiseBytes(20'000, 5) }, { kSigEntry, QByteArray(64, 's') } }, true);
    QByteArray corrupted = good;
    corrupted[100] = char(corrupted[100] ^ 0x55); // inside the compressed executable
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        { "not a ZIP file", "this is not an archive" },
        { "empty file", "" },
        { "cut in half", good.left(good.size() / 2) },
        { "corrupted data", corrupted },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteAll(path, c.bytes)) << c.what;
        EXPECT_FALSE(ReadUpdatePackage(path, kExeEntry).ok) << c.what;
    }
    EXPECT_FALSE(ReadUpdatePackage(dir.filePath(QStringLiteral("missing.zip")), kExeEntry).ok);
}

// ------------------------------------------------- the update service itself

class SelfUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        publisher = MakeKeyPair();
        srv.server.Get("/ledgerlift.inf", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            res.set_content(versionFile, "text/plain");
        });
        srv.server.Get("/ledgerlift.zip", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            res.set_content(archive, "application/zip");
        });
        // The same archive with its length, in blocks with pauses between
        // them, so that the client sees the blocks one by one.
        srv.server.Get("/paced.zip", [this](const httplib::Request&, httplib::Response& res) {
            std::string bytes;
            {
                std::lock_guard<std::mutex> lock(mutex);
                bytes = archive;
            }
            res.set_content_provider(
                bytes.size(), "application/zip", [bytes](size_t offset, size_t, httplib::DataSink& sink) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(kBlockPauseMs));
                    return sink.write(bytes.data() + offset, std::min(kBlockBytes, bytes.size() - offset));
                });
        });
        // The same archive without a content length, also paced.
        srv.server.Get("/chunked.zip", [this](const httplib::Request&, httplib::Response& res) {
            std::string bytes;
            {
                std::lock_guard<std::mutex> lock(mutex);
                bytes = archive;
            }
            res.set_chunked_content_provider(
                "application/zip", [bytes](size_t offset, httplib::DataSink& sink) {
                    if (offset >= bytes.size()) {
                        sink.done();
                        return true;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(kBlockPauseMs));
                    return sink.write(bytes.data() + offset, std::min(kBlockBytes, bytes.size() - offset));
                });
        });
        // Announces more than it sends, then hangs up.
        srv.server.Get("/broken.zip", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                1'000'000, "application/zip", [](size_t offset, size_t, httplib::DataSink& sink) {
                    if (offset >= 200'000)
                        return false;
                    const std::string chunk(20'000, 'z');
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        // Never ends, so only a cancel stops it.
        srv.server.Get("/endless.zip", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/zip", [](size_t, httplib::DataSink& sink) {
                const std::string chunk(16 * 1024, 'z');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        srv.Start();
        SetVersionFile("version=3.9.508.0\ndescription=Reads more banks\n");
    }

    // Blocks of the paced downloads; the pause only has to be long enough
    // for the client to take each block on its own.
    static constexpr size_t kBlockBytes = 64 * 1024;
    static constexpr int kBlockPauseMs = 20;

    void SetVersionFile(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(mutex);
        versionFile = text;
    }
    void SetArchive(const QByteArray& bytes)
    {
        std::lock_guard<std::mutex> lock(mutex);
        archive = bytes.toStdString();
    }
    // A correctly signed update of `size` bytes.
    QByteArray SignedArchive(const QByteArray& exe)
    {
        return MakeZip({ { kExeEntry, exe }, { kSigEntry, Sign(exe, publisher) } }, false);
    }

    // The updater with recorders for everything it would start or end, and
    // an offer that behaves like the window: Update Now at once, modal
    // result 1 when the proceed operation succeeded, else 3.
    TSelfUpdater MakeUpdater()
    {
        TUpdaterEnvironment env;
        env.workFolder = work.path();
        env.publicKey = publisher.publicKey;
        env.startElevated = [this](const QString& program, const QStringList& args) {
            starts.push_back({ program, args });
            startedBytes = ReadAll(program);
            return startSucceeds;
        };
        env.terminate = [this] { ++terminations; };
        env.offer = [this](const QString& version, const QString& description,
                        const TUpdateProceedProc& proceed, const QString& label, const QString& url) {
            ++offers;
            offeredVersion = version;
            offeredDescription = description;
            offeredLabel = label;
            offeredUrl = url;
            if (!acceptOffer)
                return int(uoLater);
            bool failed = false;
            proceedResult = proceed([this](int p) { positions.push_back(p); },
                [this] { return cancelAfterReports > 0 && int(positions.size()) >= cancelAfterReports; },
                [&failed, this] {
                    failed = true;
                    ++failures;
                });
            return proceedResult ? int(uoStarted) : int(failed ? uoFailed : uoLater);
        };
        return TSelfUpdater(env);
    }

    quint16 Run(TSelfUpdater& updater, const char* archivePath = "/ledgerlift.zip",
        const QString& current = QStringLiteral("3.9.507.0"))
    {
        return updater.DoUpdate(current, srv.Url("/ledgerlift.inf"), srv.Url(archivePath), kParams,
            kSetupName, QStringLiteral("https://example.invalid/download/"));
    }

    QStringList WorkFiles() const
    {
        return QDir(work.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    QString ExePath() const { return UpdateExecutablePath(QDir(work.path()).filePath(kSetupName)); }

    QTemporaryDir work;
    TKeyPair publisher;
    TTestHttpServer srv;
    std::mutex mutex;
    std::string versionFile;
    std::string archive;

    bool acceptOffer = true;
    bool startSucceeds = true;
    int cancelAfterReports = 0;
    int offers = 0;
    int failures = 0;
    int terminations = 0;
    bool proceedResult = false;
    QString offeredVersion, offeredDescription, offeredLabel, offeredUrl;
    std::vector<int> positions;
    std::vector<TStartRecord> starts;
    QByteArray startedBytes;
};

TEST_F(SelfUpdaterTest, NewerVersionIsDownloadedVerifiedAndStarted)
{
    const QByteArray exe = NoiseBytes(400'000, 11);
    SetArchive(SignedArchive(exe));
    TSelfUpdater updater = MakeUpdater();

    EXPECT_EQ(Run(updater, "/paced.zip"), urStarted);

    EXPECT_EQ(offers, 1);
    EXPECT_EQ(offeredVersion, QStringLiteral("3.9.508.0"));
    EXPECT_EQ(offeredDescription, QStringLiteral("Reads more banks"));
    EXPECT_EQ(offeredLabel, QStringLiteral("https://example.invalid/download/"));
    EXPECT_EQ(offeredUrl, QStringLiteral("https://example.invalid/download/"));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, ExePath());
    EXPECT_EQ(starts[0].arguments, kParams);
    EXPECT_EQ(startedBytes, exe) << "the started file holds exactly the verified bytes";
    EXPECT_TRUE(QFileInfo(ExePath()).isExecutable());
    EXPECT_EQ(terminations, 1);
    // The archive stays for the record, next to the executable.
    EXPECT_TRUE(QFileInfo::exists(QDir(work.path()).filePath(kSetupName)));
    // Progress: 400 kB in blocks of 64 kB, never backwards, ending at 100.
    ASSERT_GE(positions.size(), 3u);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_LT(positions.front(), 100);
    EXPECT_EQ(positions.back(), 100);
    // The failure callback ends every attempt; the window then keeps result 1.
    EXPECT_EQ(failures, 1);
}

TEST_F(SelfUpdaterTest, UnknownLengthReportsFullAtEveryBlock)
{
    SetArchive(SignedArchive(NoiseBytes(200'000, 12)));
    TSelfUpdater updater = MakeUpdater();
    EXPECT_EQ(Run(updater, "/chunked.zip"), urStarted);
    ASSERT_GE(positions.size(), 2u);
    for (const int p : positions)
        EXPECT_EQ(p, 100);
    EXPECT_EQ(starts.size(), 1u);
}

TEST_F(SelfUpdaterTest, AnEarlierArchiveIsReplaced)
{
    ASSERT_TRUE(WriteAll(QDir(work.path()).filePath(kSetupName), "left over from last week"));
    const QByteArray exe = NoiseBytes(50'000, 13);
    SetArchive(SignedArchive(exe));
    TSelfUpdater updater = MakeUpdater();
    EXPECT_EQ(Run(updater), urStarted);
    EXPECT_EQ(startedBytes, exe);
}

TEST_F(SelfUpdaterTest, LaterDuringDownloadCancelsAndDeletesThePartialFile)
{
    cancelAfterReports = 2;
    TSelfUpdater updater = MakeUpdater();

    EXPECT_EQ(Run(updater, "/endless.zip"), urFailed);

    EXPECT_EQ(positions.size(), 2u) << "no progress after the cancel";
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(terminations, 0);
    EXPECT_GE(failures, 1);
    EXPECT_TRUE(WorkFiles().isEmpty()) << WorkFiles().join(u',').toStdString();
}

TEST_F(SelfUpdaterTest, BrokenDownloadFailsAndLeavesNoFile)
{
    struct Case {
        const char* what;
        const char* path;
    };
    const Case cases[] = {
        { "connection closed early", "/broken.zip" },
        { "archive missing on the service", "/missing.zip" },
    };
    for (const Case& c : cases) {
        failures = 0;
        TSelfUpdater updater = MakeUpdater();
        EXPECT_EQ(Run(updater, c.path), urFailed) << c.what;
        EXPECT_TRUE(starts.empty()) << c.what;
        EXPECT_GE(failures, 1) << c.what;
        EXPECT_TRUE(WorkFiles().isEmpty()) << c.what << ": " << WorkFiles().join(u',').toStdString();
    }
}

TEST_F(SelfUpdaterTest, UnverifiedExecutablesAreNeverStarted)
{
    const QByteArray exe = NoiseBytes(30'000, 14);
    QByteArray tampered = exe;
    tampered[1000] = char(tampered[1000] ^ 0x20);
    const TKeyPair other = MakeKeyPair();
    struct Case {
        const char* what;
        QByteArray archive;
    };
    const Case cases[] = {
        { "tampered executable",
            MakeZip({ { kExeEntry, tampered }, { kSigEntry, Sign(exe, publisher) } }, true) },
        { "signature made with another key",
            MakeZip({ { kExeEntry, exe }, { kSigEntry, Sign(exe, other) } }, true) },
        { "missing signature", MakeZip({ { kExeEntry, exe } }, true) },
        { "empty signature", MakeZip({ { kExeEntry, exe }, { kSigEntry, QByteArray() } }, true) },
        { "missing executable", MakeZip({ { kSigEntry, Sign(exe, publisher) } }, true) },
        { "not an archive", "<html>maintenance</html>" },
    };
    for (const Case& c : cases) {
        // An executable from an earlier attempt is not taken for this one.
        ASSERT_TRUE(WriteAll(ExePath(), exe)) << c.what;
        SetArchive(c.archive);
        failures = 0;
        TSelfUpdater updater = MakeUpdater();
        EXPECT_EQ(Run(updater), urFailed) << c.what;
        EXPECT_TRUE(starts.empty()) << c.what;
        EXPECT_EQ(terminations, 0) << c.what;
        EXPECT_GE(failures, 1) << c.what;
        EXPECT_FALSE(QFileInfo::exists(ExePath())) << c.what << ": nothing unverified is left to run";
    }
}

TEST_F(SelfUpdaterTest, AStartThatFailsIsAFailedUpdate)
{
    SetArchive(SignedArchive(NoiseBytes(10'000, 15)));
    startSucceeds = false;
    TSelfUpdater updater = MakeUpdater();
    EXPECT_EQ(Run(updater), urFailed);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_EQ(terminations, 0);
}

TEST_F(SelfUpdaterTest, WithoutPublisherKeyNothingIsStarted)
{
    SetArchive(SignedArchive(NoiseBytes(10'000, 16)));
    TUpdaterEnvironment env;
    env.workFolder = work.path();
    env.startElevated = [this](const QString& p, const QStringList& a) {
        starts.push_back({ p, a });
        return true;
    };
    env.terminate = [] {};
    env.offer = [](const QString&, const QString&, const TUpdateProceedProc& proceed, const QString&,
                    const QString&) {
        return proceed([](int) {}, [] { return false; }, [] {}) ? int(uoStarted) : int(uoFailed);
    };
    // publicKey left empty: the key compiled into the build applies, which
    // is none or the publisher's, never the test's own.
    TSelfUpdater updater(env);
    EXPECT_EQ(Run(updater), urFailed);
    EXPECT_TRUE(starts.empty());
}

TEST_F(SelfUpdaterTest, VersionCheckResults)
{
    struct Case {
        const char* what;
        std::string versionFile;
        const char* current;
        bool accept;
        quint16 result;
        int offers;
    };
    const Case cases[] = {
        { "same version", "version=3.9.507.0\n", "3.9.507.0", true, urUpToDate, 0 },
        { "3.10 is not offered", "version=3.10.0.0\n", "3.9.507.0", true, urUpToDate, 0 },
        { "suffixed current version is up to date", "version=3.9.507.0\n", "3.9.507.0-web", true, urUpToDate,
            0 },
        { "version file without version", "description=nothing\n", "3.9.507.0", true, urUpToDate, 0 },
        { "Later", "version=3.9.508.0\n", "3.9.507.0", false, urNotChecked, 1 },
    };
    for (const Case& c : cases) {
        SetVersionFile(c.versionFile);
        offers = 0;
        acceptOffer = c.accept;
        TSelfUpdater updater = MakeUpdater();
        EXPECT_EQ(Run(updater, "/ledgerlift.zip", QString::fromUtf8(c.current)), c.result) << c.what;
        EXPECT_EQ(offers, c.offers) << c.what;
        EXPECT_TRUE(starts.empty()) << c.what;
    }
}

TEST_F(SelfUpdaterTest, OfferResultsMapToUpdateResults)
{
    struct Case {
        int modalResult;
        quint16 result;
    };
    const Case cases[] = { { uoStarted, urStarted }, { uoFailed, urFailed }, { uoLater, urNotChecked },
        { 0, urNotChecked } };
    for (const Case& c : cases) {
        TUpdaterEnvironment env;
        env.workFolder = work.path();
        env.offer = [&c](const QString&, const QString&, const TUpdateProceedProc&, const QString&,
                        const QString&) { return c.modalResult; };
        TSelfUpdater updater(env);
        EXPECT_EQ(Run(updater), c.result) << "modal result " << c.modalResult;
    }
}

TEST(SelfUpdaterServiceTest, UnreachableOrFailingServiceGivesThreeAndNoOffer)
{
    TTestSocket refusing(false);
    TTestHttpServer srv;
    srv.server.Get("/ledgerlift.inf", [](const httplib::Request&, httplib::Response& res) {
        res.status = 503;
        res.set_content("version=9.9.9.9", "text/plain");
    });
    srv.Start();
    struct Case {
        const char* what;
        QString url;
    };
    const Case cases[] = {
        { "connection refused", refusing.Url("/ledgerlift.inf") },
        { "service error", srv.Url("/ledgerlift.inf") },
        { "no address configured", QString() },
    };
    for (const Case& c : cases) {
        int offers = 0;
        TUpdaterEnvironment env;
        env.offer = [&offers](const QString&, const QString&, const TUpdateProceedProc&, const QString&,
                        const QString&) {
            ++offers;
            return int(uoStarted);
        };
        TSelfUpdater updater(env);
        EXPECT_EQ(updater.DoUpdate(QStringLiteral("0.1.0"), c.url, QString(), kParams, kSetupName, QString()),
            urNotChecked)
            << c.what;
        EXPECT_EQ(offers, 0) << c.what;
    }
}

// ----------------------------------------------------------- private folder

// Points the temporary folder (TMPDIR) somewhere else for one test.
class TTempDirGuard {
public:
    explicit TTempDirGuard(const QString& path)
        : FWasSet(qEnvironmentVariableIsSet("TMPDIR"))
        , FOld(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    ~TTempDirGuard()
    {
        if (FWasSet)
            qputenv("TMPDIR", FOld);
        else
            qunsetenv("TMPDIR");
    }

private:
    bool FWasSet;
    QByteArray FOld;
};

mode_t ModeOf(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(PrivateUpdateFolderTest, IsCreatedForThisUserOnly)
{
    QTemporaryDir temp;
    TTempDirGuard guard(temp.path());
    const QString expected = temp.path() + QStringLiteral("/Ledgerlift-update-%1").arg(::geteuid());

    EXPECT_EQ(PrivateUpdateFolder(QStringLiteral("Ledgerlift")), expected);
    EXPECT_EQ(ModeOf(expected), mode_t(0700));

    // A folder left too open is closed again.
    ASSERT_EQ(::chmod(QFile::encodeName(expected).constData(), 0777), 0);
    EXPECT_EQ(PrivateUpdateFolder(QStringLiteral("Ledgerlift")), expected);
    EXPECT_EQ(ModeOf(expected), mode_t(0700));
    EXPECT_TRUE(PrivateUpdateFolder(QString()).isEmpty());
}

TEST(PrivateUpdateFolderTest, RefusesFoldersSomeoneElseCouldControl)
{
    QTemporaryDir temp;
    TTempDirGuard guard(temp.path());
    const QString name = QStringLiteral("Ledgerlift-update-%1").arg(::geteuid());
    const QString path = temp.filePath(name);

    // A link planted where the folder should be.
    ASSERT_TRUE(QDir().mkdir(temp.filePath(QStringLiteral("elsewhere"))));
    ASSERT_TRUE(QFile::link(temp.filePath(QStringLiteral("elsewhere")), path));
    EXPECT_TRUE(PrivateUpdateFolder(QStringLiteral("Ledgerlift")).isEmpty()) << "link";
    ASSERT_TRUE(QFile::remove(path));

    // A plain file in its place.
    ASSERT_TRUE(WriteAll(path, "x"));
    EXPECT_TRUE(PrivateUpdateFolder(QStringLiteral("Ledgerlift")).isEmpty()) << "file";
    ASSERT_TRUE(QFile::remove(path));

    // A folder that belongs to another user (only root can make one).
    if (::geteuid() == 0) {
        ASSERT_TRUE(QDir().mkdir(path));
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        EXPECT_TRUE(PrivateUpdateFolder(QStringLiteral("Ledgerlift")).isEmpty()) << "foreign owner";
    }
}

// ------------------------------------------------------------ install step

class InstallStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        source = dir.filePath(QStringLiteral("download/Ledgerlift"));
        dest = dir.filePath(QStringLiteral("bin/ledgerlift"));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("download"))));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
        ASSERT_TRUE(WriteAll(source, newProgram));
        ASSERT_TRUE(WriteAll(dest, oldProgram));
        ASSERT_TRUE(QFile::setPermissions(dest,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                | QFile::ReadOther | QFile::ExeOther));
        env.isRoot = [this] { return root; };
        env.wait = [this](int ms) { waits.push_back(ms); };
        env.start = [this](const QString& p, const QStringList& a) {
            starts.push_back({ p, a });
            return true;
        };
    }

    QStringList BinFiles() const
    {
        return QDir(dir.filePath(QStringLiteral("bin"))).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir dir;
    QString source, dest;
    const QByteArray newProgram = "new program 3.9.508.0";
    const QByteArray oldProgram = "old program 3.9.507.0";
    bool root = true;
    std::vector<int> waits;
    std::vector<TStartRecord> starts;
    TInstallEnvironment env;
};

TEST_F(InstallStepTest, BackupNameKeepsTheExecutableSuffix)
{
    const QString suffix = QLatin1String(kExecutableSuffix);
    EXPECT_EQ(PreviousBackupPath(QStringLiteral("/usr/bin/ledgerlift") + suffix),
        QStringLiteral("/usr/bin/ledgerlift_previous") + suffix);
}

TEST_F(InstallStepTest, WithoutRootFailsAndChangesNothing)
{
    root = false;
    EXPECT_FALSE(CopyMe(source, dest, env));
    EXPECT_EQ(ReadAll(dest), oldProgram);
    EXPECT_EQ(BinFiles(), QStringList { QStringLiteral("ledgerlift") });
    EXPECT_TRUE(waits.empty()) << "no attempt is made";
    EXPECT_FALSE(RunInstallStep(source, dest, env));
    EXPECT_TRUE(starts.empty());
}

TEST_F(InstallStepTest, AsRootBacksUpAndReplaces)
{
    const QFile::Permissions before = QFileInfo(dest).permissions();
    EXPECT_TRUE(CopyMe(source, dest, env));
    EXPECT_EQ(ReadAll(dest), newProgram);
    EXPECT_EQ(ReadAll(PreviousBackupPath(dest)), oldProgram);
    EXPECT_EQ(QFileInfo(dest).permissions(), before) << "the installed program stays executable";
    EXPECT_EQ(waits, std::vector<int>({ kInstallAttemptPauseMs }));
    // Nothing but the program and its backup is left beside it.
    EXPECT_EQ(
        BinFiles(), QStringList({ QStringLiteral("ledgerlift"), QStringLiteral("ledgerlift_previous") }));
}

TEST_F(InstallStepTest, AnOlderBackupIsOverwritten)
{
    ASSERT_TRUE(WriteAll(PreviousBackupPath(dest), "ancient program 3.9.100.0"));
    EXPECT_TRUE(CopyMe(source, dest, env));
    EXPECT_EQ(ReadAll(PreviousBackupPath(dest)), oldProgram);
    EXPECT_EQ(ReadAll(dest), newProgram);
}

TEST_F(InstallStepTest, KeepsTheOwnerOfTheInstalledProgram)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    ASSERT_EQ(::chown(QFile::encodeName(dest).constData(), 65534, 65534), 0);
    EXPECT_TRUE(CopyMe(source, dest, env));
    EXPECT_EQ(QFileInfo(dest).ownerId(), 65534u);
    EXPECT_EQ(QFileInfo(dest).groupId(), 65534u);
}

TEST_F(InstallStepTest, FreshInstallNeedsNoBackup)
{
    ASSERT_TRUE(QFile::remove(dest));
    EXPECT_TRUE(CopyMe(source, dest, env));
    EXPECT_EQ(ReadAll(dest), newProgram);
    EXPECT_FALSE(QFileInfo::exists(PreviousBackupPath(dest)));
}

TEST_F(InstallStepTest, GivesUpAfterFourAttempts)
{
    struct Case {
        const char* what;
        QString source;
        QString dest;
    };
    const Case cases[] = {
        { "new program missing", dir.filePath(QStringLiteral("download/none")), dest },
        { "installed folder missing", source, dir.filePath(QStringLiteral("gone/ledgerlift")) },
    };
    for (const Case& c : cases) {
        waits.clear();
        EXPECT_FALSE(CopyMe(c.source, c.dest, env)) << c.what;
        EXPECT_EQ(waits, std::vector<int>(kInstallAttempts, kInstallAttemptPauseMs)) << c.what;
        EXPECT_FALSE(RunInstallStep(c.source, c.dest, env)) << c.what;
        EXPECT_TRUE(starts.empty()) << c.what;
    }
    EXPECT_EQ(ReadAll(dest), oldProgram);
}

TEST_F(InstallStepTest, StartsTheInstalledCopyWithoutArguments)
{
    EXPECT_TRUE(RunInstallStep(source, dest, env));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, dest);
    EXPECT_TRUE(starts[0].arguments.isEmpty());
    EXPECT_EQ(waits.back(), kStartPauseMs);
}

TEST_F(InstallStepTest, StartMeNeedsTheFile)
{
    EXPECT_FALSE(StartMe(dir.filePath(QStringLiteral("bin/none")), env));
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(waits, std::vector<int>({ kStartPauseMs }));
    EXPECT_TRUE(StartMe(dest, env));
    EXPECT_EQ(starts.size(), 1u);
}

// ------------------------------------------------------ starting processes

TEST(StartCommandTest, ElevationGoesThroughPkexecUnlessRoot)
{
    const QString exe = QStringLiteral("/tmp/u/Ledgerlift");
    EXPECT_EQ(ElevatedCommand(exe, kParams, true, QString()), (TCommand { exe, kParams }));
    const TCommand viaPkexec = ElevatedCommand(exe, kParams, false, QStringLiteral("/usr/bin/pkexec"));
    EXPECT_EQ(viaPkexec.program, QStringLiteral("/bin/sh"));
    EXPECT_EQ(viaPkexec.arguments.mid(2), QStringList({ QStringLiteral("/usr/bin/pkexec"), exe }) + kParams);
    EXPECT_EQ(ElevatedCommand(exe, kParams, false, QString()), TCommand {}) << "no pkexec: nothing to start";
}

TEST(StartCommandTest, ElevatedCommandPassesArgumentsUntouched)
{
    // A stand-in for pkexec that writes out the arguments it got, one a line.
    QTemporaryDir dir;
    const QString fake = dir.filePath(QStringLiteral("fake-pkexec"));
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    ASSERT_TRUE(
        WriteAll(fake, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$ARGS_OUT\"\n"));
    ASSERT_TRUE(QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QStringList args
        = { QStringLiteral("setup"), QStringLiteral("/opt/My Apps/it's \"here\"; $(touch x) `id`") };
    const TCommand c = ElevatedCommand(QStringLiteral("/tmp/new exe"), args, false, fake);
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("ARGS_OUT"), out);
    p.setProcessEnvironment(e);
    p.setWorkingDirectory(dir.path());
    p.start(c.program, c.arguments);
    ASSERT_TRUE(p.waitForFinished(10'000));
    const QStringList expected = QStringList { QStringLiteral("/tmp/new exe") } + args;
    EXPECT_EQ(QString::fromUtf8(ReadAll(out)), expected.join(u'\n') + u'\n');
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x")))) << "nothing in an argument is run";
}

TEST(StartCommandTest, InstalledCopyStartsAsTheInvokingUser)
{
    const QString exe = QStringLiteral("/usr/bin/ledgerlift");
    EXPECT_EQ(UnprivilegedCommand(exe, {}, false, QStringLiteral("1000"), QStringLiteral("/usr/bin/setpriv")),
        (TCommand { exe, {} }))
        << "not root: as it is";
    EXPECT_EQ(UnprivilegedCommand(exe, {}, true, QString(), QStringLiteral("/usr/bin/setpriv")),
        (TCommand { exe, {} }))
        << "root of its own accord: as it is";
    const TCommand dropped
        = UnprivilegedCommand(exe, {}, true, QStringLiteral("65534"), QStringLiteral("/usr/bin/setpriv"));
    EXPECT_EQ(dropped.program, QStringLiteral("/usr/bin/setpriv"));
    EXPECT_TRUE(dropped.arguments.contains(QStringLiteral("--reuid=65534")));
    EXPECT_EQ(dropped.arguments.last(), exe);
    EXPECT_EQ(UnprivilegedCommand(
                  exe, {}, true, QStringLiteral("not a number"), QStringLiteral("/usr/bin/setpriv")),
        TCommand {});
    EXPECT_EQ(UnprivilegedCommand(exe, {}, true, QStringLiteral("65534"), QString()), TCommand {});
}

TEST(StartCommandTest, DroppedCommandReallyRunsAsThatUser)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (::geteuid() != 0 || setpriv.isEmpty())
        GTEST_SKIP() << "needs root and setpriv";
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::setPermissions(dir.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::WriteOther
            | QFile::ExeOther));
    const QString script = dir.filePath(QStringLiteral("whoami.sh"));
    const QString out = dir.filePath(QStringLiteral("uid.txt"));
    ASSERT_TRUE(WriteAll(script, QStringLiteral("#!/bin/sh\nid -u > '%1'\n").arg(out).toUtf8()));
    ASSERT_TRUE(QFile::setPermissions(
        script, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    const TCommand c = UnprivilegedCommand(script, {}, true, QStringLiteral("65534"), setpriv);
    ASSERT_FALSE(c.program.isEmpty());
    EXPECT_EQ(QProcess::execute(c.program, c.arguments), 0);
    EXPECT_EQ(ReadAll(out).trimmed(), QByteArray("65534"));
}

} // namespace
