#include "gui/selfupdatewindow.h"

#include "i18n/languagekeys.h"
#include "i18n/translator.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

bool TSelfUpdateTexts::Translate(quint16 key, const QString& value)
{
    switch (key) {
    case LanguageKeys::kUpdateTitle:
        Title = value;
        return true;
    case LanguageKeys::kUpdateNewVersion:
        NewVersion = value;
        return true;
    case LanguageKeys::kUpdateDetails:
        Details = value;
        return true;
    case LanguageKeys::kUpdateNow:
        UpdateNow = value;
        return true;
    case LanguageKeys::kUpdateLater:
        Later = value;
        return true;
    case LanguageKeys::kUpdateDownloading:
    case LanguageKeys::kUpdateFailed:
        return true;
    default:
        return false;
    }
}

// ------------------------------------------------------------- TLinkLabel

TLinkLabel::TLinkLabel(QWidget* parent, TUrlOpener opener)
    : QLabel(parent)
    , FOpener(std::move(opener))
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Link));
    setPalette(p);
}

void TLinkLabel::SetLink(const QString& text, const QString& url)
{
    setText(text);
    FUrl = url;
    setToolTip(url);
}

void TLinkLabel::SetBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void TLinkLabel::enterEvent(QEnterEvent* event)
{
    SetBold(true);
    QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent* event)
{
    SetBold(false);
    QLabel::leaveEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !FUrl.isEmpty())
        FOpener(QUrl(FUrl));
    QLabel::mouseReleaseEvent(event);
}

// ----------------------------------------------------------- TfmSelfUpdate

TfmSelfUpdate::TfmSelfUpdate(QWidget* parent, TUrlOpener opener)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSelfUpdate"));
    setModal(true);

    // Everything the service sends is shown as plain text, never as markup.
    laVersion = new QLabel(this);
    laVersion->setObjectName(QStringLiteral("laVersion"));
    laVersion->setTextFormat(Qt::PlainText);
    QFont bold = laVersion->font();
    bold.setBold(true);
    laVersion->setFont(bold);
    laDescription = new QLabel(this);
    laDescription->setObjectName(QStringLiteral("laDescription"));
    laDescription->setTextFormat(Qt::PlainText);
    meDescription = new QPlainTextEdit(this);
    meDescription->setObjectName(QStringLiteral("meDescription"));
    meDescription->setReadOnly(true);
    www = new TLinkLabel(this, std::move(opener));
    www->setObjectName(QStringLiteral("www"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();
    btUpdate = new QPushButton(this);
    btUpdate->setObjectName(QStringLiteral("btUpdate"));
    btUpdate->setDefault(true);
    btUpdate->setIcon(style()->standardIcon(QStyle::SP_VistaShield)); // administrator rights follow
    btLater = new QPushButton(this);
    btLater->setObjectName(QStringLiteral("btLater"));
    btLater->setAutoDefault(false);
    connect(btUpdate, &QPushButton::clicked, this, &TfmSelfUpdate::UpdateNow);
    connect(btLater, &QPushButton::clicked, this, &TfmSelfUpdate::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(www);
    buttons->addStretch();
    buttons->addWidget(btUpdate);
    buttons->addWidget(btLater);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(laVersion);
    layout->addWidget(laDescription);
    layout->addWidget(meDescription);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    ApplyTexts();
}

TfmSelfUpdate::~TfmSelfUpdate()
{
    if (FTranslated)
        Translator().RemoveForm(this);
}

void TfmSelfUpdate::Offer(const QString& aVersion, const QString& Description,
    const TUpdateProceedProc& aProceedProc, const QString& ProductURLLabel, const QString& ProductURL)
{
    FVersion = aVersion;
    FProceed = aProceedProc;
    meDescription->setPlainText(Description);
    www->SetLink(ProductURLLabel, ProductURL);
    ApplyTexts();
}

int TfmSelfUpdate::ShowUpdate(const QString& aVersion, const QString& Description,
    const TUpdateProceedProc& aProceedProc, const QString& ProductURLLabel, const QString& ProductURL,
    QWidget* parent)
{
    TfmSelfUpdate window(parent);
    window.Offer(aVersion, Description, aProceedProc, ProductURLLabel, ProductURL);
    window.FTranslated = Translator().Translate(&window);
    return window.exec();
}

void TfmSelfUpdate::ApplyTexts()
{
    setWindowTitle(FTexts.Title);
    laVersion->setText(QString(FTexts.NewVersion).replace(QLatin1String("%s"), FVersion));
    laDescription->setText(FTexts.Details);
    btUpdate->setText(FTexts.UpdateNow);
    btLater->setText(FTexts.Later);
}

void TfmSelfUpdate::Translate(quint16 iKey, const QString& value)
{
    if (FTexts.Translate(iKey, value))
        ApplyTexts();
}

void TfmSelfUpdate::PostTranslate()
{
    ApplyTexts();
}

QString TfmSelfUpdate::GetTranslateSectionName() const
{
    return QLatin1String(LanguageKeys::kSelfUpdateSection);
}

void TfmSelfUpdate::reject()
{
    done(uoLater);
}

void TfmSelfUpdate::UpdateNow()
{
    if (!FProceed)
        return;
    btUpdate->setEnabled(false);
    const bool started = FProceed([this](int position) { OnProgress(position); },
        [this] { return OnCancel(); }, [this] { OnFailure(); });
    if (started)
        done(uoStarted);
}

void TfmSelfUpdate::OnProgress(int position)
{
    ProgressBar1->show();
    ProgressBar1->setValue(position);
}

bool TfmSelfUpdate::OnCancel()
{
    // The download blocks this thread; letting pending events run here is
    // what keeps the window (and "Later") working meanwhile.
    QCoreApplication::processEvents();
    return result() == uoLater;
}

void TfmSelfUpdate::OnFailure()
{
    done(uoFailed);
}

// ----------------------------------------------------- TGuiUpdateCheckView

int TGuiUpdateCheckView::ShowUpdateOffer(const QString& aVersion, const QString& Description,
    const TUpdateProceedProc& aProceedProc, const QString& ProductURLLabel, const QString& ProductURL)
{
    return TfmSelfUpdate::ShowUpdate(
        aVersion, Description, aProceedProc, ProductURLLabel, ProductURL, FMainWindow);
}

void TGuiUpdateCheckView::ShowInformation(const QString& title, const QString& text)
{
    QMessageBox::information(FMainWindow, title, text);
}
