#include "output/csvhelper.h"

#include "output/clipboardsink.h"
#include "output/csvquote.h"
#include "output/filereplace.h"
#include "output/parsedtransactionview.h"
#include "output/statementwriters.h"
#include "output/viewformats.h"
#include "recognition/parallelparts.h"
#include "recognition/regional.h"

#include <vector>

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

// Rows per thread below which the lines are made on one thread (see
// recognition/parallelparts.h).
constexpr std::size_t kMinRowsPerPart = 2000;

QStringList delimitedLines(TCSVTarget target, const TTransactionRefs& tlist)
{
    const QChar separator = TCSVHelper::SeparatorFor(target);
    // Everything the rows read and would otherwise set up on first use is
    // set up here, before the rows are made on several threads: the output
    // formats, the header and the regional separators.
    TParsedTransactionView::SetFormats(true);
    const QStringList header = TCSVHelper::HeaderFor(target);
    const QChar listSeparator = Regional().listSeparator;
    // Each row's line depends on that row alone; the lines keep the rows'
    // order, an empty transaction slot giving no line.
    std::vector<QString> rowLines(tlist.size());
    ForEachPart(tlist.size(), kMinRowsPerPart, [&](std::size_t begin, std::size_t end) {
        QStringList fields;
        for (std::size_t i = begin; i < end; ++i) {
            if (tlist[i])
                rowLines[i] = TCSVHelper::TransactionLine(target, *tlist[i], separator, listSeparator, fields);
        }
    });
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(tlist.size()) + 1);
    lines.append(JoinCSVFields(header, separator, listSeparator));
    for (std::size_t i = 0; i < tlist.size(); ++i) {
        if (tlist[i])
            lines.append(std::move(rowLines[i]));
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
    // The regular layout shows the output formats; the fixed layouts ask
    // for their own and leave the current ones alone.
    if (!IsFixedLayout(CSVTarget))
        TParsedTransactionView::SetFormats(true);
    QStringList fields;
    lines.append(TransactionLine(CSVTarget, T, c, Regional().listSeparator, fields));
}

bool TCSVHelper::IsFixedLayout(TCSVTarget CSVTarget)
{
    return CSVTarget == CSVTarget::Mint || CSVTarget == CSVTarget::QuickBooksOnline || CSVTarget == CSVTarget::Xero
        || CSVTarget == CSVTarget::POSH;
}

QString TCSVHelper::TransactionLine(
    TCSVTarget CSVTarget, const TParsedTransaction& T, QChar c, QChar listSeparator, QStringList& fields)
{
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
        TParsedTransactionView::RowInCurrentFormats(T, fields);
        break;
    }
    if (CSVTarget != CSVTarget::RegularCSV || gGuardRegularCsv) {
        for (QString& f : fields)
            f = GuardFormula(f);
    }
    return JoinCSVFields(fields, c, listSeparator);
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
    const QStringList lines = delimitedLines(CSVTarget, tlist);
    if (CSVTarget == CSVTarget::Clipboard)
        return clipboard->setText(joinLines(lines));
    QByteArray bytes;
    return EncodeLines(lines, kLineEnd, Encoding, bytes, outcome) && WriteFileReplacing(filename, bytes);
}
