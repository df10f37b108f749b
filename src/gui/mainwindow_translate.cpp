// ITranslatable for the main window, and the help panel with its tool-tip
// hints.

#include "gui/mainwindow.h"

#include "app/myapp.h"
#include "app/outputlanguage.h"
#include "gui/mainwindow_grid.h"
#include "gui/pagepreview.h"
#include "gui/qttranslations.h"
#include "i18n/languagekeys.h"
#include "i18n/translator.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

void TfmMain::Translate(quint16 iKey, const QString& value)
{
    if (FHintTexts.Translate(iKey, value) || TranslateOutputText(*FWorkflow, iKey, value))
        return;
    if (iKey >= LanguageKeys::kMainTargetNameFirst && iKey <= LanguageKeys::kMainTargetNameLast) {
        const int target = iKey - LanguageKeys::kMainTargetNameFirst;
        while (FTexts.TargetNames.size() <= target)
            FTexts.TargetNames << QString();
        FTexts.TargetNames[target] = value;
        return;
    }
    QString* text = nullptr;
    switch (iKey) {
    case 10003:
        text = &FTexts.Browse;
        break;
    case 10015:
        text = &FTexts.Transactions;
        break;
    case 10029:
        text = &FTexts.MenuFile;
        break;
    case 10030:
        text = &FTexts.Load;
        break;
    case 10031:
        text = &FTexts.Save;
        break;
    case 10032:
        text = &FTexts.Exit;
        break;
    case 10036:
        text = &FTexts.MenuLanguage;
        break;
    case 10037:
        text = &FTexts.AddTranslation;
        break;
    case 10038:
        text = &FTexts.Help;
        break;
    case 10039:
        text = &FTexts.About;
        break;
    case 10040:
        text = &FTexts.OnlineHelp;
        break;
    case 10043:
        text = &FTexts.OpenTitle;
        break;
    case 10044:
        text = &FTexts.SaveTitle;
        break;
    case 10046:
        text = &FTexts.CheckForUpdates;
        break;
    case 10048:
        text = &FTexts.SubmitTranslation;
        break;
    case 10066:
        text = &FTexts.AllFiles;
        break;
    case 10084:
        text = &FTexts.OpenAfterSave;
        break;
    case 10205:
        text = &FTexts.ChangeSigns;
        break;
    case 10211:
        text = &FTexts.Placeholder;
        break;
    case 10411:
        text = &FTexts.Mapping;
        break;
    case 10422:
        text = &FTexts.InputDates;
        break;
    case 10423:
        text = &FTexts.Year;
        break;
    case 10434:
        text = &FTexts.Duplicate;
        break;
    case 10436:
        text = &FTexts.Convert;
        break;
    case 10437:
        text = &FTexts.OpenMappingFolder;
        break;
    case LanguageKeys::kMainMapAccounts:
        text = &FTexts.MapAccounts;
        break;
    case LanguageKeys::kMainAccountNameLabel:
        text = &FTexts.AccountName;
        break;
    case LanguageKeys::kMainAccountTypeLabel:
        text = &FTexts.AccountType;
        break;
    case LanguageKeys::kMainTarget:
        text = &FTexts.Target;
        break;
    case LanguageKeys::kMainDateFormat:
        text = &FTexts.DateFormat;
        break;
    case LanguageKeys::kMainSwitchPayeeMemo:
        text = &FTexts.SwitchPayeeMemo;
        break;
    case LanguageKeys::kMainPDFLibrary:
        text = &FTexts.PDFLibrary;
        break;
    case LanguageKeys::kMainCheck:
        text = &FTexts.Check;
        break;
    case LanguageKeys::kMainUncheck:
        text = &FTexts.Uncheck;
        break;
    case LanguageKeys::kMainOpenFolder:
        text = &FTexts.OpenFolder;
        break;
    case LanguageKeys::kMainCancelParse:
        text = &FTexts.Cancel;
        break;
    case LanguageKeys::kMainRecentFiles:
        text = &FTexts.RecentFiles;
        break;
    case LanguageKeys::kMainRemoveStatement:
        text = &FTexts.RemoveStatement;
        break;
    case LanguageKeys::kMainEditCell:
        text = &FTexts.EditCell;
        break;
    case LanguageKeys::kMainUndo:
        text = &FTexts.Undo;
        break;
    case LanguageKeys::kMainRedo:
        text = &FTexts.Redo;
        break;
    case LanguageKeys::kMainPagePreview:
        text = &FTexts.PagePreview;
        break;
    case LanguageKeys::kMainPreviewBelow:
        text = &FTexts.PreviewBelow;
        break;
    case LanguageKeys::kMainReadScanned:
        text = &FTexts.ReadScanned;
        break;
    case LanguageKeys::kMainReadScannedTip:
        text = &FTexts.ReadScannedTip;
        break;
    default:
        return; // others change nothing
    }
    if (iKey == 10211 && FPlaceholderShown)
        edFileName->clear(); // the old placeholder goes; ApplyTexts shows the new one
    *text = value;
}

