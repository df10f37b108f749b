#include "i18n/i18nfixture.h"
#include "i18n/selftranslatetexts.h"
#include "i18n/translationsubmit.h"
#include "services/testhttpserver.h"

#include <gtest/gtest.h>

namespace {

class TranslationSubmitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        srv.server.Post("/lib/translate.php", [this](const httplib::Request& req, httplib::Response& res) {
            srv.Record(req);
            std::lock_guard<std::mutex> lock(partsMutex);
            for (const auto& [name, part] : req.files)
                parts[name] = part;
            res.set_content("Danke!", "text/plain; charset=utf-8");
        });
        srv.server.Post("/broken/lib/translate.php", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        srv.server.Post("/long/lib/translate.php", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kMaxShownResponseChars * 3, 'a'), "text/plain");
        });
        srv.Start();
        ASSERT_TRUE(dir.isValid());
        file = dir.path() + QStringLiteral("/de-at.lng");
        ASSERT_TRUE(WriteBytes(file, "[TfmMain]\n10003=Durchsuchen\n"));
    }

    TTranslationServiceInfo Info(const char* path) const
    {
        return { QStringLiteral("Ledgerlift"), QStringLiteral("0.1.0-test"), path ? srv.Url(path) : QString(),
            QStringLiteral("help@example.org") };
    }

    TTestHttpServer srv;
    std::mutex partsMutex;
    std::map<std::string, httplib::MultipartFormData> parts;
    QTemporaryDir dir;
    QString file;
    TSelfTranslateTexts texts;
};

TEST_F(TranslationSubmitTest, ServiceReceivesTheFourFieldsAndTheAnswerIsShown)
{
    TScriptedPrompts prompts;
    EXPECT_TRUE(SendLanguageFile(QStringLiteral("de-at"), file, Info("/lib/translate.php"), prompts, texts));
    ASSERT_EQ(srv.Requests().size(), 1u);
    EXPECT_EQ(srv.Requests()[0].path, "/lib/translate.php");
    EXPECT_EQ(srv.Requests()[0].contentType.rfind("multipart/form-data", 0), 0u);
    std::lock_guard<std::mutex> lock(partsMutex);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts["type"].content, "Ledgerlift");
    EXPECT_EQ(parts["version"].content, "0.1.0-test");
    EXPECT_EQ(parts["language"].content, "de-at");
    EXPECT_EQ(parts["file"].filename, "de-at.lng");
    EXPECT_EQ(parts["file"].content, "[TfmMain]\n10003=Durchsuchen\n");
    EXPECT_FALSE(parts["file"].content_type.empty());
    EXPECT_EQ(prompts.Informations, QStringList { QStringLiteral("Received response:\nDanke!") });
    EXPECT_TRUE(prompts.Errors.isEmpty());
}

TEST_F(TranslationSubmitTest, FailuresAskTheUserToMailTheFile)
{
    TTestSocket refusing(/*listening=*/false);
    struct Case {
        const char* what;
        TTranslationServiceInfo info;
        QString file;
    };
    TTranslationServiceInfo refused = Info(nullptr);
    refused.SubmitUrl = refusing.Url("/lib/translate.php");
    const Case cases[] = {
        { "error status", Info("/broken/lib/translate.php"), file },
        { "nobody listening", refused, file },
        { "service switched off", Info(nullptr), file },
        { "file gone", Info("/lib/translate.php"), dir.path() + QStringLiteral("/missing.lng") },
    };
    for (const Case& c : cases) {
        TScriptedPrompts prompts;
        EXPECT_FALSE(SendLanguageFile(QStringLiteral("de-at"), c.file, c.info, prompts, texts)) << c.what;
        EXPECT_EQ(prompts.Errors,
            QStringList { texts.SendFailedMessage(c.file, QStringLiteral("help@example.org")) })
            << c.what;
        EXPECT_TRUE(prompts.Errors.value(0).contains(QStringLiteral("help@example.org"))) << c.what;
        EXPECT_TRUE(prompts.Informations.isEmpty()) << c.what;
    }
    EXPECT_TRUE(srv.Requests().empty()) << "nothing reached the working service";
}

TEST_F(TranslationSubmitTest, LongAnswersAreCut)
{
    TScriptedPrompts prompts;
    EXPECT_TRUE(
        SendLanguageFile(QStringLiteral("de"), file, Info("/long/lib/translate.php"), prompts, texts));
    ASSERT_EQ(prompts.Informations.size(), 1);
    EXPECT_EQ(prompts.Informations[0].size(), texts.ReceivedResponse.size() + 1 + kMaxShownResponseChars);
}

} // namespace
