#include "output/csvhelper.h"

#include "output/clipboardsink.h"
#include "output/csvquote.h"
#include "output/filereplace.h"
#include "output/parsedtransactionview.h"
#include "output/statementwriters.h"
#include "output/viewformats.h"
#include "recognition/regional.h"

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// The lines, each followed by CR LF (the last one too).
QString joinLines(const QStringList& lines)
{
    qsizetype size = 0;
    for (const QString& l : lines)
        size += l.size() + kLineEnd.size();
    QString text;
    text.reserve(size);
    for (const QString& l : lines) {
        text += l;
        text += kLineEnd;
    }
    return text;
}

QStringList delimitedLines(TCSVTarget target, const TTransactionRefs& tlist)
{
    const QChar separator = TCSVHelper::SeparatorFor(target);
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(tlist.size()) + 1);
    lines.append(JoinCSVFields(TCSVHelper::HeaderFor(target), separator, Regional().listSeparator));
    for (const TParsedTransaction* T : tlist) {
        if (T)
            TCSVHelper::TransactionToCSV(target, *T, lines, separator);
    }
    return lines;
}

} // namespace

namespace {

bool gGuardRegularCsv = true;

} // namespace

void TCSVHelper::SetGuardRegularCsv(bool on)
{
    gGuardRegularCsv = on;
}

bool TCSVHelper::GuardRegularCsv()
{
    return gGuardRegularCsv;
}

QChar TCSVHelper::SeparatorFor(TCSVTarget CSVTarget)
{
    return CSVTarget == CSVTarget::Clipboard ? QChar(u'\t') : QChar(u',');
}

QStringList TCSVHelper::HeaderFor(TCSVTarget CSVTarget)
{
    switch (CSVTarget) {
    case CSVTarget::Mint:
        return TParsedTransactionView::MintHeader();
    case CSVTarget::QuickBooksOnline:
        return TParsedTransactionView::QBHeader();
    case CSVTarget::Xero:
        return TParsedTransactionView::XeroHeader();
    case CSVTarget::POSH:
        return TParsedTransactionView::POSHHeader();
    default:
        return TParsedTransactionView::Header();
    }
}

void TCSVHelper::TransactionToCSV(
    TCSVTarget CSVTarget, const TParsedTransaction& T, QStringList& lines, QChar c)
{
    QStringList fields;
    switch (CSVTarget) {
    case CSVTarget::Mint:
        fields = TParsedTransactionView::MintRow(T);
        break;
    case CSVTarget::QuickBooksOnline:
        fields = TParsedTransactionView::QBRow(T);
        break;
    case CSVTarget::Xero:
        fields = TParsedTransactionView::XeroRow(T);
        break;
    case CSVTarget::POSH:
        fields = TParsedTransactionView::POSHRow(T);
        break;
    default:
        TParsedTransactionView::Row(T, true, fields);
        break;
    }
    if (CSVTarget != CSVTarget::RegularCSV || gGuardRegularCsv) {
        for (QString& f : fields)
            f = GuardFormula(f);
    }
    lines.append(JoinCSVFields(fields, c, Regional().listSeparator));
}

bool TCSVHelper::CreateCSV(TCSVTarget CSVTarget, const TTransactionRefs& tlist, const QString& filename,
    TTextEncoding Encoding, IClipboardSink* clipboard, TEncodingOutcome* outcome)
{
    if (CSVTarget == CSVTarget::XLSX || CSVTarget == CSVTarget::XLS)
        return CreateExcel(CSVTarget, tlist, filename);
    if (CSVTarget >= CSVTarget::Count)
        return false;
    if (IsStatementFormat(CSVTarget))
        return WriteStatementFormat(CSVTarget, BatchOfRows(tlist), TExportOptions(), filename);
    if (CSVTarget == CSVTarget::Clipboard && !clipboard)
        return false;
    const TCurrentFormatsGuard keepGridFormats;
    const QString text = joinLines(delimitedLines(CSVTarget, tlist));
    if (CSVTarget == CSVTarget::Clipboard)
        return clipboard->setText(text);
    QByteArray bytes;
    return EncodeText(text, Encoding, bytes, outcome) && WriteFileReplacing(filename, bytes);
}
