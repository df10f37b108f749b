// Message boxes for the workflow's messages.

#include "gui/guimessages.h"

#include "app/myapp.h"

#include <QMessageBox>

namespace {

QString Title()
{
    return QString::fromLatin1(kProductName);
}

} // namespace

void TGuiMessages::ShowInformation(const QString& text)
{
    QMessageBox::information(FParent, Title(), text);
}

void TGuiMessages::ShowError(const QString& text)
{
    QMessageBox::critical(FParent, Title(), text);
}

bool TGuiMessages::AskQuestion(const QString& text, bool defaultAnswer)
{
    const auto preset = defaultAnswer ? QMessageBox::Yes : QMessageBox::No;
    return QMessageBox::question(FParent, Title(), text, QMessageBox::Yes | QMessageBox::No, preset)
        == QMessageBox::Yes;
}
