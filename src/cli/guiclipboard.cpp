// The system clipboard through Qt.

#include "cli/guiclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

bool TGuiClipboard::setText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    // Read back: a platform without a usable clipboard drops the text.
    return clipboard->text() == text;
}
