#pragma once
// The workflow's messages as modal message boxes over the main window,
// titled with the product name.

#include "app/usermessages.h"

#include <QString>

#include <functional>

class QUrl;
class QWidget;

// The title of a message box or small dialog about `subject` (empty: none):
// the product's name once. Some platforms add the application's display
// name to every window title that does not end with it, so a title ends
// with that name when it holds the product's.
QString MessageBoxTitle(const QString& subject = QString());

class TGuiMessages : public IUserMessages {
public:
    using TFolderOpener = std::function<void(const QUrl&)>;

    explicit TGuiMessages(QWidget* parent = nullptr)
        : FParent(parent)
    {
    }
    void SetParent(QWidget* parent) { FParent = parent; }
    // How "Open Folder" opens the folder of a written file; without an
    // opener the confirmation has no such button.
    void SetFolderOpener(TFolderOpener opener) { FOpenFolder = std::move(opener); }
    void SetOpenFolderText(const QString& text) { FOpenFolderText = text; }

    void ShowInformation(const QString& text) override;
    void ShowError(const QString& text) override;
    // An information box with "Open Folder" beside "OK".
    void ShowWritten(const QString& text, const QString& folder) override;
    bool AskQuestion(const QString& text, bool defaultAnswer) override;

private:
    QWidget* FParent;
    TFolderOpener FOpenFolder;
    QString FOpenFolderText = QStringLiteral("Open Folder");
};
