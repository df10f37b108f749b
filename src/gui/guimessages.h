#pragma once
// The workflow's messages as modal message boxes over the main window,
// titled with the product name.

#include "app/usermessages.h"

class QWidget;

class TGuiMessages : public IUserMessages {
public:
    explicit TGuiMessages(QWidget* parent = nullptr)
        : FParent(parent)
    {
    }
    void SetParent(QWidget* parent) { FParent = parent; }

    void ShowInformation(const QString& text) override;
    void ShowError(const QString& text) override;
    bool AskQuestion(const QString& text, bool defaultAnswer) override;

private:
    QWidget* FParent;
};
