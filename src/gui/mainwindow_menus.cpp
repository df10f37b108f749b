// The menus File, Language and Help, the About box and the update check.

#include "gui/mainwindow.h"

#include "app/myapp.h"
#include "app/settingskeys.h"
#include "app/storage.h"
#include "app/updatecheck.h"
#include "gui/selfupdatewindow.h"
#include "gui/translationeditor.h"
#include "i18n/languagemenu.h"
#include "i18n/translationsubmit.h"
#include "i18n/translator.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// Where a translator may e-mail a file when sending fails.
const QString kSupportEmail = QStringLiteral("support@ledgerlift.invalid");
// The About link tells the product page where the visit came from.
const QString kAboutQuery = QStringLiteral("utm_source=app-win&utm_campaign=about&utm_medium=");

TTranslationServiceInfo ServiceInfo()
{
    const TMyApp& app = MyApp();
    return { QString::fromLatin1(kProductName), app.Version, app.TranslateURL, kSupportEmail };
}

} // namespace

void TfmMain::BuildMenus()
{
    mnFile = menuBar()->addMenu(FTexts.MenuFile);
    mnLoad = mnFile->addAction(FTexts.Load, this, &TfmMain::Browse);
    mnSave = mnFile->addAction(FTexts.Save, this, &TfmMain::Convert);
    mnOpenMappingFolder = mnFile->addAction(FTexts.OpenMappingFolder, this, &TfmMain::OpenMappingFolder);
    mnFile->addSeparator();
    mnExit = mnFile->addAction(FTexts.Exit, this, &QWidget::close);

    mnLanguage = menuBar()->addMenu(FTexts.MenuLanguage);
    mnAddTranslation = mnLanguage->addAction(FTexts.AddTranslation, this, &TfmMain::EditTranslation);
    mnSubmitTranslation = mnLanguage->addAction(FTexts.SubmitTranslation, this, &TfmMain::SubmitTranslation);
    FLanguageSeparator = mnLanguage->addSeparator();
    connect(mnLanguage, &QMenu::aboutToShow, this, &TfmMain::FillLanguageMenu);

    mnHelp = menuBar()->addMenu(FTexts.Help);
    mnOnlineHelp
        = mnHelp->addAction(FTexts.OnlineHelp, this, [this] { FServices.openUrl(QUrl(MyApp().ManualURL)); });
    mnCheckForUpdates = mnHelp->addAction(FTexts.CheckForUpdates, this, &TfmMain::CheckForUpdates);
    mnAbout = mnHelp->addAction(FTexts.About, this, &TfmMain::ShowAbout);
}

// Rebuilt every time the menu opens: the languages that have a translation,
// the current one ticked.
void TfmMain::FillLanguageMenu()
{
    const QList<QAction*> actions = mnLanguage->actions();
    const int fixed = int(actions.indexOf(FLanguageSeparator)) + 1;
    for (int i = fixed; i < actions.size(); ++i) {
        mnLanguage->removeAction(actions.at(i));
        actions.at(i)->deleteLater();
    }
    const TLanguageMenu menu = BuildLanguageMenu(Translator(),
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory));
    for (const TLanguageMenuItem& item : menu.Items) {
        QAction* action = mnLanguage->addAction(item.Caption);
        action->setCheckable(true);
        action->setChecked(item.Checked);
        const QString code = item.Language;
        connect(action, &QAction::triggered, this, [this, code] {
            if (code.compare(Translator().Language(), Qt::CaseInsensitive) == 0)
                return;
            Translator().SetLanguage(code);
            if (FServices.useSettings)
                AppStorage().WriteString(QString::fromLatin1(SettingsKeys::Language.name), code);
        });
    }
    mnSubmitTranslation->setEnabled(menu.SubmitEnabled);
}

void TfmMain::EditTranslation()
{
    const QString language
        = TfmSelfTranslate::ShowSelfTranslate(Translator().Language(), ServiceInfo(), this);
    if (!language.isEmpty() && language.compare(Translator().Language(), Qt::CaseInsensitive) != 0)
        Translator().SetLanguage(language);
}

void TfmMain::SubmitTranslation()
{
    const QString language = Translator().Language();
    TfmSelfTranslate::SendLanguageFile(language, Translator().GetFileName(language), ServiceInfo(), this);
}

void TfmMain::OpenMappingFolder()
{
    const QString folder = FWorkflow->ProfilesFolder();
    if (!folder.isEmpty())
        FServices.openUrl(QUrl::fromLocalFile(folder));
}

void TfmMain::CheckForUpdates()
{
    TGuiUpdateCheckView view(this);
    RunUpdateCheck(view, TUpdateCheckSettings::FromApp(MyApp(), QCoreApplication::applicationFilePath()));
}

void TfmMain::ShowAbout()
{
    const TMyApp& app = MyApp();
    const QString product = QString::fromLatin1(kProductName);
    QDialog about(this);
    about.setWindowTitle(FTexts.About);
    auto* box = new QVBoxLayout(&about);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(&about);
    icon->setPixmap(windowIcon().isNull()
            ? style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48)
            : windowIcon().pixmap(48, 48));
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(product, &about);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    texts->addWidget(name);
    texts->addWidget(new QLabel(QStringLiteral("Version ") + app.Version, &about));
    QUrl page(app.DownloadWebURL);
    if (page.isValid() && !page.isEmpty()) {
        auto* link = new TLinkLabel(&about, FServices.openUrl);
        link->setObjectName(QStringLiteral("laAboutLink"));
        page.setQuery(kAboutQuery + product + u'-' + app.Version);
        link->SetLink(app.DownloadWebURL, page.toString());
        texts->addWidget(link);
    }
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    box->addLayout(top);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
    connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    box->addWidget(buttons);
    about.exec();
}
