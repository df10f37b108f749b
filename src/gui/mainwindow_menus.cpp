// The menus File, Language and Help, the About box and the update check.

#include "gui/mainwindow.h"

#include "app/myapp.h"
#include "app/settingskeys.h"
#include "app/storage.h"
#include "app/updatecheck.h"
#include "gui/selfupdatewindow.h"
#include "gui/translationeditor.h"
#include "i18n/languagecode.h"
#include "i18n/languagemenu.h"
#include "i18n/translationsubmit.h"
#include "i18n/translator.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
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
    mnLoad->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnSave = mnFile->addAction(FTexts.Save, this, &TfmMain::Convert);
    mnSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnRecent = mnFile->addMenu(FTexts.RecentFiles);
    mnRecent->setObjectName(QStringLiteral("mnRecent"));
    mnRecent->setToolTipsVisible(true);
    connect(mnFile, &QMenu::aboutToShow, this, &TfmMain::FillRecentMenu);
    mnOpenMappingFolder = mnFile->addAction(FTexts.OpenMappingFolder, this, &TfmMain::OpenMappingFolder);
    mnFile->addSeparator();
    mnExit = mnFile->addAction(FTexts.Exit, this, &QWidget::close);
    mnExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    mnLanguage = menuBar()->addMenu(FTexts.MenuLanguage);
    mnAddTranslation = mnLanguage->addAction(FTexts.AddTranslation, this, &TfmMain::EditTranslation);
    mnSubmitTranslation = mnLanguage->addAction(FTexts.SubmitTranslation, this, &TfmMain::SubmitTranslation);
    FLanguageSeparator = mnLanguage->addSeparator();
    connect(mnLanguage, &QMenu::aboutToShow, this, &TfmMain::FillLanguageMenu);

    mnHelp = menuBar()->addMenu(FTexts.Help);
    mnOnlineHelp = mnHelp->addAction(FTexts.OnlineHelp, this, [this] {
        if (mnOnlineHelp->isEnabled())
            FServices.openUrl(QUrl(MyApp().ManualURL));
    });
    mnOnlineHelp->setShortcut(QKeySequence(Qt::Key_F1));
    mnCheckForUpdates = mnHelp->addAction(FTexts.CheckForUpdates, this, &TfmMain::CheckForUpdates);
    mnAbout = mnHelp->addAction(FTexts.About, this, &TfmMain::ShowAbout);

    // Named as the window's controls are, for the hints and the tests.
    const std::pair<QAction*, const char*> named[]
        = { { mnLoad, "mnLoad" }, { mnSave, "mnSave" }, { mnOpenMappingFolder, "mnOpenMappingFolder" },
              { mnExit, "mnExit" }, { mnAddTranslation, "mnAddTranslation" },
              { mnSubmitTranslation, "mnSubmitTranslation" }, { mnOnlineHelp, "mnOnlineHelp" },
              { mnCheckForUpdates, "mnCheckForUpdates" }, { mnAbout, "mnAbout" } };
    for (const auto& [action, name] : named)
        action->setObjectName(QString::fromLatin1(name));
    mnFile->setObjectName(QStringLiteral("mnFile"));
    mnLanguage->setObjectName(QStringLiteral("mnLanguage"));
    mnHelp->setObjectName(QStringLiteral("mnHelp"));
    // A disabled item says why in its tool tip.
    for (QMenu* menu : { mnFile, mnLanguage, mnHelp }) {
        menu->setToolTipsVisible(true);
        connect(menu, &QMenu::aboutToShow, this, &TfmMain::UpdateMenuStates);
    }
}

bool TfmMain::HasLauncher() const
{
    return FServices.hasLauncher ? FServices.hasLauncher() : SystemHasLauncher();
}

namespace {

// Enables `action` when `why` is empty, else disables it with `why` as
// its tool tip.
void EnableOrExplain(QAction* action, const QString& why)
{
    action->setEnabled(why.isEmpty());
    action->setToolTip(why.isEmpty() ? action->text().remove(u'&') : why);
}

} // namespace

void TfmMain::UpdateMenuStates()
{
    const TMyApp& app = MyApp();
    const QString noLauncher = QStringLiteral("No program to open addresses and folders is installed.");
    const QString noService = QStringLiteral("No service address is configured for this copy of %1.")
                                  .arg(QString::fromLatin1(kProductName));
    const QString noFolder = QStringLiteral("There is no mapping folder: no settings folder is in use.");
    const bool launcher = HasLauncher();

    QString help;
    if (!launcher)
        help = noLauncher;
    else if (app.ManualURL.isEmpty())
        help = noService;
    EnableOrExplain(mnOnlineHelp, help);
    EnableOrExplain(mnCheckForUpdates, app.VersionURL.isEmpty() ? noService : QString());
    QString folder;
    if (!launcher)
        folder = noLauncher;
    else if (FWorkflow->ProfilesFolder().isEmpty())
        folder = noFolder;
    EnableOrExplain(mnOpenMappingFolder, folder);
    // "Submit selected translation" also needs a translation file on disk
    // (FillLanguageMenu); without an address it can never work.
    if (app.TranslateURL.isEmpty())
        EnableOrExplain(mnSubmitTranslation, noService);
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
    // The system's locales without the "C" locale, which has no language
    // name of its own and showed as a second English item.
    const TLanguageMenu menu = BuildLanguageMenu(Translator(), SystemLocales());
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
    mnSubmitTranslation->setEnabled(menu.SubmitEnabled && !MyApp().TranslateURL.isEmpty());
    UpdateMenuStates();
}

// The editor may have saved the current language's file: the language is
// set again in every case, so the open windows show the saved texts at once.
void TfmMain::EditTranslation()
{
    const QString current = Translator().Language();
    const QString language = FServices.editTranslation
        ? FServices.editTranslation(current)
        : TfmSelfTranslate::ShowSelfTranslate(current, ServiceInfo(), this);
    if (language.isEmpty())
        return;
    Translator().SetLanguage(language);
    if (FServices.useSettings && language.compare(current, Qt::CaseInsensitive) != 0)
        AppStorage().WriteString(QString::fromLatin1(SettingsKeys::Language.name), language);
}

void TfmMain::SubmitTranslation()
{
    const QString language = Translator().Language();
    TfmSelfTranslate::SendLanguageFile(language, Translator().GetFileName(language), ServiceInfo(), this);
}

void TfmMain::OpenMappingFolder()
{
    const QString folder = FWorkflow->ProfilesFolder();
    if (!folder.isEmpty() && HasLauncher())
        FServices.openUrl(QUrl::fromLocalFile(folder));
}

void TfmMain::CheckForUpdates()
{
    if (!mnCheckForUpdates->isEnabled())
        return;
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
