#pragma once
// The notice with the most important advice, shown once, on the first
// start: a modal window with a few lines of rich text, "Open guide" (opens
// the user guide and stays open) and "Ok".

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <QUrl>
#include <functional>

class QPushButton;
class QTextBrowser;

// Opens an address in the browser; tests replace it.
using TUrlOpener = std::function<void(const QUrl&)>;
// QDesktopServices::openUrl.
TUrlOpener SystemUrlOpener();
// Whether the desktop has a program to open addresses and folders with
// (on Linux the desktop's "xdg-open").
bool SystemHasLauncher();

// Share of the main window's size the notice takes, and its size without a
// main window.
inline constexpr double kNoticeWidthShare = 0.7;
inline constexpr double kNoticeHeightShare = 0.8;
inline constexpr int kNoticeDefaultWidth = 300;
inline constexpr int kNoticeDefaultHeight = 200;

class TConverterFirstNotice : public QDialog {
    Q_OBJECT
public:
    // Titled `caption`; "Open guide" opens `manualURL`. With a main window
    // the notice is centred on it and sized after it.
    TConverterFirstNotice(const QString& caption, const QString& manualURL, QWidget* mainWindow = nullptr,
        TUrlOpener opener = SystemUrlOpener());

    // Shows the notice modally, titled with the application's caption,
    // "Open guide" opening its manual address.
    static void Show(QWidget* mainWindow = nullptr);

    // The notice's rich text for `today` (shown "YYYY-MMM-DD" with English
    // month abbreviations) and the PDF engines the program offers.
    static QString NoticeText(const QDate& today, const QStringList& engineNames);
    // The engines of this build, in the order the program lists them.
    static QStringList EngineNames();

private:
    QTextBrowser* FText = nullptr;
    QPushButton* FOpenGuide = nullptr;
    QPushButton* FOk = nullptr;
    QUrl FManualURL;
    TUrlOpener FOpener;
};
