#pragma once
// What the converter's workflow needs from the output layer: the grid's
// cells and columns, the two date formats, the target list and the writer.
// The workflow reaches the output layer only through this interface, so a
// test can watch what would be written and the window can supply the
// clipboard.

#include "output/exportbatch.h"
#include "output/outputtargets.h"
#include "output/textencoding.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class IClipboardSink;
class TParsedTransaction;

class IWorkflowOutput {
public:
    virtual ~IWorkflowOutput() = default;

    // The target names in number order ("Regular CSV", ..., "Clipboard").
    virtual QStringList TargetNames() const = 0;
    // The grid's column titles and those of them that hold numbers.
    virtual QStringList Header() const = 0;
    virtual QStringList RightColumns() const = 0;
    // The grid's cells of `t` in the view formats.
    virtual QStringList ViewRow(const TParsedTransaction& t) const = 0;
    // The formats, already normalised (TDateHelper::NormalizeDateFormat).
    virtual void SetViewDateFormat(const QString& normalized) = 0;
    virtual void SetOutputDateFormat(const QString& normalized) = 0;
    // Whether the Regular CSV target guards fields against formulas.
    virtual void SetGuardRegularCsv(bool on) = 0;
    // Writes `list` in the layout of `target` to `fileName` in `encoding`
    // (the delimited targets); the Clipboard target ignores `fileName` and
    // fills `clipboard`. False when nothing could be written. `outcome`
    // says whether the text went out as UTF-8 for want of a code page
    // character.
    virtual bool Write(TCSVTarget target, const std::vector<const TParsedTransaction*>& list,
        const QString& fileName, IClipboardSink* clipboard, TTextEncoding encoding, TEncodingOutcome& outcome)
        = 0;
    // Writes `batch` in one of the statement formats (IsStatementFormat) to
    // `fileName`. False when nothing could be written.
    virtual bool WriteStatements(
        TCSVTarget target, const TExportBatch& batch, const TExportOptions& options, const QString& fileName)
        = 0;
};

// The output layer itself (TParsedTransactionView, TCSVHelper).
std::unique_ptr<IWorkflowOutput> CreateOutputLayerWriter();
