#pragma once
// The end of a windowless conversion to the Clipboard target. The copying
// program owns the clipboard's text on Linux desktops: when it ends before
// anything has taken the text, the clipboard is empty again. So the run
// waits, for a limited time, until a paste or a clipboard manager has taken
// it, and says so.

#include <chrono>

class TQtClipboard;
class TStderrMessages;

// How long the text is served: LEDGERLIFT_CLIPBOARD_WAIT in whole seconds
// (1 to 600), else 30 seconds.
std::chrono::seconds ClipboardWait();

// After a conversion that ended with `conversionCode`: when it put text on
// the clipboard, serves it and answers the code, or kExitNotWritten with a
// message when nothing took the text in time. Other codes pass unchanged.
int ServeClipboard(TQtClipboard& clipboard, int conversionCode, TStderrMessages& messages);
