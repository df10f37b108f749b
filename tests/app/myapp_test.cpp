#include "app/myapp.h"
#include "app/storage.h"
#include "testenv.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Every variable that feeds the service addresses.
const char* const kAddressVariables[] = {
    "LEDGERLIFT_SERVICE_BASE_URL", "LEDGERLIFT_VERSION_URL", "LEDGERLIFT_DOWNLOAD_URL", "LEDGERLIFT_DOWNLOAD_WEB_URL",
    "LEDGERLIFT_MANUAL_URL", "LEDGERLIFT_ACTIVATE_URL", "LEDGERLIFT_TRANSLATE_URL",
};

TEST(MyApp, VersionTakesTheStartOfOriginTxt)
{
    struct Case {
        const char* what;
        const char* origin;  // nullptr: no file
        QString version;
    };
    const Case cases[] = {
        {"no file", nullptr, QStringLiteral("1.2.3")},
        {"first line appended", "partner\nsecond line\n", QStringLiteral("1.2.3-partner")},
        {"trimmed", "  shop x  \r\n", QStringLiteral("1.2.3-shop x")},
        {"at most 50 characters", "0123456789012345678901234567890123456789012345678901234567890\n",
         QStringLiteral("1.2.3-01234567890123456789012345678901234567890123456789")},
        {"empty first line", "\nlater\n", QStringLiteral("1.2.3")},
        {"blank first line", "   \n", QStringLiteral("1.2.3")},
        {"empty file", "", QStringLiteral("1.2.3")},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        if (c.origin) {
            QFile f(dir.filePath(QStringLiteral("origin.txt")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.origin);
        }
        EXPECT_EQ(TMyApp::ComposeVersion(QStringLiteral("1.2.3"), dir.path()), c.version) << c.what;
    }
}

TEST(MyApp, NameVersionAndCaption)
{
    TMyApp app;
    EXPECT_EQ(app.Name, QStringLiteral("Ledgerlift"));
    EXPECT_EQ(app.SetupFileName, QStringLiteral("Ledgerlift.zip"));
    EXPECT_TRUE(app.Version.startsWith(TMyApp::BuildVersion()));
    EXPECT_FALSE(TMyApp::BuildVersion().isEmpty());
    app.Version = QStringLiteral("0.1.0-partner");
    EXPECT_EQ(app.Caption(), QStringLiteral("Ledgerlift (0.1.0-partner)"));
}

TEST(MyApp, MachineIdIsMadeOnceAndKept)
{
    TConfigHome home;
    InitStorages(QStringLiteral("Ledgerlift"));
    TMyApp first;
    first.InitStorage(&AppStorage(), &CompanyStorage());
    first.LoadFromStorage();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(first.MachineID).hasMatch()) << first.MachineID.toStdString();

    InitStorages(QStringLiteral("Ledgerlift"));  // the next start
    TMyApp second;
    second.InitStorage(&AppStorage(), &CompanyStorage());
    second.LoadFromStorage();
    EXPECT_EQ(second.MachineID, first.MachineID);

    second.SetMachineID();
    EXPECT_NE(second.MachineID, first.MachineID);
    TStorage company;
    company.AssignFile(CompanyStorage().FileName());
    EXPECT_EQ(company.Read(SettingsKeys::Cin), second.MachineID);
    EXPECT_FALSE(AppStorage().ValueStored(QStringLiteral("cin")));  // never in the product file
}

class ServiceAddressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* v : kAddressVariables)
            env.Unset(v);
        ASSERT_TRUE(home.IsValid());
        st.AssignFile(home.Folder() + QStringLiteral("Ledgerlift.ini"));
    }
    TEnvGuard env;
    TConfigHome home;
    TStorage st;
};

