#include "gui/firstnotice.h"

#include "app/myapp.h"
#include "pdfparser/extraction/pdflibraries.h"
#include "recognition/clock.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QVBoxLayout>

TUrlOpener SystemUrlOpener()
{
    return [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

bool SystemHasLauncher()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
#else
    return true;
#endif
}

QString TConverterFirstNotice::NoticeText(const QDate& today, const QStringList& engineNames)
{
    // The C locale gives English month abbreviations whatever the user's
    // regional settings: the converter always shows dates this way.
    const QString date = QLocale::c().toString(today, QStringLiteral("yyyy-MMM-dd"));
    const QString engines = engineNames.join(QLatin1String(" vs ")).toHtmlEscaped();
    const QStringList lines = {
        QStringLiteral("IMPORTANT! Please read below."),
        QStringLiteral("<br>When converting PDF files:"),
        QStringLiteral("- Try different PDF library setting ") + engines,
        QStringLiteral("- Check dates - inside the converter dates are always YYYY-MMM-DD like ") + date
            + QStringLiteral(", set expected date format if needed"),
        QStringLiteral(
            "- Expenses must be negative and payments to the account positive, use Change +/- once per file"),
        QStringLiteral("- Double click individual amount to adjust the sign of specific amount"),
        QStringLiteral("<br>Before converting, make sure to set the following:"),
        QStringLiteral("- Select CSV target to create CSV layout your accounting software expects"),
        QStringLiteral("- Choose the output date format is applicable"),
        QStringLiteral("- Backup your accounting software data file before importing"),
    };
    return lines.join(QLatin1String("<br>"));
}

QStringList TConverterFirstNotice::EngineNames()
{
    QStringList names;
    FillPDFLibraries(names);
    return names;
}

TConverterFirstNotice::TConverterFirstNotice(
    const QString& caption, const QString& manualURL, QWidget* mainWindow, TUrlOpener opener)
    : QDialog(mainWindow)
    , FManualURL(manualURL)
    , FOpener(std::move(opener))
{
    setObjectName(QStringLiteral("TConverterFirstNotice"));
    setWindowTitle(caption);
    setModal(true);

    FText = new QTextBrowser(this);
    FText->setObjectName(QStringLiteral("meNotice"));
    FText->setOpenLinks(false); // links go to the browser, never replace the notice
    FText->setHtml(NoticeText(Today(), EngineNames()));
    connect(FText, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { FOpener(url); });

    FOpenGuide = new QPushButton(QStringLiteral("Open guide"), this);
    FOpenGuide->setObjectName(QStringLiteral("btOpenGuide"));
    FOpenGuide->setAutoDefault(false);
    connect(FOpenGuide, &QPushButton::clicked, this, [this] { FOpener(FManualURL); });

    FOk = new QPushButton(QStringLiteral("Ok"), this);
    FOk->setObjectName(QStringLiteral("btOk"));
    FOk->setDefault(true);
    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FOpenGuide);
    buttons->addWidget(FOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FText);
    layout->addLayout(buttons);

    if (mainWindow) {
        resize(int(mainWindow->width() * kNoticeWidthShare), int(mainWindow->height() * kNoticeHeightShare));
        // Centred on the main window, wherever that is on the screen.
        const QRect main = mainWindow->geometry();
        move(main.center() - QPoint(width() / 2, height() / 2));
    } else {
        resize(kNoticeDefaultWidth, kNoticeDefaultHeight);
    }
}

void TConverterFirstNotice::Show(QWidget* mainWindow)
{
    TConverterFirstNotice notice(MyApp().Caption(), MyApp().ManualURL, mainWindow);
    notice.exec();
}
