#pragma once
// Where the Clipboard target puts its text. The window supplies the system
// clipboard; the output layer itself knows no GUI.

#include <QString>

class IClipboardSink {
public:
    virtual ~IClipboardSink() = default;
    // Replaces the clipboard's text (Unicode); false when it could not be set.
    virtual bool setText(const QString& text) = 0;
};
