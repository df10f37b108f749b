// The Clipboard target writes through QClipboard.

#include "gui/qtclipboard.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

namespace {

// After the first request, how long the text is still served: a paste may
// ask several times (each format, a long text in increments).
constexpr std::chrono::milliseconds kGraceAfterRequest { 1000 };
constexpr std::chrono::milliseconds kPollInterval { 50 };

QClipboard* SystemClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

// The clipboard's data, counting the requests other programs make for it
// once it is armed (our own read-back after copying does not count).
class TServedText final : public QMimeData {
public:
    void Arm() { FArmed = true; }
    int Requests() const { return FRequests; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        if (FArmed)
            ++FRequests;
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    bool FArmed = false;
    mutable int FRequests = 0;
};

bool TQtClipboard::setText(const QString& text)
{
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard)
        return false;
    auto* data = new TServedText;
    data->setText(text);
    clipboard->setMimeData(data); // the clipboard owns it from here
    if (clipboard->text() != text) {
        FServed = nullptr;
        return false;
    }
    data->Arm();
    FServed = data;
    return true;
}

bool TQtClipboard::WaitUntilTaken(std::chrono::milliseconds limit)
{
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard || !FServed)
        return false;
    // The clipboard deletes our data when another program takes it over.
    QPointer<QMimeData> served(FServed);
    bool taken = false;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer grace;
    grace.setSingleShot(true);
    QObject::connect(&grace, &QTimer::timeout, &loop, &QEventLoop::quit);
    int requestsSeen = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!served || !clipboard->ownsClipboard()) {
            taken = true; // a clipboard manager or another copy owns it now
            loop.quit();
            return;
        }
        const int requests = FServed->Requests();
        if (requests != requestsSeen) {
            requestsSeen = requests;
            taken = true;
            grace.start(kGraceAfterRequest);
        }
    });
    deadline.start(limit);
    poll.start(kPollInterval);
    loop.exec();
    if (!served)
        FServed = nullptr;
    return taken;
}
