// The update offer window: its texts and their translation, "Update Now"
// with progress, success and failure, "Later" before and during a download,
// and the product link.

#include "gui/selfupdatewindow.h"
#include "common/testapplication.h"
#include "i18n/languagekeys.h"
#include "i18n/translator.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the update window against a fake download and checks texts, translation, button states and
// modal results. Proceed builds the fake, which records in the fixture what the window did with
// it. Tests that call exec or ShowUpdate block in a nested event loop, so they queue their clicks
// or keys with zero timers beforehand and keep a THangGuard as a way out. The product link is
// checked through a callback that collects the URLs instead of opening a browser.
const QString kProductUrl = QStringLiteral("https://example.invalid/download/");

// Closes any dialog still open after a while, so a test whose dialog does
// not close fails instead of hanging. Disarmed when it goes out of scope.
class THangGuard {
public:
    THangGuard()
    {
        FTimer.setSingleShot(true);
        // The timeout is delivered by whichever event loop is running, including the nested one of
        // exec(), so it reaches a dialog that blocks the test. done(-1) makes exec() return -1,
        // and the test goes on to its result check.
        QObject::connect(&FTimer, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                    d->done(-1);
            }
        });
        // Ten seconds from construction, so the guard has to be created before the blocking call.
        // Destroying the timer cancels the timeout.
        FTimer.start(10'000);
    }

private:
    QTimer FTimer;
};

