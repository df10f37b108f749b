#include "output/ofxwriter.h"

#include "model/parsedtransaction.h"
#include "model/textnormalize.h"
#include "output/statementformat.h"

#include <QRegularExpression>

namespace {

constexpr int kNameLength = 32;
constexpr int kMemoLength = 255;
const QString kNoon = QStringLiteral("120000");

QString OfxDay(double dayCount)
{
    const QString d = CompactDay(dayCount);
    return d.isEmpty() ? d : d + kNoon;
}

class TSgml {
public:
    void Open(const char* tag) { FLines << QStringLiteral("<%1>").arg(QLatin1StringView(tag)); }
    void Close(const char* tag) { FLines << QStringLiteral("</%1>").arg(QLatin1StringView(tag)); }
    void Element(const char* tag, const QString& value)
    {
        if (!value.isEmpty())
            FLines << QStringLiteral("<%1>%2").arg(QLatin1StringView(tag), value);
    }
    void Status()
    {
        Open("STATUS");
        Element("CODE", QStringLiteral("0"));
        Element("SEVERITY", QStringLiteral("INFO"));
        Close("STATUS");
    }
    QString Text() const { return FLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }
    void Raw(const QString& line) { FLines << line; }

private:
    QStringList FLines;
};

const QStringList& HeaderLines()
{
    static const QStringList lines = { QStringLiteral("OFXHEADER:100"), QStringLiteral("DATA:OFXSGML"),
        QStringLiteral("VERSION:102"), QStringLiteral("SECURITY:NONE"), QStringLiteral("ENCODING:USASCII"),
        QStringLiteral("CHARSET:1252"), QStringLiteral("COMPRESSION:NONE"), QStringLiteral("OLDFILEUID:NONE"),
        QStringLiteral("NEWFILEUID:NONE"), QString() };
    return lines;
}

// Words of the description that say what kind of transaction it is, as
// whole words; the first list that matches wins.
struct TTypeWords {
    const char* type;
    QRegularExpression words;
};

const std::vector<TTypeWords>& TypeWords()
{
    static const std::vector<TTypeWords> list = {
        { "ATM", QRegularExpression(QStringLiteral(R"(\b(ATM|ABM|CASH WITHDRAWAL)\b)")) },
        { "FEE", QRegularExpression(QStringLiteral(R"(\b(FEE|FEES|SERVICE CHARGE|MAINTENANCE CHARGE)\b)")) },
        { "INT", QRegularExpression(QStringLiteral(R"(\b(INTEREST)\b)")) },
        { "XFER", QRegularExpression(QStringLiteral(R"(\b(TRANSFER|XFER)\b)")) },
        { "POS", QRegularExpression(QStringLiteral(R"(\b(POS|CARD PURCHASE|POINT OF SALE)\b)")) },
    };
    return list;
}

void Transaction(TSgml& out, const TParsedTransaction& t)
{
    out.Open("STMTTRN");
    out.Element("TRNTYPE", OfxTransactionType(t));
    out.Element("DTPOSTED", OfxDay(t.Date()));
    out.Element("TRNAMT", MoneyText(t.Amount()));
    out.Element("FITID", OfxText(t.Reference(), 0));
    out.Element("CHECKNUM", OfxText(t.CheckNum(), 12));
    const QString name = OfxText(PayeeOf(t), kNameLength);
    out.Element("NAME", name.isEmpty() ? QStringLiteral("UNKNOWN") : name);
    out.Element("MEMO", OfxText(t.Memo(), kMemoLength));
    out.Close("STMTTRN");
}

void TransactionList(TSgml& out, const TAccountGroup& g)
{
    out.Open("BANKTRANLIST");
    out.Element("DTSTART", OfxDay(g.From()));
    out.Element("DTEND", OfxDay(g.To()));
    for (const TLedgerBalances& s : g.Statements) {
        for (const TLedgerRow& r : s.Rows)
            Transaction(out, *r.Transaction);
    }
    out.Close("BANKTRANLIST");
}

void LedgerBalance(TSgml& out, const TAccountGroup& g)
{
    double balance = 0;
    if (const std::optional<double> closing = g.LastClosing()) {
        balance = *closing;
    } else {
        for (const TParsedTransaction* t : g.Rows())
            balance += t->Amount();
    }
    out.Open("LEDGERBAL");
    out.Element("BALAMT", MoneyText(balance));
    out.Element("DTASOF", OfxDay(g.To()));
    out.Close("LEDGERBAL");
}

void BankStatement(TSgml& out, const TAccountGroup& g, int number)
{
    out.Open("STMTTRNRS");
    out.Element("TRNUID", QString::number(number));
    out.Status();
    out.Open("STMTRS");
    out.Element("CURDEF", g.Account.Currency);
    out.Open("BANKACCTFROM");
    out.Element("BANKID", g.Account.BankId);
    out.Element("ACCTID", g.Account.Number);
    out.Element("ACCTTYPE", g.Account.OfxType);
    out.Close("BANKACCTFROM");
    TransactionList(out, g);
    LedgerBalance(out, g);
    out.Close("STMTRS");
    out.Close("STMTTRNRS");
}

void CardStatement(TSgml& out, const TAccountGroup& g, int number)
{
    out.Open("CCSTMTTRNRS");
    out.Element("TRNUID", QString::number(number));
    out.Status();
    out.Open("CCSTMTRS");
    out.Element("CURDEF", g.Account.Currency);
    out.Open("CCACCTFROM");
    out.Element("ACCTID", g.Account.Number);
    out.Close("CCACCTFROM");
    TransactionList(out, g);
    LedgerBalance(out, g);
    out.Close("CCSTMTRS");
    out.Close("CCSTMTTRNRS");
}

void SignOn(TSgml& out, const TExportOptions& options, const std::vector<TAccountGroup>& groups, TOfxFlavour flavour)
{
    const QDateTime now = options.Now.isValid() ? options.Now : QDateTime::currentDateTime();
    out.Open("SIGNONMSGSRSV1");
    out.Open("SONRS");
    out.Status();
    out.Element("DTSERVER", now.toString(QStringLiteral("yyyyMMddHHmmss")));
    out.Element("LANGUAGE", QStringLiteral("ENG"));
    if (flavour == TOfxFlavour::Qfx) {
        const TExportAccount first = groups.empty() ? TExportAccount() : groups.front().Account;
        out.Open("FI");
        out.Element("ORG", OfxText(first.Organisation.isEmpty() ? QStringLiteral("Ledgerlift") : first.Organisation, 32));
        out.Element("FID", OfxText(first.OrganisationId.isEmpty() ? QStringLiteral("00000") : first.OrganisationId, 32));
        out.Close("FI");
        out.Element("INTU.BID", OfxText(first.IntuBid.isEmpty() ? QStringLiteral("00000") : first.IntuBid, 32));
    }
    out.Close("SONRS");
    out.Close("SIGNONMSGSRSV1");
}

} // namespace

