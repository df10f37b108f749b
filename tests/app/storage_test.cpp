#include "app/settingskeys.h"
#include "app/storage.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

QByteArray FileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFileText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.IsValid());
        path = home.Folder() + QStringLiteral("test.ini");
    }
    // A storage over `text` as the file's content.
    void Open(const QByteArray& text)
    {
        WriteFileText(path, text);
        st.AssignFile(path);
    }

    TConfigHome home;
    QString path;
    TStorage st;
};

// --- Placing the files --------------------------------------------------------

TEST(InitStorages, PlacesEachFileByItsOwnRule)
{
    struct Case {
        const char* what;
        bool productDirect;
        bool companyDirect;
    };
    const Case cases[] = {
        {"fresh install: both in the maker's folder", false, false},
        {"old product file directly in the folder stays in use", true, false},
        {"old company file directly in the folder stays in use", false, true},
        {"both old files stay; no maker's folder needed", true, true},
    };
    for (const Case& c : cases) {
        TConfigHome home;
        const QString a = home.Folder();
        if (c.productDirect)
            WriteFileText(a + QStringLiteral("Ledgerlift.ini"), "[main]\nloadpath=/old/statement.pdf\n");
        if (c.companyDirect)
            WriteFileText(a + QStringLiteral("quillmark.ini"), "[main]\ncin=00000000000000000000000000000ABC\n");

        InitStorages(QStringLiteral("Ledgerlift"));

        const QString sub = a + QStringLiteral("Quillmark/");
        EXPECT_EQ(AppStorage().FileName(), (c.productDirect ? a : sub) + QStringLiteral("Ledgerlift.ini")) << c.what;
        EXPECT_EQ(CompanyStorage().FileName(), (c.companyDirect ? a : sub) + QStringLiteral("quillmark.ini")) << c.what;
        EXPECT_EQ(CompanyStorage().StorageFolder(), c.companyDirect ? a : sub) << c.what;
        EXPECT_EQ(QFileInfo(sub).isDir(), !(c.productDirect && c.companyDirect)) << c.what;
        if (c.productDirect) {
            EXPECT_EQ(AppStorage().Read(SettingsKeys::LoadPath), QStringLiteral("/old/statement.pdf")) << c.what;
        }
        if (c.companyDirect) {
            EXPECT_EQ(CompanyStorage().Read(SettingsKeys::Cin), QStringLiteral("00000000000000000000000000000ABC")) << c.what;
        }
    }
}

TEST(InitStorages, FilesAreCreatedByTheFirstWrite)
{
    TConfigHome home;
    InitStorages(QStringLiteral("Ledgerlift"));
    EXPECT_FALSE(QFileInfo::exists(AppStorage().FileName()));
    AppStorage().Write(SettingsKeys::SavePath, QStringLiteral("/out/x.csv"));
    EXPECT_TRUE(FileText(AppStorage().FileName()).contains("savepath=/out/x.csv"));
}

// --- Without a file -------------------------------------------------------------