// After a pass: the texts go into the controls, Qt's own texts follow the
// language, the help panel shows its hint in the new words, and the grid's
// columns are rebuilt from the (possibly translated) column titles.
void TfmMain::PostTranslate()
{
    ApplyTexts();
    ApplyQtTranslations(Translator().Language());
    SetHint(FHintName, FHintAsIs);
    FGridModel->RebuildColumns();
    ShowFileColumn();
    FitColumns();
}

QString TfmMain::GetTranslateSectionName() const
{
    return QStringLiteral("TfmMain");
}

namespace {

// "File" becomes "&File": Alt and the first letter open the menu. A text
// that marks its own letter keeps it.
QString WithMnemonic(const QString& text)
{
    if (text.contains(u'&'))
        return text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isLetterOrNumber())
            return text.left(i) + u'&' + text.mid(i);
    }
    return text;
}

} // namespace

void TfmMain::ApplyTexts()
{
    btReadFile->setText(FTexts.Browse);
    pcMain->setTabText(pcMain->indexOf(tsGrid), FTexts.Transactions);
    pcMain->setTabText(pcMain->indexOf(tsPayeeMapping), FTexts.Mapping);
    btHint->setText(FTexts.Help);
    btCheck->setText(FTexts.Check);
    btUncheck->setText(FTexts.Uncheck);
    btAmountSign->setText(FTexts.ChangeSigns);
    btCancelParse->setText(FTexts.Cancel);
    cbPreview->setText(FTexts.PagePreview);
    cbOcr->setText(FTexts.ReadScanned);
    cbOcr->setToolTip(FTexts.ReadScannedTip);
    FPreview->BelowButton()->setText(FTexts.PreviewBelow);
    FUndo->setText(FTexts.Undo);
    FRedo->setText(FTexts.Redo);
    laInputDateFormat->setText(FTexts.InputDates);
    laYear->setText(FTexts.Year);
    laPDFLibrary->setText(FTexts.PDFLibrary);
    if (FPlaceholderShown || edFileName->text().isEmpty())
        SetPlaceholderShown(true);
    FGuiMessages.SetOpenFolderText(FTexts.OpenFolder);
    ApplyMenuTexts();
    ApplyOutputTexts();
}

void TfmMain::ApplyMenuTexts()
{
    mnFile->setTitle(WithMnemonic(FTexts.MenuFile));
    mnLoad->setText(FTexts.Load);
    mnSave->setText(FTexts.Save);
    mnRecent->setTitle(FTexts.RecentFiles);
    mnExit->setText(FTexts.Exit);
    mnOpenMappingFolder->setText(FTexts.OpenMappingFolder);
    mnLanguage->setTitle(WithMnemonic(FTexts.MenuLanguage));
    mnAddTranslation->setText(FTexts.AddTranslation);
    mnSubmitTranslation->setText(FTexts.SubmitTranslation);
    mnHelp->setTitle(WithMnemonic(FTexts.Help));
    mnAbout->setText(FTexts.About);
    mnOnlineHelp->setText(FTexts.OnlineHelp);
    mnCheckForUpdates->setText(FTexts.CheckForUpdates);
}

QString TfmMain::TargetCaption(int target) const
{
    const QString translated = FTexts.TargetNames.value(target);
    return translated.isEmpty() ? FWorkflow->TargetNames().value(target) : translated;
}

