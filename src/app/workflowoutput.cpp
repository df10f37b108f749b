#include "app/workflowoutput.h"

#include "output/csvhelper.h"
#include "output/parsedtransactionview.h"
#include "output/statementwriters.h"

namespace {

class TOutputLayerWriter : public IWorkflowOutput {
public:
    QStringList TargetNames() const override { return CSVTargetNames(); }
    QStringList Header() const override { return TParsedTransactionView::Header(); }
    QStringList RightColumns() const override { return TParsedTransactionView::RightColumns(); }
    QStringList ViewRow(const TParsedTransaction& t) const override
    {
        return TParsedTransactionView::Row(t, false);
    }
    void SetViewDateFormat(const QString& normalized) override
    {
        TParsedTransactionView::SetViewDateFormat(normalized);
    }
    void SetOutputDateFormat(const QString& normalized) override
    {
        TParsedTransactionView::SetOutputDateFormat(normalized);
    }
    void SetGuardRegularCsv(bool on) override { TCSVHelper::SetGuardRegularCsv(on); }
    bool Write(TCSVTarget target, const std::vector<const TParsedTransaction*>& list, const QString& fileName,
        IClipboardSink* clipboard, TTextEncoding encoding, TEncodingOutcome& outcome) override
    {
        return TCSVHelper::CreateCSV(target, list, fileName, encoding, clipboard, &outcome);
    }
    bool WriteStatements(TCSVTarget target, const TExportBatch& batch, const TExportOptions& options,
        const QString& fileName) override
    {
        return WriteStatementFormat(target, batch, options, fileName);
    }
};

} // namespace

std::unique_ptr<IWorkflowOutput> CreateOutputLayerWriter()
{
    return std::make_unique<TOutputLayerWriter>();
}
