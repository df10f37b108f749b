// The first-run notice: its text, today's date in the converter's form,
// its size and its buttons.

#include "gui/firstnotice.h"
#include "common/testapplication.h"
#include "recognition/clock.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kManual = QStringLiteral("https://example.invalid/manual/");

class FirstNoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(EnsureTestApplication(), nullptr);
        SetClock(std::make_shared<TFixedClock>(QDate(2024, 3, 5)));
        FOldLocale = QLocale();
    }
    void TearDown() override
    {
        SetClock(nullptr);
        QLocale::setDefault(FOldLocale);
    }

    std::vector<QUrl> opened;
    TUrlOpener Recorder()
    {
        return [this](const QUrl& u) { opened.push_back(u); };
    }

private:
    QLocale FOldLocale;
};

TEST_F(FirstNoticeTest, TextHasTheTenLinesWithTodayAndTheRealEngines)
{
    const QString expected = QStringLiteral(
        "IMPORTANT! Please read below.<br>"
        "<br>When converting PDF files:<br>"
        "- Try different PDF library setting MuPDF vs Poppler<br>"
        "- Check dates - inside the converter dates are always YYYY-MMM-DD like 2024-Mar-05, set expected "
        "date format "
        "if needed<br>"
        "- Expenses must be negative and payments to the account positive, use Change +/- once per file<br>"
        "- Double click individual amount to adjust the sign of specific amount<br>"
        "<br>Before converting, make sure to set the following:<br>"
        "- Select CSV target to create CSV layout your accounting software expects<br>"
        "- Choose the output date format is applicable<br>"
        "- Backup your accounting software data file before importing");
    EXPECT_EQ(
        TConverterFirstNotice::NoticeText(QDate(2024, 3, 5), TConverterFirstNotice::EngineNames()), expected);
}

TEST_F(FirstNoticeTest, DateUsesEnglishMonthsWhateverTheLocale)
{
    struct Case {
        const char* what;
        QLocale locale;
        QDate day;
        const char* shown;
    };
    const Case cases[] = {
        { "English", QLocale(QLocale::English, QLocale::UnitedStates), QDate(2024, 3, 5), "2024-Mar-05" },
        { "German: Mär would be wrong", QLocale(QLocale::German, QLocale::Germany), QDate(2024, 3, 5),
            "2024-Mar-05" },
        { "French: déc. would be wrong", QLocale(QLocale::French, QLocale::France), QDate(2023, 12, 31),
            "2023-Dec-31" },
    };
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_TRUE(TConverterFirstNotice::NoticeText(c.day, {}).contains(QLatin1String(c.shown))) << c.what;
    }
}

TEST_F(FirstNoticeTest, WindowShowsTheTextTitleAndSize)
{
    TConverterFirstNotice notice(QStringLiteral("Ledgerlift (0.1.0)"), kManual, nullptr, Recorder());
    EXPECT_EQ(notice.windowTitle(), QStringLiteral("Ledgerlift (0.1.0)"));
    EXPECT_TRUE(notice.isModal());
    EXPECT_EQ(notice.size(), QSize(kNoticeDefaultWidth, kNoticeDefaultHeight));
    auto* text = notice.findChild<QTextBrowser*>(QStringLiteral("meNotice"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    const QString shown = text->toPlainText();
    EXPECT_TRUE(
        shown.startsWith(QLatin1String("IMPORTANT! Please read below.\n\nWhen converting PDF files:")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QLatin1String("like 2024-Mar-05, set expected"))) << "today from the clock";
    EXPECT_FALSE(shown.contains(u'<')) << "tags are rendered, not shown";

    QWidget mainWindow;
    mainWindow.resize(1000, 800);
    TConverterFirstNotice sized(QStringLiteral("Ledgerlift (0.1.0)"), kManual, &mainWindow, Recorder());
    EXPECT_EQ(sized.size(), QSize(700, 640));
}

// Centred on the main window wherever that stands, not at the screen's
// corner.
TEST_F(FirstNoticeTest, NoticeIsCentredOnTheMainWindow)
{
    QWidget mainWindow;
    mainWindow.setGeometry(300, 200, 1000, 800);
    TConverterFirstNotice notice(QStringLiteral("Ledgerlift"), kManual, &mainWindow, Recorder());
    const QPoint offset = notice.geometry().center() - mainWindow.geometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
}

TEST_F(FirstNoticeTest, OpenGuideStaysOpenOkCloses)
{
    TConverterFirstNotice notice(QStringLiteral("Ledgerlift"), kManual, nullptr, Recorder());
    notice.show();
    auto* guide = notice.findChild<QPushButton*>(QStringLiteral("btOpenGuide"));
    auto* ok = notice.findChild<QPushButton*>(QStringLiteral("btOk"));
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(guide->text(), QStringLiteral("Open guide"));
    EXPECT_EQ(ok->text(), QStringLiteral("Ok"));
    EXPECT_TRUE(ok->isDefault());

    guide->click();
    guide->click();
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(opened, std::vector<QUrl>({ QUrl(kManual), QUrl(kManual) }));

    ok->click();
    EXPECT_FALSE(notice.isVisible());
    EXPECT_EQ(notice.result(), int(QDialog::Accepted));
    EXPECT_EQ(opened.size(), 2u) << "Ok opens nothing";
}

TEST_F(FirstNoticeTest, LinksGoToTheBrowserNotIntoTheNotice)
{
    TConverterFirstNotice notice(QStringLiteral("Ledgerlift"), kManual, nullptr, Recorder());
    auto* text = notice.findChild<QTextBrowser*>(QStringLiteral("meNotice"));
    ASSERT_NE(text, nullptr);
    const QString before = text->toPlainText();
    emit text->anchorClicked(QUrl(QStringLiteral("https://example.invalid/tips")));
    EXPECT_EQ(opened, std::vector<QUrl>({ QUrl(QStringLiteral("https://example.invalid/tips")) }));
    EXPECT_EQ(text->toPlainText(), before);
}

TEST_F(FirstNoticeTest, ShowIsModalUntilOk)
{
    bool wasModal = false;
    QTimer::singleShot(0, [&wasModal] {
        auto* notice = qobject_cast<TConverterFirstNotice*>(QApplication::activeModalWidget());
        wasModal = notice != nullptr;
        if (notice)
            notice->findChild<QPushButton*>(QStringLiteral("btOk"))->click();
    });
    // Should the notice not be modal, this ends the test instead of hanging it.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
        }
    });
    guard.start(10'000);
    TConverterFirstNotice::Show(nullptr);
    EXPECT_TRUE(wasModal);
}

} // namespace
