#include "output/camtwriter.h"

#include "model/parsedtransaction.h"
#include "model/textnormalize.h"
#include "output/statementformat.h"

#include <QXmlStreamWriter>

namespace {

const QString kNamespace = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:camt.053.001.04");
// Max35Text and Max500Text of the schema.
constexpr int kIdLength = 35;
constexpr int kInfoLength = 500;

QString Limited(const QString& s, int length)
{
    return OneLine(s).left(length);
}

void Amount(QXmlStreamWriter& w, double amount, const QString& currency)
{
    w.writeStartElement(QStringLiteral("Amt"));
    w.writeAttribute(QStringLiteral("Ccy"), currency);
    w.writeCharacters(MagnitudeText(amount));
    w.writeEndElement();
    w.writeTextElement(QStringLiteral("CdtDbtInd"), amount < 0 ? QStringLiteral("DBIT") : QStringLiteral("CRDT"));
}

void DateElement(QXmlStreamWriter& w, const QString& name, double day)
{
    w.writeStartElement(name);
    w.writeTextElement(QStringLiteral("Dt"), IsoDay(day));
    w.writeEndElement();
}

void Balance(QXmlStreamWriter& w, const char* code, double amount, double day, const QString& currency)
{
    w.writeStartElement(QStringLiteral("Bal"));
    w.writeStartElement(QStringLiteral("Tp"));
    w.writeStartElement(QStringLiteral("CdOrPrtry"));
    w.writeTextElement(QStringLiteral("Cd"), QString::fromLatin1(code));
    w.writeEndElement();
    w.writeEndElement();
    Amount(w, amount, currency);
    DateElement(w, QStringLiteral("Dt"), day);
    w.writeEndElement();
}

void Account(QXmlStreamWriter& w, const TExportAccount& a)
{
    w.writeStartElement(QStringLiteral("Acct"));
    w.writeStartElement(QStringLiteral("Id"));
    if (!a.Iban.isEmpty()) {
        w.writeTextElement(QStringLiteral("IBAN"), a.Iban);
    } else {
        w.writeStartElement(QStringLiteral("Othr"));
        w.writeTextElement(QStringLiteral("Id"), a.Number);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeTextElement(QStringLiteral("Ccy"), a.Currency);
    w.writeEndElement();
}

void TransactionCode(QXmlStreamWriter& w, const TParsedTransaction& t)
{
    const bool cheque = !t.CheckNum().trimmed().isEmpty();
    w.writeStartElement(QStringLiteral("BkTxCd"));
    w.writeStartElement(QStringLiteral("Domn"));
    w.writeTextElement(QStringLiteral("Cd"), QStringLiteral("PMNT"));
    w.writeStartElement(QStringLiteral("Fmly"));
    w.writeTextElement(QStringLiteral("Cd"),
        cheque ? QStringLiteral("ICHQ") : (t.Amount() < 0 ? QStringLiteral("ICDT") : QStringLiteral("RCDT")));
    w.writeTextElement(QStringLiteral("SubFmlyCd"), QStringLiteral("OTHR"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
}

void Entry(QXmlStreamWriter& w, const TParsedTransaction& t, const QString& currency)
{
    w.writeStartElement(QStringLiteral("Ntry"));
    Amount(w, t.Amount(), currency);
    w.writeTextElement(QStringLiteral("Sts"), QStringLiteral("BOOK"));
    DateElement(w, QStringLiteral("BookgDt"), t.Date());
    DateElement(w, QStringLiteral("ValDt"), t.Date());
    w.writeTextElement(QStringLiteral("AcctSvcrRef"), Limited(t.Reference(), kIdLength));
    TransactionCode(w, t);
    QString info = PayeeOf(t);
    const QString memo = OneLine(t.Memo());
    if (!memo.isEmpty() && memo != info)
        info += QStringLiteral(" / ") + memo;
    if (!t.CheckNum().trimmed().isEmpty())
        info += QStringLiteral(" / check ") + t.CheckNum().trimmed();
    w.writeTextElement(QStringLiteral("AddtlNtryInf"), Limited(info, kInfoLength));
    w.writeEndElement();
}

void Statement(QXmlStreamWriter& w, const TExportAccount& a, const TLedgerBalances& b, int number, const QDateTime& now)
{
    const double sum = RowsSum(b);
    const double opening = b.Opening ? *b.Opening : (b.Closing ? *b.Closing - sum : 0.0);
    const double closing = b.Closing ? *b.Closing : opening + sum;
    w.writeStartElement(QStringLiteral("Stmt"));
    w.writeTextElement(QStringLiteral("Id"), Limited(QStringLiteral("%1-%2-%3").arg(a.Number, CompactDay(b.To)).arg(number), kIdLength));
    w.writeTextElement(QStringLiteral("CreDtTm"), now.toString(Qt::ISODate));
    w.writeStartElement(QStringLiteral("FrToDt"));
    w.writeTextElement(QStringLiteral("FrDtTm"), IsoDay(b.From) + QStringLiteral("T00:00:00"));
    w.writeTextElement(QStringLiteral("ToDtTm"), IsoDay(b.To) + QStringLiteral("T23:59:59"));
    w.writeEndElement();
    Account(w, a);
    Balance(w, "OPBD", opening, b.From, a.Currency);
    Balance(w, "CLBD", closing, b.To, a.Currency);
    for (const TLedgerRow& r : b.Rows)
        Entry(w, *r.Transaction, a.Currency);
    w.writeEndElement();
}

} // namespace

QByteArray CamtXml(const TExportBatch& batch, const TExportOptions& options)
{
    const QDateTime now = (options.Now.isValid() ? options.Now : QDateTime::currentDateTime()).toOffsetFromUtc(0);
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeDefaultNamespace(kNamespace);
    w.writeStartElement(kNamespace, QStringLiteral("Document"));
    w.writeStartElement(QStringLiteral("BkToCstmrStmt"));
    w.writeStartElement(QStringLiteral("GrpHdr"));
    w.writeTextElement(QStringLiteral("MsgId"), QStringLiteral("LEDGERLIFT-") + now.toString(QStringLiteral("yyyyMMddHHmmss")));
    w.writeTextElement(QStringLiteral("CreDtTm"), now.toString(Qt::ISODate));
    w.writeEndElement();
    int number = 0;
    for (const TAccountGroup& g : GroupByAccount(batch, options)) {
        for (const TLedgerBalances& b : g.Statements)
            Statement(w, g.Account, b, ++number, now);
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return w.hasError() ? QByteArray() : out;
}
