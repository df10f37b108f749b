// The Clipboard target writes through QClipboard.

#include "gui/qtclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

bool TQtClipboard::setText(const QString& text)
{
    QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::clipboard()
        : nullptr;
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return clipboard->text() == text;
}
