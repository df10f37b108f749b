#include "cli/clipboardserve.h"

#include "cli/exitcodes.h"
#include "cli/stderrmessages.h"
#include "gui/qtclipboard.h"

#include <QString>
#include <QtGlobal>

namespace {

constexpr std::chrono::seconds kDefaultWait { 30 };
constexpr int kLongestWaitSeconds = 600;

} // namespace

std::chrono::seconds ClipboardWait()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("LEDGERLIFT_CLIPBOARD_WAIT", &ok);
    if (!ok || seconds < 1 || seconds > kLongestWaitSeconds)
        return kDefaultWait;
    return std::chrono::seconds(seconds);
}

int ServeClipboard(TQtClipboard& clipboard, int conversionCode, TStderrMessages& messages)
{
    if ((conversionCode != kExitOk && conversionCode != kExitIncomplete) || !clipboard.HasServedText())
        return conversionCode;
    const auto wait = ClipboardWait();
    messages.ShowInformation(QStringLiteral("The transactions stay on the clipboard for up to %1 s: paste them "
                                            "now (a clipboard manager keeps them longer).")
                                 .arg(wait.count()));
    if (clipboard.WaitUntilTaken(wait))
        return conversionCode;
    messages.ShowError(QStringLiteral("Nothing took the transactions from the clipboard within %1 s, and the "
                                      "clipboard empties when this program ends. Paste sooner, run a clipboard "
                                      "manager, or choose a file target with --target.")
                           .arg(wait.count()));
    return kExitNotWritten;
}
