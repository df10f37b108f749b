#include "gui/translationeditor.h"

#include "i18n/languagekeys.h"
#include "i18n/translationsubmit.h"
#include "i18n/translator.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Room for a row of the table and the longest hint texts at a glance.
constexpr int kInitialWidth = 760;
constexpr int kInitialHeight = 520;
const QString kLanguageFileFilter = QStringLiteral("*.lng");

void FillList(QComboBox* cb, const QList<TLanguageItem>& items, int selected)
{
    const QSignalBlocker block(cb);
    cb->clear();
    for (const TLanguageItem& item : items)
        cb->addItem(item.Caption, item.Language);
    cb->setCurrentIndex(selected);
}

} // namespace

void TWidgetSelfTranslatePrompts::ShowError(const QString& text)
{
    QMessageBox::critical(FParent, FTitle, text);
}

void TWidgetSelfTranslatePrompts::ShowInformation(const QString& text)
{
    QMessageBox::information(FParent, FTitle, text);
}

bool TWidgetSelfTranslatePrompts::AskYesNo(const QString& text)
{
    return QMessageBox::question(FParent, FTitle, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

QString TWidgetSelfTranslatePrompts::AskSaveFileName(const QString& title, const QString& preset)
{
    // The dialog asks before overwriting unless told not to.
    return QFileDialog::getSaveFileName(FParent, title, preset, kLanguageFileFilter);
}

TfmSelfTranslate::TfmSelfTranslate(TTolvaneTranslator& translator, const TTranslationServiceInfo& info,
    const QString& aLanguage, const QList<QLocale>& locales, QWidget* parent)
    : QDialog(parent)
    , FTranslator(translator)
    , FEditor(translator, info, aLanguage, locales)
    , FOwnPrompts(std::make_unique<TWidgetSelfTranslatePrompts>(this, info.AppName))
    , FPrompts(FOwnPrompts.get())
{
    setObjectName(QStringLiteral("TfmSelfTranslate"));
    BuildControls();
    FillLists();
    ShowMode();
    Connect();
    ApplyTexts();
    FTranslator.Translate(this);
}

TfmSelfTranslate::~TfmSelfTranslate()
{
    FTranslator.RemoveForm(this);
    // The table lives in FEditor, which goes before the view does.
    listTranslation->setModel(nullptr);
}

void TfmSelfTranslate::BuildControls()
{
    rbCreateNewTranslation = new QRadioButton(this);
    rbCreateNewTranslation->setObjectName(QStringLiteral("rbCreateNewTranslation"));
    rbEditExistingTranslation = new QRadioButton(this);
    rbEditExistingTranslation->setObjectName(QStringLiteral("rbEditExistingTranslation"));
    auto* modes = new QButtonGroup(this);
    modes->addButton(rbCreateNewTranslation);
    modes->addButton(rbEditExistingTranslation);

    laTranslation = new QLabel(this);
    laTranslation->setObjectName(QStringLiteral("laTranslation"));
    cbLanguageLocale = new QComboBox(this);
    cbLanguageLocale->setObjectName(QStringLiteral("cbLanguageLocale"));
    laBasedOn = new QLabel(this);
    laBasedOn->setObjectName(QStringLiteral("laBasedOn"));
    cbExistingLanguageLocale = new QComboBox(this);
    cbExistingLanguageLocale->setObjectName(QStringLiteral("cbExistingLanguageLocale"));
    laTranslation->setBuddy(cbLanguageLocale);
    laBasedOn->setBuddy(cbExistingLanguageLocale);
    btLoad = new QPushButton(this);
    btLoad->setObjectName(QStringLiteral("btLoad"));

    listTranslation = new QTableView(this);
    listTranslation->setObjectName(QStringLiteral("listTranslation"));
    listTranslation->setModel(&FEditor.Table());
    listTranslation->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    listTranslation->verticalHeader()->hide();
    listTranslation->setWordWrap(false);
    btSave = new QPushButton(this);
    btSave->setObjectName(QStringLiteral("btSave"));

    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(rbCreateNewTranslation);
    modeRow->addWidget(rbEditExistingTranslation);
    modeRow->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(laTranslation, 0, 0);
    lists->addWidget(cbLanguageLocale, 0, 1);
    lists->addWidget(laBasedOn, 1, 0);
    lists->addWidget(cbExistingLanguageLocale, 1, 1);
    lists->addWidget(btLoad, 1, 2);
    lists->setColumnStretch(1, 1);
    auto* saveRow = new QHBoxLayout;
    saveRow->addStretch();
    saveRow->addWidget(btSave);
    auto* main = new QVBoxLayout(this);
    main->addLayout(modeRow);
    main->addLayout(lists);
    main->addWidget(listTranslation, 1);
    main->addLayout(saveRow);
    resize(kInitialWidth, kInitialHeight);
}

void TfmSelfTranslate::Connect()
{
    connect(rbCreateNewTranslation, &QRadioButton::toggled, this, [this](bool on) {
        FEditor.SetMode(on ? TSelfTranslateMode::CreateNew : TSelfTranslateMode::EditExisting);
        ShowMode();
    });
    connect(cbLanguageLocale, &QComboBox::currentIndexChanged, this, [this](int i) { FEditor.SelectNew(i); });
    connect(cbExistingLanguageLocale, &QComboBox::currentIndexChanged, this,
        [this](int i) { FEditor.SelectExisting(i); });
    connect(btLoad, &QPushButton::clicked, this, [this] { FEditor.LoadTable(); });
    connect(btSave, &QPushButton::clicked, this, [this] { Save(); });
}

void TfmSelfTranslate::FillLists()
{
    FillList(cbExistingLanguageLocale, FEditor.ExistingItems(), FEditor.ExistingIndex());
    FillList(cbLanguageLocale, FEditor.NewItems(), FEditor.NewIndex());
}

void TfmSelfTranslate::ShowMode()
{
    const bool create = FEditor.Mode() == TSelfTranslateMode::CreateNew;
    const QSignalBlocker block(rbCreateNewTranslation);
    rbCreateNewTranslation->setChecked(create);
    rbEditExistingTranslation->setChecked(!create);
    laTranslation->setVisible(create);
    cbLanguageLocale->setVisible(create);
    laBasedOn->setVisible(create);
}

void TfmSelfTranslate::ApplyTexts()
{
    const TSelfTranslateTexts& t = FEditor.Texts();
    setWindowTitle(t.Title);
    rbCreateNewTranslation->setText(t.CreateNew);
    rbEditExistingTranslation->setText(t.EditExisting);
    laTranslation->setText(t.TranslationLabel);
    laBasedOn->setText(t.BasedOn);
    btLoad->setText(t.Load);
    btSave->setText(t.Save);
    FEditor.Table().SetTitles(t.OriginalColumn, t.TranslationColumn);
}

void TfmSelfTranslate::Save()
{
    if (FEditor.Save(*FPrompts))
        accept();
}

void TfmSelfTranslate::Translate(quint16 iKey, const QString& value)
{
    FEditor.Texts().Apply(iKey, value);
}

void TfmSelfTranslate::PostTranslate()
{
    ApplyTexts();
}

QString TfmSelfTranslate::GetTranslateSectionName() const
{
    return QString::fromLatin1(LanguageKeys::kSelfTranslateSection);
}

QString TfmSelfTranslate::GetSelectedLanguage(const QComboBox* cb)
{
    return cb && cb->currentIndex() >= 0 ? cb->currentData().toString() : QString();
}

QString TfmSelfTranslate::ShowSelfTranslate(
    const QString& aLanguage, const TTranslationServiceInfo& info, QWidget* parent)
{
    TfmSelfTranslate window(Translator(), info, aLanguage, SystemLocales(), parent);
    if (window.exec() != QDialog::Accepted)
        return aLanguage;
    return window.ResultLanguage();
}

bool TfmSelfTranslate::SendLanguageFile(
    const QString& aLanguage, const QString& aFileName, const TTranslationServiceInfo& info, QWidget* parent)
{
    TWidgetSelfTranslatePrompts prompts(parent, info.AppName);
    return ::SendLanguageFile(aLanguage, aFileName, info, prompts, SelfTranslateTextsFor(Translator()));
}
