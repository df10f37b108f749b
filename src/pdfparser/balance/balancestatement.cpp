#include "pdfparser/balance/balancestatement.h"

#include "model/parsedtransaction.h"
#include "pdfparser/knowledge/bankdetect.h"

#include <cmath>

TStatementCheck CheckParsedStatement(const TPageList& pages, const TParseState& state,
    const TTransactionList& transactions, std::size_t first, double periodFrom, double periodTo)
{
    TStatementCheck out;
    const bool card = state.StatementType == StatementTypeCreditCard;
    out.Balances = FindStatementBalances(pages, card);
    if (out.Balances.PeriodStart <= 0 && periodFrom > 0 && periodTo >= periodFrom) {
        out.Balances.PeriodStart = std::floor(periodFrom);
        out.Balances.PeriodEnd = std::floor(periodTo);
    }
    for (std::size_t i = first; i < transactions.size(); ++i) {
        const TParsedTransaction& t = *transactions[i];
        out.Rows.push_back({ t.Date(), t.Amount(), t.Balance() != 0, t.Balance(), t.RawMemo() });
    }
    out.Check = CheckBalances(out.Balances, out.Rows);
    out.Text = BalanceCheckText(out.Check, out.Rows);
    return out;
}