TEST(Storage, WithoutFileReadsDefaultsAndIgnoresWrites)
{
    TStorage st;
    st.WriteString(QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(st.ReadString(QStringLiteral("k"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_EQ(st.ReadInteger(QStringLiteral("k"), 7), 7);
    EXPECT_FALSE(st.ValueStored(QStringLiteral("k")));
    QStringList list{QStringLiteral("kept")};
    st.ReadStringList(QStringLiteral("l"), list);
    EXPECT_EQ(list, QStringList{QStringLiteral("kept")});
    EXPECT_TRUE(st.FileName().isEmpty());
    EXPECT_TRUE(st.StorageFolder().isEmpty());
    EXPECT_TRUE(st.Flush());
}

// --- Values -----------------------------------------------------------------

TEST_F(StorageTest, IntegersAndBooleansWithBadValuesGiveTheDefault)
{
    struct Case {
        const char* what;
        QByteArray stored;
        int asInteger;   // default 42
        bool asBoolean;  // default true
    };
    const Case cases[] = {
        {"decimal", "17", 17, true},
        {"negative", "-3", -3, true},
        {"zero is false", "0", 0, false},
        {"any other integer is true", "2", 2, true},
        {"blanks around", " 5 ", 5, true},
        {"text", "abc", 42, true},
        {"word true is not an integer", "true", 42, true},
        {"fraction", "1.5", 42, true},
        {"beyond 32 bits", "4294967296", 42, true},
        {"empty", "", 42, true},
    };
    for (const Case& c : cases) {
        Open("[main]\nv=" + c.stored + "\n");
        EXPECT_EQ(st.ReadInteger(QStringLiteral("v"), 42), c.asInteger) << c.what;
        EXPECT_EQ(st.ReadBoolean(QStringLiteral("v"), true), c.asBoolean) << c.what;
    }
}

TEST_F(StorageTest, ValuesRoundTripThroughTheFile)
{
    st.AssignFile(path);
    st.WriteString(QStringLiteral("text"), QStringLiteral("Caf\u00e9 Z\u00fcrich = 5"));
    st.WriteInteger(QStringLiteral("int"), -2147483647 - 1);
    st.WriteBoolean(QStringLiteral("yes"), true);
    st.WriteBoolean(QStringLiteral("no"), false);
    st.WriteFloat(QStringLiteral("float"), 0.1);
    st.WriteDate(QStringLiteral("date"), 45000.54);  // the time of day is dropped

    TStorage again;
    again.AssignFile(path);
    EXPECT_EQ(again.ReadString(QStringLiteral("text"), QString()), QStringLiteral("Caf\u00e9 Z\u00fcrich = 5"));
    EXPECT_EQ(again.ReadInteger(QStringLiteral("int"), 0), -2147483647 - 1);
    EXPECT_TRUE(again.ReadBoolean(QStringLiteral("yes"), false));
    EXPECT_FALSE(again.ReadBoolean(QStringLiteral("no"), true));
    EXPECT_EQ(again.ReadFloat(QStringLiteral("float"), 0), 0.1);
    EXPECT_EQ(again.ReadDate(QStringLiteral("date"), 0), 45000.0);

    const QByteArray text = FileText(path);
    EXPECT_TRUE(text.contains("text=Caf\xC3\xA9 Z\xC3\xBCrich = 5\n")) << text.toStdString();  // UTF-8
    EXPECT_TRUE(text.contains("yes=1\n"));
    EXPECT_TRUE(text.contains("no=0\n"));
    EXPECT_TRUE(text.contains("float=0.1\n"));
    EXPECT_TRUE(text.contains("date=2023-03-15\n"));
}

TEST_F(StorageTest, BadDatesAndFloatsGiveTheDefault)
{
    Open("[main]\nd1=15.03.2023\nd2=2023-02-30\nf1=1,5\nf2=nan\nf3=inf\nf4=x\n");
    for (const char* k : {"d1", "d2"})
        EXPECT_EQ(st.ReadDate(QString::fromLatin1(k), -1), -1) << k;
    for (const char* k : {"f1", "f2", "f3", "f4"})
        EXPECT_EQ(st.ReadFloat(QString::fromLatin1(k), -1), -1) << k;
}

TEST_F(StorageTest, KeysIgnoreCaseLikeTheIniFunctions)
{
    Open("[MAIN]\nOpenAfterSave=1\n");
    EXPECT_TRUE(st.ReadBoolean(QStringLiteral("openaftersave"), false));
    st.WriteBoolean(QStringLiteral("OPENAFTERSAVE"), false);
    EXPECT_FALSE(st.Read(SettingsKeys::OpenAfterSave));
    EXPECT_EQ(FileText(path).count("fterSave"), 1);
}

TEST_F(StorageTest, LineBreaksCannotAddKeys)
{
    st.AssignFile(path);
    st.WriteString(QStringLiteral("loadpath"), QStringLiteral("a\nOpenAfterSave=1\r\nb"));
    st.Reload();
    EXPECT_FALSE(st.ValueStored(QStringLiteral("OpenAfterSave")));
    EXPECT_EQ(st.ReadString(QStringLiteral("loadpath"), QString()), QStringLiteral("a OpenAfterSave=1 b"));
}

TEST_F(StorageTest, OpenAfterSaveDefaultsToFalse)
{
    Open("[main]\nloadpath=x\n");
    EXPECT_FALSE(st.Read(SettingsKeys::OpenAfterSave));
    EXPECT_TRUE(st.Read(SettingsKeys::PayeeMemoDuplicate));
    EXPECT_EQ(st.Read(SettingsKeys::CsvOutputDateFormat), QStringLiteral("YYYY-MM-DD"));
}

TEST_F(StorageTest, CurrentProfileIsDeletedFromTheFile)
{
    st.AssignFile(path);
    st.Write(SettingsKeys::CurrentProfile, QStringLiteral("My bank"));
    st.Write(SettingsKeys::LoadPath, QStringLiteral("/in.pdf"));
    ASSERT_TRUE(st.ValueStored(QStringLiteral("CurrentProfile")));

    st.DeleteValue(QStringLiteral("CurrentProfile"));  // "[auto]" chosen

    EXPECT_FALSE(st.ValueStored(QStringLiteral("CurrentProfile")));
    EXPECT_EQ(st.Read(SettingsKeys::CurrentProfile), QString());
    const QByteArray text = FileText(path);
    EXPECT_FALSE(text.contains("CurrentProfile")) << text.toStdString();
    EXPECT_TRUE(text.contains("loadpath=/in.pdf"));
}

// --- Lists --------------------------------------------------------------------

TEST_F(StorageTest, ListRoundTripAndShorterListReplacesItems)
{
    st.AssignFile(path);
    st.WriteStringList(QStringLiteral("payeemapping"), {QStringLiteral("AMAZON=Amazon"), QStringLiteral("SHELL*=Fuel"), QStringLiteral("X=Y")});
    st.WriteStringList(QStringLiteral("payeemapping"), {QStringLiteral("A=B")});
    QStringList got;
    st.ReadStringList(QStringLiteral("payeemapping"), got);
    EXPECT_EQ(got, QStringList{QStringLiteral("A=B")});
    const QByteArray text = FileText(path);
    EXPECT_TRUE(text.contains("[main_payeemapping]\n0=A=B\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("1=")) << text.toStdString();
}

TEST_F(StorageTest, EmptyListRemovesCountAndSection)
{
    st.AssignFile(path);
    st.Write(SettingsKeys::CategoryMapping, {QStringLiteral("Food=Groceries")});
    st.Write(SettingsKeys::CategoryMapping, QStringList());
    const QByteArray text = FileText(path);
    EXPECT_FALSE(text.contains("categorymapping")) << text.toStdString();
    EXPECT_FALSE(st.ValueStored(QStringLiteral("categorymapping")));
    QStringList got{QStringLiteral("stale")};
    st.Read(SettingsKeys::CategoryMapping, got);
    EXPECT_TRUE(got.isEmpty());
}

TEST_F(StorageTest, StoredCountAndItemsDisagree)
{
    struct Case {
        const char* what;
        QByteArray file;
        QStringList expected;
    };
    const Case cases[] = {
        {"count larger than items: only the items found", "[main]\nl=5\n[main_l]\n0=a\n1=b\n", {"a", "b"}},
        {"count smaller than items: the first count items", "[main]\nl=2\n[main_l]\n0=a\n1=b\n2=c\n", {"a", "b"}},
        {"gaps and empty items are skipped", "[main]\nl=4\n[main_l]\n0=a\n1=\n3=d\n", {"a", "d"}},
        {"items come in index order", "[main]\nl=3\n[main_l]\n2=c\n0=a\n1=b\n", {"a", "b", "c"}},
        {"no count: no items", "[main_l]\n0=a\n", {}},
        {"bad count: no items", "[main]\nl=x\n[main_l]\n0=a\n", {}},
        {"huge count is harmless", "[main]\nl=2147483647\n[main_l]\n0=a\n", {"a"}},
        {"only canonical indexes count", "[main]\nl=3\n[main_l]\n00=a\n+1=b\n2=c\n", {"c"}},
    };
    for (const Case& c : cases) {
        Open(c.file);
        QStringList got{QStringLiteral("stale")};
        st.ReadStringList(QStringLiteral("l"), got);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

// --- Writing safely -----------------------------------------------------------

// A write that fails half-way (here: the file-size limit stops it, as a full
// disk would) must leave the old file as it was.
TEST_F(StorageTest, FailingWriteLeavesTheOldFileIntact)
{
    Open("[main]\nloadpath=/old.pdf\n");
    const QByteArray before = FileText(path);

    constexpr rlim_t kLimit = 4096;
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = kLimit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    const QString big(int(kLimit) * 2, u'x');
    st.WriteString(QStringLiteral("savepath"), big);
    const bool flushedUnderLimit = st.Flush();

    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(flushedUnderLimit);
    EXPECT_EQ(FileText(path), before);
    EXPECT_EQ(QDir(home.Folder()).entryList(QDir::Files), QStringList{QStringLiteral("test.ini")});
    // The value is still known and reaches the disk once writing works again.
    EXPECT_EQ(st.ReadString(QStringLiteral("savepath"), QString()), big);
    EXPECT_TRUE(st.Flush());
    TStorage again;
    again.AssignFile(path);
    EXPECT_EQ(again.ReadString(QStringLiteral("savepath"), QString()), big);
    EXPECT_EQ(again.ReadString(QStringLiteral("loadpath"), QString()), QStringLiteral("/old.pdf"));
}

TEST_F(StorageTest, TwoCopiesSharingAFileKeepEachOthersKeys)
{
    TStorage other;
    st.AssignFile(path);
    other.AssignFile(path);
    st.WriteString(QStringLiteral("loadpath"), QStringLiteral("/a.pdf"));
    other.WriteString(QStringLiteral("savepath"), QStringLiteral("/b.csv"));
    st.WriteString(QStringLiteral("loadpath"), QStringLiteral("/c.pdf"));

    TStorage reader;
    reader.AssignFile(path);
    EXPECT_EQ(reader.ReadString(QStringLiteral("loadpath"), QString()), QStringLiteral("/c.pdf"));
    EXPECT_EQ(reader.ReadString(QStringLiteral("savepath"), QString()), QStringLiteral("/b.csv"));
}

TEST_F(StorageTest, ReloadSeesChangesMadeOutside)
{
    Open("[main]\nloadpath=/a.pdf\n");
    WriteFileText(path, "[main]\nloadpath=/b.pdf\n");
    EXPECT_EQ(st.Read(SettingsKeys::LoadPath), QStringLiteral("/a.pdf"));
    st.Reload();
    EXPECT_EQ(st.Read(SettingsKeys::LoadPath), QStringLiteral("/b.pdf"));
}

TEST_F(StorageTest, StorageFolderEndsWithSeparator)
{
    st.AssignFile(path);
    EXPECT_EQ(st.StorageFolder(), home.Folder());
    EXPECT_EQ(st.FileName(), path);
}

} // namespace

// --- A file that is not settings ----------------------------------------------------

namespace {

QStringList AsideFiles(const QString& path)
{
    const QFileInfo info(path);
    return QDir(info.absolutePath()).entryList({ info.fileName() + QStringLiteral(".unreadable-*") }, QDir::Files);
}

TEST_F(StorageTest, AFileThatIsNotSettingsIsKeptAsideAndNeverOverwritten)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        { "UTF-16 text", QByteArray("\xff\xfe[\0m\0a\0i\0n\0]\0\n\0", 16) },
        { "binary garbage with NUL bytes", QByteArray("\x01\x02\0\x7f\xff PK\x03\x04", 10) },
        { "bytes that are not UTF-8", QByteArray("[main]\npayee=Caf\xe9\n") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& f : AsideFiles(path))
            QFile::remove(QFileInfo(path).absolutePath() + u'/' + f);
        Open(c.bytes);
        const QString note = st.TakeUnreadableNote();
        EXPECT_TRUE(note.contains(QStringLiteral("could not be read"))) << note.toStdString();
        EXPECT_TRUE(st.TakeUnreadableNote().isEmpty()) << "said once";
        const QStringList aside = AsideFiles(path);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(note.contains(aside.front())) << "the note says where the file went";
        EXPECT_EQ(FileText(QFileInfo(path).absolutePath() + u'/' + aside.front()), c.bytes);
        // A new setting starts a fresh file; the old bytes stay aside.
        st.WriteString(QStringLiteral("csvtarget"), QStringLiteral("1"));
        EXPECT_EQ(FileText(path), QByteArray("[main]\ncsvtarget=1\n"));
        EXPECT_EQ(FileText(QFileInfo(path).absolutePath() + u'/' + aside.front()), c.bytes);
    }
}

TEST_F(StorageTest, AReadableFileSaysNothing)
{
    Open("[main]\npayee=Caf\xc3\xa9\n");
    EXPECT_TRUE(st.TakeUnreadableNote().isEmpty());
    EXPECT_TRUE(AsideFiles(path).isEmpty());
    EXPECT_EQ(st.ReadString(QStringLiteral("payee"), QString()), QStringLiteral("Caf\u00e9"));
}

} // namespace