// Sends press and release straight to the widget, so both are handled before the function returns,
// whatever the real mouse does. The widget must be larger than 2 by 2 pixels for the point to lie
// inside it.
void Click(QWidget* w)
{
    const QPointF at(2, 2);
    QMouseEvent press(
        QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The second button argument is the state after the event: on release nothing is held any
    // more, hence NoButton.
    QMouseEvent release(
        QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

class SelfUpdateWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(EnsureTestApplication(), nullptr); }

    template <class T> T* Child(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QLatin1String(name));
        // EXPECT is used because ASSERT cannot return from a function with a result. A missing
        // child is reported by name and the caller receives null.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // A proceed operation that behaves like the engine: reports the given
    // positions, asking the cancel callback after each, and always ends by
    // calling the failure callback.
    TUpdateProceedProc Proceed(std::vector<int> positions, bool succeeds)
    {
        // Positions and outcome are copied into the closure, while the counters are reached
        // through this, so the closure may be used only while the fixture exists.
        return [this, positions, succeeds](const TUpdateProgressProc& progress,
                   const TUpdateCancelProc& cancel, const TUpdateFailureProc& failure) {
            ++proceedCalls;
            bool ok = succeeds;
            for (const int p : positions) {
                progress(p);
                // Sampled after the report, because the bar is hidden until the first one. Once
                // true it stays true, and a test that leaves bar null simply keeps false.
                barVisibleDuringDownload = barVisibleDuringDownload || (bar && bar->isVisible());
                // Asked after the report, so the position during which the user cancels is still
                // shown. With 10, 20, 30 and a cancel at 10, the loop ends before 20 is reported
                // and the result is false even if succeeds is true.
                if (cancel()) {
                    cancelled = true;
                    ok = false;
                    break;
                }
            }
            // Called after a success too, so the window has to judge the outcome by the returned
            // bool and not by whether this callback ran.
            failure();
            return ok;
        };
    }

    int proceedCalls = 0;
    bool cancelled = false;
    bool barVisibleDuringDownload = false;
    // Not owned: it points at a child of the window under test and has to be set again for each
    // new window.
    QProgressBar* bar = nullptr;
    std::vector<QUrl> opened;
};

TEST_F(SelfUpdateWindowTest, ShowsTheOffer)
{
    TfmSelfUpdate w(nullptr, [this](const QUrl& u) { opened.push_back(u); });
    w.Offer(QStringLiteral("3.9.508.0"), QStringLiteral("Reads more banks"), Proceed({}, true),
        QStringLiteral("Download page"), kProductUrl);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Auto Update"));
    EXPECT_TRUE(w.isModal());
    EXPECT_EQ(Child<QLabel>(w, "laVersion")->text(), QStringLiteral("New version 3.9.508.0 is available!"));
    EXPECT_EQ(Child<QLabel>(w, "laDescription")->text(), QStringLiteral("Additional details:"));
    auto* description = Child<QPlainTextEdit>(w, "meDescription");
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Reads more banks"));
    EXPECT_TRUE(description->isReadOnly());
    auto* link = Child<QLabel>(w, "www");
    EXPECT_EQ(link->text(), QStringLiteral("Download page"));
    auto* update = Child<QPushButton>(w, "btUpdate");
    EXPECT_EQ(update->text(), QStringLiteral("Update Now"));
    EXPECT_TRUE(update->isDefault());
    EXPECT_EQ(Child<QPushButton>(w, "btLater")->text(), QStringLiteral("Later"));
    // A child of an unshown window counts as invisible anyway, so the window must be shown for the
    // next check to prove that the bar itself is hidden.
    w.show();
    EXPECT_FALSE(Child<QProgressBar>(w, "ProgressBar1")->isVisible()) << "hidden until the first report";
}

// By default a QLabel guesses the format and would render text that looks like HTML. The labels
// must therefore be set to PlainText, and the description must return its tags as ordinary
// characters.
TEST_F(SelfUpdateWindowTest, ServiceTextsAreNeverMarkup)
{
    TfmSelfUpdate w;
    w.Offer(QStringLiteral("<img src=x>9"), QStringLiteral("<b>bold</b>"), Proceed({}, true),
        QStringLiteral("<i>x</i>"), kProductUrl);
    EXPECT_EQ(Child<QLabel>(w, "laVersion")->textFormat(), Qt::PlainText);
    EXPECT_EQ(Child<QLabel>(w, "laDescription")->textFormat(), Qt::PlainText);
    EXPECT_EQ(Child<QLabel>(w, "www")->textFormat(), Qt::PlainText);
    EXPECT_EQ(Child<QPlainTextEdit>(w, "meDescription")->toPlainText(), QStringLiteral("<b>bold</b>"));
}

TEST_F(SelfUpdateWindowTest, TranslatesThroughItsSection)
{
    TfmSelfUpdate w;
    w.Offer(QStringLiteral("3.9.508.0"), QString(), Proceed({}, true), QString(), kProductUrl);
    EXPECT_EQ(w.GetTranslateSectionName(), QStringLiteral("TfmSelfUpdate"));
    // Goes through the interface, the way a translator addresses any window.
    ITranslatable& t = w;
    t.Translate(LanguageKeys::kUpdateTitle, QStringLiteral("Automatische Aktualisierung"));
    t.Translate(LanguageKeys::kUpdateNewVersion, QStringLiteral("Version %s ist verfügbar!"));
    t.Translate(LanguageKeys::kUpdateDetails, QStringLiteral("Weitere Angaben:"));
    t.Translate(LanguageKeys::kUpdateNow, QStringLiteral("Jetzt aktualisieren"));
    t.Translate(LanguageKeys::kUpdateLater, QStringLiteral("Später"));
    // Accepted and without effect, and keys of other windows.
    t.Translate(LanguageKeys::kUpdateDownloading, QStringLiteral("Lade..."));
    t.Translate(LanguageKeys::kUpdateFailed, QStringLiteral("Fehler"));
    t.Translate(10003, QStringLiteral("Durchsuchen"));
    t.PostTranslate();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Automatische Aktualisierung"));
    EXPECT_EQ(Child<QLabel>(w, "laVersion")->text(), QStringLiteral("Version 3.9.508.0 ist verfügbar!"));
    EXPECT_EQ(Child<QLabel>(w, "laDescription")->text(), QStringLiteral("Weitere Angaben:"));
    EXPECT_EQ(Child<QPushButton>(w, "btUpdate")->text(), QStringLiteral("Jetzt aktualisieren"));
    EXPECT_EQ(Child<QPushButton>(w, "btLater")->text(), QStringLiteral("Später"));
}

TEST_F(SelfUpdateWindowTest, TranslatorFindsItsSectionInALanguageFile)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("de.lng")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Key 31004 stands in both sections with different texts. If the lookup ignored the section
    // name, the button could show "Falsch".
    file.write("[TfmMain]\n31004=Falsch\n[TfmSelfUpdate]\n31001=Aktualisierung\n31004=Jetzt aktualisieren\n");
    // Closing flushes the buffered text to disk, so the translator reads the complete file.
    file.close();
    TTolvaneTranslator translator(QStringLiteral("Ledgerlift"));
    translator.AddTranslationPath(dir.path() + u'/');
    translator.SetLanguage(QStringLiteral("de"));
    TfmSelfUpdate w;
    w.Offer(QStringLiteral("3.9.508.0"), QString(), Proceed({}, true), QString(), kProductUrl);
    EXPECT_TRUE(translator.Translate(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Aktualisierung"));
    EXPECT_EQ(Child<QPushButton>(w, "btUpdate")->text(), QStringLiteral("Jetzt aktualisieren"));
    EXPECT_EQ(Child<QPushButton>(w, "btLater")->text(), QStringLiteral("Later"))
        << "a key the file lacks keeps its text";
    // The window was declared after the translator and is destroyed first, so it is taken out of
    // the translator while it still exists.
    translator.RemoveForm(&w);
}

TEST_F(SelfUpdateWindowTest, ModalResults)
{
    // One row per way to leave the window. The positions feed the fake download, and cancelled is
    // what its cancel callback must have reported. A cancelled download ends as uoFailed, while
    // uoLater is expected when no download was started.
    struct Case {
        const char* what;
        std::vector<int> positions;
        bool succeeds;
        bool clickUpdate; // else Later
        bool laterDuringDownload;
        int result;
        bool cancelled;
    };
    const Case cases[] = {
        { "update started", { 10, 55, 100 }, true, true, false, uoStarted, false },
        { "update failed", { 10, 55, 100 }, false, true, false, uoFailed, false },
        { "Later before anything", {}, true, false, false, uoLater, false },
        { "Later during the download", { 10, 20, 30, 40, 50 }, true, true, true, uoFailed, true },
    };
    for (const Case& c : cases) {
        // The fixture lives through the whole loop, so the records of the previous case must be
        // cleared before the next window.
        proceedCalls = 0;
        cancelled = false;
        barVisibleDuringDownload = false;
        TfmSelfUpdate w;
        // Set before exec() because the fake download looks at the bar while it runs.
        bar = Child<QProgressBar>(w, "ProgressBar1");
        w.Offer(
            QStringLiteral("3.9.508.0"), QString(), Proceed(c.positions, c.succeeds), QString(), kProductUrl);
        auto* update = Child<QPushButton>(w, "btUpdate");
        auto* later = Child<QPushButton>(w, "btLater");
        // The first change of the bar, to 10, queues a single click on Later. Being queued, it is
        // delivered when events are next processed, so this case passes only if the window handles
        // events between the report and the cancel question.
        if (c.laterDuringDownload) {
            // "Later" is pressed while the first block is being reported.
            QObject::connect(
                bar, &QProgressBar::valueChanged, later,
                [later](int) { QTimer::singleShot(0, later, &QPushButton::click); },
                Qt::SingleShotConnection);
        }
        // Queued before exec(), which blocks; the click arrives once the dialog's own event loop
        // is running.
        QTimer::singleShot(0, c.clickUpdate ? update : later, &QPushButton::click);
        THangGuard guard;
        EXPECT_EQ(w.exec(), c.result) << c.what;
        EXPECT_EQ(proceedCalls, c.clickUpdate ? 1 : 0) << c.what;
        EXPECT_EQ(cancelled, c.cancelled) << c.what;
        if (c.clickUpdate) {
            // The button must still be disabled after the dialog has ended, whether the download
            // succeeded, failed or was cancelled.
            EXPECT_FALSE(update->isEnabled()) << c.what;
            EXPECT_TRUE(barVisibleDuringDownload) << c.what;
        }
        if (c.cancelled) {
            // The first row of positions is 10, and the cancel is seen right after it, so a value
            // of 20 would mean that the download went on.
            EXPECT_EQ(bar->value(), 10) << c.what << ": no report after the cancel";
        } else if (!c.positions.empty() && c.clickUpdate) {
            EXPECT_EQ(bar->value(), c.positions.back()) << c.what;
        }
    }
}

// QDialog turns Escape into a rejection, which must give the same result as pressing Later and
// must not start the download. The key is sent from a timer so that it arrives while exec() is
// running.
TEST_F(SelfUpdateWindowTest, ClosingIsLater)
{
    TfmSelfUpdate w;
    w.Offer(QStringLiteral("3.9.508.0"), QString(), Proceed({}, true), QString(), kProductUrl);
    QTimer::singleShot(0, &w, [&w] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &escape);
    });
    THangGuard guard;
    EXPECT_EQ(w.exec(), int(uoLater));
    EXPECT_EQ(proceedCalls, 0);
}