TEST_F(ServiceAddressTest, EveryAddressDerivesFromTheBase)
{
    for (const char* base : {"https://svc.test/", "https://svc.test"}) {
        env.Set("LEDGERLIFT_SERVICE_BASE_URL", base);
        TMyApp app;
        EXPECT_EQ(app.VersionURL, QStringLiteral("https://svc.test/update/ledgerlift.inf")) << base;
        EXPECT_EQ(app.DownloadURL, QStringLiteral("https://svc.test/update/ledgerlift.zip")) << base;
        EXPECT_EQ(app.DownloadWebURL, QStringLiteral("https://svc.test/download/")) << base;
        EXPECT_EQ(app.ManualURL, QStringLiteral("https://svc.test/manual/")) << base;
        EXPECT_EQ(app.ActivateURL, QStringLiteral("https://svc.test/app/activate")) << base;
        EXPECT_EQ(app.TranslateURL, QStringLiteral("https://svc.test/lib/translate.php")) << base;
    }
}

TEST_F(ServiceAddressTest, EnvironmentBeatsFileBeatsBase)
{
    struct Case {
        const char* what;
        const char* envBase;      // nullptr: unset
        const char* envActivate;  // nullptr: unset
        const char* fileBase;     // nullptr: no key
        const char* fileActivate; // nullptr: no key
        QString activate;
        QString version;
    };
    const Case cases[] = {
        {"file base", nullptr, nullptr, "http://file.test/", nullptr, QStringLiteral("http://file.test/app/activate"),
         QStringLiteral("http://file.test/update/ledgerlift.inf")},
        {"environment base beats file base", "http://env.test/", nullptr, "http://file.test/", nullptr,
         QStringLiteral("http://env.test/app/activate"), QStringLiteral("http://env.test/update/ledgerlift.inf")},
        {"file address beats the base", "http://env.test/", nullptr, nullptr, "http://act.test/a", QStringLiteral("http://act.test/a"),
         QStringLiteral("http://env.test/update/ledgerlift.inf")},
        {"environment address beats the file address", nullptr, "http://127.0.0.1:9/activate", nullptr, "http://act.test/a",
         QStringLiteral("http://127.0.0.1:9/activate"), QString()},
        {"empty environment address switches the service off", "http://env.test/", "", nullptr, "http://act.test/a", QString(),
         QStringLiteral("http://env.test/update/ledgerlift.inf")},
        {"empty file address switches the service off", "http://env.test/", nullptr, nullptr, "", QString(),
         QStringLiteral("http://env.test/update/ledgerlift.inf")},
        {"empty file base switches every derived service off", nullptr, nullptr, "", nullptr, QString(), QString()},
    };
    for (const Case& c : cases) {
        TEnvGuard caseEnv;
        if (c.envBase)
            caseEnv.Set("LEDGERLIFT_SERVICE_BASE_URL", c.envBase);
        if (c.envActivate)
            caseEnv.Set("LEDGERLIFT_ACTIVATE_URL", c.envActivate);
        st.DeleteValue(QStringLiteral("ServiceBaseURL"));
        st.DeleteValue(QStringLiteral("ActivateURL"));
        if (c.fileBase)
            st.Write(SettingsKeys::ServiceBaseUrl, QString::fromUtf8(c.fileBase));
        if (c.fileActivate)
            st.Write(SettingsKeys::ActivateUrl, QString::fromUtf8(c.fileActivate));

        TMyApp app;
        app.ResolveServiceAddresses(&st);
        EXPECT_EQ(app.ActivateURL, c.activate) << c.what;
        if (!c.version.isNull()) {
            EXPECT_EQ(app.VersionURL, c.version) << c.what;
        }
    }
}

TEST_F(ServiceAddressTest, LoadFromStorageReadsAddressesFromTheProductFile)
{
    st.Write(SettingsKeys::ActivateUrl, QStringLiteral("http://act.test/activate"));
    TStorage company;
    company.AssignFile(home.Folder() + QStringLiteral("quillmark.ini"));
    TMyApp app;
    app.InitStorage(&st, &company);
    app.LoadFromStorage();
    EXPECT_EQ(app.ActivateURL, QStringLiteral("http://act.test/activate"));
}

} // namespace
