// The option controls: showing the workflow's options and forwarding the
// user's changes.

#include "gui/mainwindow.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

void SelectText(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    if (i >= 0)
        box->setCurrentIndex(i);
}

} // namespace

// Puts the workflow's options into the controls without firing their
// handlers.
void TfmMain::ShowOptions()
{
    const TWorkflowOptions& o = FWorkflow->Options();
    FUpdatingControls = true;
    {
        const QSignalBlocker b1(cbInputDateFormat), b2(PDFLibrary), b3(edYear), b4(ShowDates),
            b5(edOutputCSVDateFormat), b6(SwitchPayeeMemo), b7(DuplicatePayeeMemo), b8(OpenAfterSave), b9(cbOcr);
        SelectText(cbInputDateFormat, o.inputDateFormat);
        if (o.pdfLibrary >= 0 && o.pdfLibrary < PDFLibrary->count())
            PDFLibrary->setCurrentIndex(o.pdfLibrary);
        cbOcr->setChecked(o.ocr.Mode != TOcrMode::Never);
        if (o.year > 0)
            edYear->setValue(o.year);
        SelectText(ShowDates, o.showDates);
        edOutputCSVDateFormat->setCurrentText(o.outputDateFormat);
        SwitchPayeeMemo->setChecked(o.names.switchPayeeAndMemo);
        DuplicatePayeeMemo->setChecked(o.names.duplicateNameAsMemo);
        OpenAfterSave->setChecked(o.openAfterSave);
        if (QAbstractButton* target = FTargetButtons->button(o.csvTarget))
            target->setChecked(true);
    }
    if (!o.fileName.isEmpty() && (FPlaceholderShown || edFileName->text() != o.fileName)) {
        SetPlaceholderShown(false);
        edFileName->setText(o.fileName);
    }
    FUpdatingControls = false;
}

// A change the workflow refused (a parse runs) puts the control back.
void TfmMain::InputDateFormatChanged(int index)
{
    if (FUpdatingControls || index < 0)
        return;
    FWorkflow->SetFileName(FileBoxPath());
    if (!FWorkflow->SetInputDateFormat(cbInputDateFormat->itemText(index)))
        ShowOptions();
}

void TfmMain::PDFLibraryChanged(int index)
{
    if (FUpdatingControls || index < 0)
        return;
    FWorkflow->SetFileName(FileBoxPath());
    if (!FWorkflow->SetPDFLibrary(index))
        ShowOptions();
}

// Ticked reads the pages that need it; a stored "always" stays while the
// box stays ticked.
void TfmMain::OcrChanged(bool on)
{
    if (FUpdatingControls)
        return;
    const TOcrMode current = FWorkflow->Options().ocr.Mode;
    const TOcrMode mode = !on ? TOcrMode::Never : current == TOcrMode::Always ? TOcrMode::Always : TOcrMode::Auto;
    FWorkflow->SetFileName(FileBoxPath());
    if (!FWorkflow->SetOcrMode(mode))
        ShowOptions();
}

void TfmMain::YearChanged(int year)
{
    if (FUpdatingControls)
        return;
    if (!FWorkflow->SetYear(year))
        ShowOptions();
}

void TfmMain::ShowDatesChanged(int index)
{
    if (FUpdatingControls || index < 0)
        return;
    FWorkflow->SetShowDates(ShowDates->itemText(index));
}

void TfmMain::TargetClicked(int target)
{
    FWorkflow->SetOutputDateFormat(edOutputCSVDateFormat->currentText());
    FWorkflow->SetCSVTarget(TCSVTarget(target));
    ShowOptions();
}

void TfmMain::NameOptionClicked()
{
    if (FUpdatingControls)
        return;
    FWorkflow->SetSwitchPayeeMemo(SwitchPayeeMemo->isChecked());
    FWorkflow->SetDuplicatePayeeMemo(DuplicatePayeeMemo->isChecked());
}

// The file box's placeholder is real grey, italic text (not Qt's own
// placeholder), so that it also shows while the box has the focus until the
// user types; focusing the box removes it, leaving it empty brings it back.
void TfmMain::SetPlaceholderShown(bool shown)
{
    FPlaceholderShown = shown;
    QFont font = edFileName->font();
    font.setItalic(shown);
    edFileName->setFont(font);
    QPalette palette = edFileName->palette();
    palette.setColor(QPalette::Text,
        shown ? palette.color(QPalette::Disabled, QPalette::Text)
              : QPalette().color(QPalette::Active, QPalette::Text));
    edFileName->setPalette(palette);
    if (shown)
        edFileName->setText(FTexts.Placeholder);
    else if (edFileName->text() == FTexts.Placeholder)
        edFileName->clear();
}
