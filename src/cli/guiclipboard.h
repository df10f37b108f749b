#pragma once
// The system clipboard for the Clipboard target of a windowless conversion
// run where a display is there. Needs a QGuiApplication.

#include "output/clipboardsink.h"

class TGuiClipboard : public IClipboardSink {
public:
    bool setText(const QString& text) override;
};
