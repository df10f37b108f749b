// ITranslatable for the main window, and the help panel with its tool-tip
// hints.

#include "gui/mainwindow.h"

#include "app/myapp.h"
#include "app/outputlanguage.h"
#include "gui/mainwindow_grid.h"

#include <QAction>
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
#include <QToolTip>
#include <QWheelEvent>

void TfmMain::Translate(quint16 iKey, const QString& value)
{
    if (FHintTexts.Translate(iKey, value) || TranslateOutputText(*FWorkflow, iKey, value))
        return;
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
    default:
        return; // others change nothing
    }
    if (iKey == 10211 && FPlaceholderShown)
        edFileName->clear(); // the old placeholder goes; ApplyTexts shows the new one
    *text = value;
}

// After a pass: the texts go into the controls and the grid's columns are
// rebuilt from the (possibly translated) column titles.
void TfmMain::PostTranslate()
{
    ApplyTexts();
    FGridModel->RebuildColumns();
    FitColumns();
}

QString TfmMain::GetTranslateSectionName() const
{
    return QStringLiteral("TfmMain");
}

void TfmMain::ApplyTexts()
{
    btReadFile->setText(FTexts.Browse);
    pcMain->setTabText(pcMain->indexOf(tsGrid), FTexts.Transactions);
    pcMain->setTabText(pcMain->indexOf(tsPayeeMapping), FTexts.Mapping);
    mnFile->setTitle(FTexts.MenuFile);
    mnLoad->setText(FTexts.Load);
    mnSave->setText(FTexts.Save);
    mnExit->setText(FTexts.Exit);
    mnOpenMappingFolder->setText(FTexts.OpenMappingFolder);
    mnLanguage->setTitle(FTexts.MenuLanguage);
    mnAddTranslation->setText(FTexts.AddTranslation);
    mnSubmitTranslation->setText(FTexts.SubmitTranslation);
    mnHelp->setTitle(FTexts.Help);
    btHint->setText(FTexts.Help);
    mnAbout->setText(FTexts.About);
    mnOnlineHelp->setText(FTexts.OnlineHelp);
    mnCheckForUpdates->setText(FTexts.CheckForUpdates);
    OpenAfterSave->setText(FTexts.OpenAfterSave);
    btAmountSign->setText(FTexts.ChangeSigns);
    laInputDateFormat->setText(FTexts.InputDates);
    laYear->setText(FTexts.Year);
    DuplicatePayeeMemo->setText(FTexts.Duplicate);
    btSave->setText(FTexts.Convert);
    if (FPlaceholderShown || edFileName->text().isEmpty())
        SetPlaceholderShown(true);
    if (auto* output = findChild<QScrollArea*>(QStringLiteral("OutputPanel")))
        FitOutputColumn(output);
}

QString TfmMain::OpenDialogFilter() const
{
    return QStringLiteral("(PDF Files)|*.PDF|") + FTexts.AllFiles + QStringLiteral(" (*.*)|*.*");
}

QString TfmMain::SetHint(const QString& s, bool AsIs)
{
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
        for (QTableView* view : { PayeeMapping, PayeeCategoryMapping, CategoryMapping })
            if (watched == view)
                return MappingTableKey(view, static_cast<QKeyEvent*>(event));
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