TEST_F(SelfUpdateWindowTest, LinkOpensTheProductPageAndTurnsBoldUnderTheMouse)
{
    TfmSelfUpdate w(nullptr, [this](const QUrl& u) { opened.push_back(u); });
    w.Offer(QStringLiteral("3.9.508.0"), QString(), Proceed({}, true), QStringLiteral("Download page"),
        kProductUrl);
    w.show();
    auto* link = Child<QLabel>(w, "www");
    EXPECT_FALSE(link->font().bold());
    // Enter and leave are sent by hand, so the test does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(link, &enter);
    EXPECT_TRUE(link->font().bold());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->font().bold());

    Click(link);
    // Comparing the whole list also catches a link that opens the page twice for one click.
    EXPECT_EQ(opened, std::vector<QUrl>({ QUrl(kProductUrl) }));
    EXPECT_TRUE(w.isVisible()) << "the offer stays open";
    EXPECT_EQ(proceedCalls, 0);
}

TEST_F(SelfUpdateWindowTest, ShowUpdateReturnsTheModalResult)
{
    // ShowUpdate creates its window itself, so the test can reach it only as the active modal
    // widget, from a timer queued before the call. If no such window is active, nothing is clicked
    // and the guard has to end the wait.
    QTimer::singleShot(0, [] {
        if (auto* w = qobject_cast<TfmSelfUpdate*>(QApplication::activeModalWidget()))
            w->findChild<QPushButton*>(QStringLiteral("btUpdate"))->click();
    });
    THangGuard guard;
    EXPECT_EQ(TfmSelfUpdate::ShowUpdate(
                  QStringLiteral("3.9.508.0"), QString(), Proceed({ 50, 100 }, true), QString(), kProductUrl),
        int(uoStarted));
    EXPECT_EQ(proceedCalls, 1);
}

} // namespace
