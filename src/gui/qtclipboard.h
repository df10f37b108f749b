#pragma once
// The system clipboard as the Clipboard target's sink.

#include "output/clipboardsink.h"

class TQtClipboard : public IClipboardSink {
public:
    // Needs a running QGuiApplication; false without one.
    bool setText(const QString& text) override;
};
