#pragma once
// The update offer, "Auto Update": the new version, its description, a link
// to the product page, "Update Now" and "Later". "Update Now" runs the
// updater's proceed operation with this window's progress, cancel and
// failure callbacks; the window's modal result tells the updater what
// happened (TUpdateOfferResult). Its texts come from the language file's
// section "TfmSelfUpdate".

#include "app/updatecheck.h"
#include "gui/firstnotice.h"
#include "i18n/translatable.h"
#include "services/selfupdater.h"

#include <QDialog>
#include <QLabel>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The window's own texts, replaced by the language file's.
struct TSelfUpdateTexts {
    QString Title = QStringLiteral("Auto Update");
    // "%s" stands for the new version.
    QString NewVersion = QStringLiteral("New version %s is available!");
    QString Details = QStringLiteral("Additional details:");
    QString UpdateNow = QStringLiteral("Update Now");
    QString Later = QStringLiteral("Later");

    // Takes the text of `key` (31001-31005); 31006 and 31007 are accepted
    // and change nothing. Answers whether the key belongs to the window.
    bool Translate(quint16 key, const QString& value);
};

// A label that opens an address when clicked, bold while the mouse is over
// it. Shows its text as plain text.
class TLinkLabel : public QLabel {
public:
    TLinkLabel(QWidget* parent, TUrlOpener opener);
    void SetLink(const QString& text, const QString& url);
    QString Url() const { return FUrl; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetBold(bool bold);
    QString FUrl;
    TUrlOpener FOpener;
};

class TfmSelfUpdate : public QDialog, public ITranslatable {
    Q_OBJECT
public:
    explicit TfmSelfUpdate(QWidget* parent = nullptr, TUrlOpener opener = SystemUrlOpener());
    ~TfmSelfUpdate() override;

    // Fills the window for one offer.
    void Offer(const QString& aVersion, const QString& Description, const TUpdateProceedProc& aProceedProc,
        const QString& ProductURLLabel, const QString& ProductURL);

    // Shows the offer modally over `parent`, translated into the current
    // language, and returns its modal result.
    static int ShowUpdate(const QString& aVersion, const QString& Description,
        const TUpdateProceedProc& aProceedProc, const QString& ProductURLLabel, const QString& ProductURL,
        QWidget* parent = nullptr);

    // ITranslatable
    void Translate(quint16 iKey, const QString& value) override;
    void PostTranslate() override;
    QString GetTranslateSectionName() const override;

    // "Later" and closing the window both end it with "Later".
    void reject() override;

private:
    void UpdateNow();
    void ApplyTexts();
    // The callbacks handed to the proceed operation.
    void OnProgress(int position);
    bool OnCancel();
    void OnFailure();

    TSelfUpdateTexts FTexts;
    QString FVersion;
    TUpdateProceedProc FProceed;
    bool FTranslated = false;

    QLabel* laVersion = nullptr;
    QLabel* laDescription = nullptr;
    QPlainTextEdit* meDescription = nullptr;
    TLinkLabel* www = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btUpdate = nullptr;
    QPushButton* btLater = nullptr;
};

// The update check's view for the main window: the offer window and
// information message boxes over `mainWindow`.
class TGuiUpdateCheckView : public IUpdateCheckView {
public:
    explicit TGuiUpdateCheckView(QWidget* mainWindow)
        : FMainWindow(mainWindow)
    {
    }
    int ShowUpdateOffer(const QString& aVersion, const QString& Description,
        const TUpdateProceedProc& aProceedProc, const QString& ProductURLLabel,
        const QString& ProductURL) override;
    void ShowInformation(const QString& title, const QString& text) override;

private:
    QWidget* FMainWindow;
};