// The output column, and the account groups already built.
void TfmMain::ApplyOutputTexts()
{
    rgCSVTarget->setTitle(FTexts.Target);
    for (QAbstractButton* button : FTargetButtons->buttons())
        button->setText(TargetCaption(FTargetButtons->id(button)));
    laOutputDateFormat->setText(FTexts.DateFormat);
    SwitchPayeeMemo->setText(FTexts.SwitchPayeeMemo);
    OpenAfterSave->setText(FTexts.OpenAfterSave);
    DuplicatePayeeMemo->setText(FTexts.Duplicate);
    btSave->setText(FTexts.Convert);
    if (AccountMappingLabel)
        AccountMappingLabel->setText(FTexts.MapAccounts);
    for (QWidget* group : std::as_const(FAccountGroups)) {
        if (auto* name = group->findChild<QLabel*>(QStringLiteral("laAccountName")))
            name->setText(FTexts.AccountName);
        if (auto* type = group->findChild<QLabel*>(QStringLiteral("laAccountType")))
            type->setText(FTexts.AccountType);
    }
    if (auto* output = findChild<QScrollArea*>(QStringLiteral("OutputPanel")))
        FitOutputColumn(output);
}

QString TfmMain::OpenDialogFilter() const
{
    return QStringLiteral("(PDF Files)|*.PDF|") + FTexts.AllFiles + QStringLiteral(" (*.*)|*.*");
}

QString TfmMain::SetHint(const QString& s, bool AsIs)
{
    FHintName = s;
    FHintAsIs = AsIs;
    const THintPanel panel = THintHelper::SetHint(s, AsIs, QString::fromLatin1(kProductName), &FHintTexts);
    laHelpHint->setText(panel.Text);
    btHint->setVisible(panel.ShowHelpButton);
    btHint->setProperty("url", panel.HelpURL);
    return panel.Result;
}

// A tool tip is about to show over one of our controls: the hint of the
// nearest named control goes into the help panel and becomes the tip.
bool TfmMain::ShowHintFor(QWidget* widget, const QPoint& globalPos)
{
    if (!widget || widget->window() != this)
        return false;
    QWidget* named = widget;
    while (named && named != this && named->objectName().isEmpty())
        named = named->parentWidget();
    if (!named || named == this)
        return false;
    const QString hint = SetHint(named->objectName(), false);
    // Without a hint, a control's own tip (a cell's whole text, an account's
    // whole name) shows as usual.
    if (hint.isEmpty() && (!widget->toolTip().isEmpty() || widget == lvImport->viewport()))
        return false;
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        // Rich text wraps inside a table of the tip's greatest width.
        QToolTip::showText(globalPos,
            QStringLiteral("<table width=\"%1\"><tr><td>%2</td></tr></table>")
                .arg(kHintToolTipMaxWidth)
                .arg(hint.toHtmlEscaped()),
            widget, QRect(), kHintToolTipMs);
    return true;
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        if (auto* w = qobject_cast<QWidget*>(watched))
            return ShowHintFor(w, static_cast<QHelpEvent*>(event)->globalPos());
        break;
    case QEvent::Wheel:
        // The year must not change by a stray wheel turn over it.
        if (watched == edYear)
            return true;
        // The grid scrolls one row per notch of the wheel.
        if (watched == lvImport->viewport()) {
            const int notches
                = static_cast<QWheelEvent*>(event)->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
            QScrollBar* bar = lvImport->verticalScrollBar();
            bar->setValue(bar->value() - notches);
            return notches != 0;
        }
        break;
    case QEvent::FocusIn:
        if (watched == edFileName && FPlaceholderShown)
            SetPlaceholderShown(false);
        break;
    case QEvent::FocusOut:
        if (watched == edFileName && edFileName->text().trimmed().isEmpty())
            SetPlaceholderShown(true);
        break;
    case QEvent::KeyPress:
        for (QTableView* view : { PayeeMapping, PayeeCategoryMapping, CategoryMapping }) {
            if (watched == view)
                return MappingTableKey(view, static_cast<QKeyEvent*>(event));
            // A cell's editor sits on the table's viewport.
            auto* editor = qobject_cast<QWidget*>(watched);
            if (editor && editor->parentWidget() == view->viewport())
                return MappingTableKey(view, static_cast<QKeyEvent*>(event), editor);
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