QString OfxText(const QString& text, int maxLength)
{
    QString plain = OneLine(text);
    if (maxLength > 0 && plain.size() > maxLength)
        plain = TrimBlanks(plain.left(maxLength));
    plain.replace(u'&', QStringLiteral("&amp;"));
    plain.replace(u'<', QStringLiteral("&lt;"));
    plain.replace(u'>', QStringLiteral("&gt;"));
    return plain;
}

QString OfxTransactionType(const TParsedTransaction& t)
{
    if (!t.CheckNum().trimmed().isEmpty())
        return QStringLiteral("CHECK");
    const QString words = (t.Memo() + u' ' + t.Payee()).toUpper();
    for (const TTypeWords& w : TypeWords()) {
        if (w.words.match(words).hasMatch())
            return QString::fromLatin1(w.type);
    }
    if (t.Amount() > 0)
        return words.contains(QLatin1StringView("DEPOSIT")) ? QStringLiteral("DEP") : QStringLiteral("CREDIT");
    return QStringLiteral("DEBIT");
}

QString OfxText(const TExportBatch& batch, const TExportOptions& options, TOfxFlavour flavour)
{
    const std::vector<TAccountGroup> groups = GroupByAccount(batch, options);
    TSgml out;
    for (const QString& line : HeaderLines())
        out.Raw(line);
    out.Open("OFX");
    SignOn(out, options, groups, flavour);
    int number = 0;
    bool anyBank = false;
    bool anyCard = false;
    for (const TAccountGroup& g : groups)
        (g.Account.CreditCard ? anyCard : anyBank) = true;
    // Without rows no statement response is written: the sign-on alone is
    // a complete file, and an empty statement would need dates it has not.
    if (anyBank) {
        out.Open("BANKMSGSRSV1");
        for (const TAccountGroup& g : groups) {
            if (!g.Account.CreditCard)
                BankStatement(out, g, ++number);
        }
        out.Close("BANKMSGSRSV1");
    }
    if (anyCard) {
        out.Open("CREDITCARDMSGSRSV1");
        for (const TAccountGroup& g : groups) {
            if (g.Account.CreditCard)
                CardStatement(out, g, ++number);
        }
        out.Close("CREDITCARDMSGSRSV1");
    }
    out.Close("OFX");
    return out.Text();
}
