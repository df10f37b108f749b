#pragma once
// The system clipboard as the Clipboard target's sink.
//
// On X11 and Wayland the clipboard is not a store: the program that copied
// keeps the text and hands it over when another program pastes. A
// conversion without a window ends right after it has copied, so it keeps
// serving the text for a while (WaitUntilTaken) until a paste or a clipboard
// manager has taken it.

#include "output/clipboardsink.h"

#include <chrono>

class TServedText;

class TQtClipboard : public IClipboardSink {
public:
    // Needs a running QGuiApplication; false without one.
    bool setText(const QString& text) override;

    // Whether setText put a text on the clipboard.
    bool HasServedText() const { return FServed != nullptr; }

    // Serves the text until another program has asked for it or has taken
    // the clipboard over, then a short while longer so that a long text
    // handed over in parts arrives whole. False when neither happened
    // within `limit`.
    bool WaitUntilTaken(std::chrono::milliseconds limit);

private:
    TServedText* FServed = nullptr; // owned by the clipboard
};
