#pragma once
// Shared pieces of the localisation tests: a window that records what the
// translator tells it, scripted answers for the editor's questions, and a
// translator over two temporary folders (settings folder first, then the
// executable's folder) with the installer's language variable cleared.

#include "app/testenv.h"
#include "i18n/editorprompts.h"
#include "i18n/translatable.h"
#include "i18n/translator.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TRecordingWindow : public ITranslatable {
public:
    explicit TRecordingWindow(QString section)
        : FSection(std::move(section))
    {
    }
    void Translate(quint16 iKey, const QString& value) override { Keys.append({ iKey, value }); }
    void PostTranslate() override { ++PostCount; }
    QString GetTranslateSectionName() const override { return FSection; }

    // The value the last pass gave a key, or "<none>".
    QString Last(quint16 key) const
    {
        for (auto it = Keys.crbegin(); it != Keys.crend(); ++it) {
            if (it->first == key)
                return it->second;
        }
        return QStringLiteral("<none>");
    }

    QList<QPair<quint16, QString>> Keys;
    int PostCount = 0;

private:
    QString FSection;
};

class TScriptedPrompts : public ISelfTranslatePrompts {
public:
    void ShowError(const QString& text) override { Errors.append(text); }
    void ShowInformation(const QString& text) override { Informations.append(text); }
    bool AskYesNo(const QString& text) override
    {
        Questions.append(text);
        return AnswerYes;
    }
    QString AskSaveFileName(const QString& title, const QString& preset) override
    {
        DialogTitles.append(title);
        DialogPresets.append(preset);
        return SaveAnswers.isEmpty() ? QString() : SaveAnswers.takeFirst();
    }

    bool AnswerYes = false;
    QStringList SaveAnswers; // one per dialog; none left means cancel
    QStringList Errors, Informations, Questions, DialogTitles, DialogPresets;
};

inline bool WriteBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

class TranslatorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsDir.isValid() && exeDir.isValid());
        env.Unset("LEDGERLIFT_INSTALLER_LANGUAGE");
        translator.SetCurrentLocale(QLocale(QStringLiteral("en_US")));
        translator.AppendTranslationPath(exeDir.path());
        translator.AddTranslationPath(settingsDir.path());
    }

    QString SettingsFile(const char* leaf) const { return settingsDir.path() + u'/' + QLatin1String(leaf); }
    QString ExeFile(const char* leaf) const { return exeDir.path() + u'/' + QLatin1String(leaf); }

    TEnvGuard env;
    QTemporaryDir settingsDir;
    QTemporaryDir exeDir;
    TTolvaneTranslator translator { QStringLiteral("Ledgerlift") };
};
