#pragma once
// How the translation editor's saving and sending ask the user: message
// boxes and a save dialog in the window, scripted answers in tests.

#include <QString>

class ISelfTranslatePrompts {
public:
    virtual ~ISelfTranslatePrompts() = default;
    virtual void ShowError(const QString& text) = 0;
    virtual void ShowInformation(const QString& text) = 0;
    virtual bool AskYesNo(const QString& text) = 0;
    // A save dialog titled `title` that asks before overwriting, preset to
    // `preset`; the chosen file, or empty when cancelled.
    virtual QString AskSaveFileName(const QString& title, const QString& preset) = 0;
};
