// Message boxes for the workflow's messages.

#include "gui/guimessages.h"

#include "app/myapp.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

QString MessageBoxTitle(const QString& subject)
{
    const QString product = QString::fromLatin1(kProductName);
    const QString display = QGuiApplication::applicationDisplayName();
    const QString name = display.contains(product) ? display : product;
    return subject.isEmpty() ? name : subject + QStringLiteral(" - ") + name;
}

void TGuiMessages::ShowInformation(const QString& text)
{
    QMessageBox::information(FParent, MessageBoxTitle(), text);
}

void TGuiMessages::ShowError(const QString& text)
{
    QMessageBox::critical(FParent, MessageBoxTitle(), text);
}

void TGuiMessages::ShowWritten(const QString& text, const QString& folder)
{
    QMessageBox box(QMessageBox::Information, MessageBoxTitle(), text, QMessageBox::Ok, FParent);
    box.setObjectName(QStringLiteral("WrittenMessage"));
    QPushButton* open = nullptr;
    if (FOpenFolder && !folder.isEmpty()) {
        open = box.addButton(FOpenFolderText, QMessageBox::ActionRole);
        open->setObjectName(QStringLiteral("btOpenFolder"));
    }
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    if (open && box.clickedButton() == open)
        FOpenFolder(QUrl::fromLocalFile(folder));
}

bool TGuiMessages::AskQuestion(const QString& text, bool defaultAnswer)
{
    const auto preset = defaultAnswer ? QMessageBox::Yes : QMessageBox::No;
    return QMessageBox::question(FParent, MessageBoxTitle(), text, QMessageBox::Yes | QMessageBox::No, preset)
        == QMessageBox::Yes;
}
