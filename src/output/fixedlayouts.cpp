// The four fixed layouts: QuickBooks Online, Xero, Mint and POSH. Their
// amounts always use the output amount format and separators; their dates
// follow fixed patterns except Xero's, which follows the output date format.

#include "output/parsedtransactionview.h"

#include "model/parsedtransaction.h"
#include "model/textnormalize.h"
#include "output/dateformat.h"
#include "output/numberformat.h"
#include "output/viewformats.h"

#include <cmath>

namespace {

// Date patterns the importing programs insist on, whatever the user chose.
const QString kQuickBooksDatePattern = QStringLiteral("MM\"/\"DD\"/\"YYYY");
const QString kMintDatePattern = QStringLiteral("m\"/\"dd\"/\"yyyy");
const QString kPOSHDatePattern = QStringLiteral("dd\"/\"mm\"/\"yyyy");
// POSH reads amounts with two decimals and a leading minus only.
const QString kPOSHAmountPattern = QStringLiteral("0.00;-0.00");

QString outputAmount(double v)
{
    return FormatNumber(v, ViewFormatState::Output().amount, ViewFormatState::OutputSeparators());
}

QString dateIn(double dayCount, const QString& pattern)
{
    return FormatDate(dayCount, pattern, ViewFormatState::DateSeparator());
}

// The payee, else the memo, else the category (each trimmed).
QString mintDescription(const TParsedTransaction& T)
{
    const QString payee = TrimBlanks(T.MappedPayee());
    if (!payee.isEmpty())
        return payee;
    const QString memo = TrimBlanks(T.Memo());
    if (!memo.isEmpty())
        return memo;
    return TrimBlanks(T.MappedCategory());
}

} // namespace

QStringList TParsedTransactionView::QBHeader()
{
    return { QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Amount") };
}

QStringList TParsedTransactionView::QBRow(const TParsedTransaction& T)
{
    return { dateIn(T.Date(), kQuickBooksDatePattern), T.Notes(), outputAmount(T.Amount()) };
}

QStringList TParsedTransactionView::XeroHeader()
{
    return { QStringLiteral("Date"), QStringLiteral("Amount"), QStringLiteral("Payee"),
        QStringLiteral("Description"), QStringLiteral("Reference"), QStringLiteral("Check Number") };
}

QStringList TParsedTransactionView::XeroRow(const TParsedTransaction& T)
{
    return { dateIn(T.Date(), ViewFormatState::Output().date), outputAmount(T.Amount()), T.MappedPayee(),
        T.Memo(), T.Reference2(), T.CheckNum() };
}

QStringList TParsedTransactionView::MintHeader()
{
    return { QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Original Description"),
        QStringLiteral("Amount"), QStringLiteral("Transaction Type"), QStringLiteral("Category"),
        QStringLiteral("Account Name"), QStringLiteral("Labels"), QStringLiteral("Notes") };
}

QStringList TParsedTransactionView::MintRow(const TParsedTransaction& T)
{
    const QString description = MintCleanup(mintDescription(T));
    return {
        dateIn(T.Date(), kMintDatePattern),
        description,
        description,
        outputAmount(std::fabs(T.Amount())),
        T.Amount() > 0 ? QStringLiteral("credit") : QStringLiteral("debit"),
        MintCleanup(TrimBlanks(T.MappedCategory())),
        MintCleanup(T.AccountName()),
        MintCleanup(T.RawClass()),
        MintCleanup(T.Notes()),
    };
}

QStringList TParsedTransactionView::POSHHeader()
{
    return { QStringLiteral("tran_date"), QStringLiteral("tran_amount"), QStringLiteral("description") };
}

QStringList TParsedTransactionView::POSHRow(const TParsedTransaction& T)
{
    return { dateIn(T.Date(), kPOSHDatePattern),
        FormatNumber(T.Amount(), kPOSHAmountPattern, ViewFormatState::OutputSeparators()), T.Notes() };
}
