// A payee name from a description line. The steps, each a function below:
// payment phrases and dates off the ends, transaction-type prefixes with the
// numbers, dates and times that follow them, transaction-type words anywhere,
// runs of reference numbers, and finally punctuation and blanks. Whenever a
// step leaves nothing, the result before it is kept.

#include "model/descriptioncleanup.h"

#include "model/textnormalize.h"
#include "recognition/datehelper.h"
#include "recognition/matchhelper.h"

#include <QHash>

namespace {

// A run of digits, "-" and "/" after the first word is a reference number
// once it is this long; shorter ones ("7", "24") may be part of the name.
constexpr qsizetype MinNumberRunLength = 3;

// Prefixes that introduce numbers, dates and times (step "prefix and tail").
// Longer phrases come before their shorter forms so that the longest is taken
// away first. "ACH DEBITT" keeps its two T's: a plain "ACH DEBIT" is left to
// the type words.
const TPhraseList& tailPrefixes()
{
    static const TPhraseList prefixes = {
        QStringLiteral("REF NO"), QStringLiteral("PURCHASE-VISA"), QStringLiteral("VISA DDA PUR AUT"),
        QStringLiteral("VISA DDA REF AUT"), QStringLiteral("VISA DDA PUR"), QStringLiteral("VISA DDA REF"),
        QStringLiteral("ACH DEPOSIT"), QStringLiteral("ACH DEBITT"), QStringLiteral("TELLER DEPOSIT"),
        QStringLiteral("MOBILE DEPOSIT"), QStringLiteral("CASH WITHDRAWAL"), QStringLiteral("DDA WITHDRAW AUT"),
        QStringLiteral("DDA PURCHASE AUT"), QStringLiteral("VISA DEBIT AUTHORIZATION EXPIRED"),
        QStringLiteral("VISA DEBIT AUTHORIZATION"), QStringLiteral("VISA DEBIT PURCHASE"),
        QStringLiteral("VISA DEBIT AUTH REVERSAL EXPIRED"), QStringLiteral("ONLINE BANKING PAYMENT"),
        QStringLiteral("ONLINE BANKING INTERAC PURCHASE"), QStringLiteral("ONLINE BANKING PURCHASE"),
        QStringLiteral("ONLINE BANKING 3RD PARTY DEPOSIT"), QStringLiteral("ONLINE BANKING THIRD PARTY DEPOSIT"),
        QStringLiteral("CONTACTLESS INTERAC PURCHASE"), QStringLiteral("INTERAC PURCHASE"),
        QStringLiteral("DEBIT CARD PURCHASE, AUT"), QStringLiteral("DEBIT CARD PAYMENT, AUT"),
        QStringLiteral("DEBIT CARD PURCHASE"), QStringLiteral("PENDING DEBIT PIN PURCHASE"),
        QStringLiteral("PENDING MOBILE WALLET AUTHORIZATION"), QStringLiteral("PENDING MOBILE WALLET PURCHASE"),
        QStringLiteral("MOBILE PURCHASE SIGN BASED"), QStringLiteral("MOBILE PURCHASE"),
        QStringLiteral("DEBIT POS, AUT"), QStringLiteral("DIRECT DEPOSIT"), QStringLiteral("RETURNED MERCHANDISE"),
        QStringLiteral("POS PURCHASE RECORD NO"), QStringLiteral("POS PURCHASE W/PIN RECORD NO"),
        QStringLiteral("POS PURCHASE"), QStringLiteral("CHECK CRD PURCHASE"), QStringLiteral("RECURRING CARD PURCHASE"),
        QStringLiteral("CARD PURCHASE RETURN"), QStringLiteral("CARD PURCHASE"), QStringLiteral("PAYPAL TRANSFER"),
        QStringLiteral("ONLINE TRANSFER FROM"), QStringLiteral("ONLINE TRANSFER TO"), QStringLiteral("ONLINE TRANSFER"),
        QStringLiteral("ONLINE PURCHASE"), QStringLiteral("RECURRING TRANSFER FROM"),
        QStringLiteral("RECURRING TRANSFER TO"), QStringLiteral("ONLINE WIRE TRANSFER VIA"),
        QStringLiteral("KARTU DEBIT"), QStringLiteral("TRSF E-BANKING DB"), QStringLiteral("REF. NO."),
        QStringLiteral("ABM DEPOSIT"), QStringLiteral("ABM WITHDRAWAL"), QStringLiteral("XXXXXX"),
        QStringLiteral("DBT CRD"), QStringLiteral("CARD NO"), QStringLiteral("DEPOSIT"), QStringLiteral("MACH ID"),
        QStringLiteral("CHECKCARD"), QStringLiteral("NO."), QStringLiteral("AUT"), QStringLiteral("AT "),
        QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR"), QStringLiteral("APR"),
        QStringLiteral("MAY"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AUG"),
        QStringLiteral("SEP"), QStringLiteral("OCT"), QStringLiteral("NOV"), QStringLiteral("DEC"),
        QStringLiteral("EUR"), QStringLiteral("MYR"), QStringLiteral("GBP"), QStringLiteral("KRW"),
        QStringLiteral("USD"), QStringLiteral("AUD"), QStringLiteral("?MCC="), QStringLiteral("REF"),
    };
    return prefixes;
}

// Transaction-type words removed wherever they stand, in this order. "CCD
// DEBIT" comes twice: the second catches one that removing "CCD DEPOSIT"
// closed up.
const TPhraseList& typePhrases()
{
    static const TPhraseList phrases = {
        QStringLiteral("*"), QStringLiteral("VISA DDA REF AUT"), QStringLiteral("VISA DDA PUR AUT"),
        QStringLiteral("VISA DDA PUR"), QStringLiteral("DDA PURCHASE AUT"), QStringLiteral("DDA WITHDRAW AUT"),
        QStringLiteral("DDA WITHDRAW"), QStringLiteral("DDA PURCHASE"), QStringLiteral("CCD DEBIT"),
        QStringLiteral("WITHDRAWAL DEBIT CARD VISA CHECK"), QStringLiteral("RECURRING WITHDRAWAL"),
        QStringLiteral("CCD DEPOSIT"), QStringLiteral("CCD DEBIT"), QStringLiteral("ACH DEBIT"), QStringLiteral("ACH CREDIT"),
        QStringLiteral("POS DEBIT"), QStringLiteral("ACH ELECTRONIC DEBIT"), QStringLiteral("ACH ELECTRONIC CREDIT"),
        QStringLiteral("Bill Payment"), QStringLiteral("Incoming wire Transfer"),
        QStringLiteral("Incoming Wire Transactions"), QStringLiteral("Wire From"), QStringLiteral("ELECTRONIC PMT-WEB"),
        QStringLiteral("eTransfer Debit"), QStringLiteral("Store Purchase"), QStringLiteral("DEBIT CARD PURCHASE"),
        QStringLiteral("CARD PURCHASE RETURN"), QStringLiteral("CARD PURCHASE"), QStringLiteral("DEBIT PIN PURCHASE"),
        QStringLiteral("ACH PMT"), QStringLiteral("Pending DEBIT PURCHASE"), QStringLiteral("DIRECT DEBIT"),
        QStringLiteral("PENDING AUTHORIZATION"), QStringLiteral("PENDING DEBIT PIN PURCHASE"),
        QStringLiteral("PENDING PIN PURCHASE"), QStringLiteral("PENDING MOBILE WALLET AUTHORIZATION"),
        QStringLiteral("ACB CREDIT"), QStringLiteral("IBANK PAYMENT TO ABSA BANK"), QStringLiteral("LOAN PAYMENT"),
        QStringLiteral("CREDIT TRANSFER"), QStringLiteral("PAYMENT RECEIVED"), QStringLiteral("PAYMENT FROM"),
        QStringLiteral("PAYMENT TO"), QStringLiteral("CHECKCARD"), QStringLiteral("CKCD"), QStringLiteral("XXXX"),
        QStringLiteral("DEBIT"), QStringLiteral("CARD"),
    };
    return phrases;
}

// Removed after the type words, and after "PURCHASE".
const TPhraseList& directionWords()
{
    static const TPhraseList words = {
        QStringLiteral("OUTWARD"), QStringLiteral("INWARD"), QStringLiteral("RECEIVED"), QStringLiteral(")))"),
    };
    return words;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isLatinLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Does the tail after a prefix (starting at `start`) go on at `j`? Numbers,
// dates and times with their separators belong to it, and so do the "A"/"P"
// of a time ("10:30A ") and a letter that leads into a number ("X 1234").
bool isTailCharacter(const QString& p, qsizetype j, qsizetype start)
{
    const QChar c = p.at(j);
    if (isDigit(c) || QStringView(u" #,-./:").contains(c))
        return true;
    if (j <= start)
        return false;
    const QChar before = p.at(j - 1);
    const bool hasAfter = j + 1 < p.size();
    if (QStringView(u"APap").contains(c) && before != u' ' && hasAfter && p.at(j + 1) == u' ')
        return true;
    return isLatinLetter(c) && before == u' ' && hasAfter && isDigit(p.at(j + 1));
}

// For each prefix (only its first occurrence): when numbers, a date or a
// time follow it, the prefix, that tail and an "AT " right after it become
// one blank. A prefix followed by anything else ("JAN" in "JANE'S") stays.
QString removePrefixesWithTails(const QString& text)
{
    TFoldedText p(text);
    for (const TPhrase& prefix : tailPrefixes()) {
        const qsizetype at = prefix.IndexIn(p);
        if (at < 0)
            continue;
        const qsizetype start = at + prefix.Size();
        qsizetype j = start;
        while (j < p.Size() && isTailCharacter(p.Text(), j, start))
            ++j;
        if (j == start)
            continue;
        if (QStringView(p.Text()).mid(j, 3) == QStringView(u"AT "))
            j += 3;
        p.Replace(at, j - at, u" ");
    }
    return p.Text();
}

QString removeTypeWords(const QString& text)
{
    static const TKeywordList purchases(QStringLiteral(R"("PURCHASES")"));
    static const TPhraseList purchase = { QStringLiteral("PURCHASE") };
    TFoldedText p(text);
    RemovePhrases(p, typePhrases());
    // "PURCHASES" names a shop ("BEST PURCHASES"); the bare word is noise.
    if (!TMatchHelper::Match(p.Text(), purchases))
        RemovePhrases(p, purchase);
    RemovePhrases(p, directionWords());
    return p.Text();
}

bool isNumberRunCharacter(QChar c)
{
    return isDigit(c) || c == u'-' || c == u'/';
}

// Deletes reference numbers after the first word: a run from a digit, "-" or
// "/" to the last such character before a blank or ",", when it spans at
// least MinNumberRunLength characters, and any run that ends the text. The
// first word is never touched ("7-ELEVEN").
QString removeNumberRuns(const QString& p)
{
    QString out;
    out.reserve(p.size());
    bool separatorSeen = false;
    qsizetype runStart = -1; // positions in `out`
    qsizetype runEnd = -1;
    for (qsizetype k = 0; k < p.size(); ++k) {
        const QChar c = p.at(k);
        const bool separator = c == u' ' || c == u',';
        if (separatorSeen && isNumberRunCharacter(c)) {
            if (runStart < 0)
                runStart = out.size();
            runEnd = out.size();
            out += c;
            if (k == p.size() - 1)
                out.truncate(runStart);
            continue;
        }
        if (separatorSeen && separator && runStart >= 0) {
            if (runEnd - runStart + 1 >= MinNumberRunLength)
                out.remove(runStart, runEnd - runStart + 1);
            runStart = -1;
            runEnd = -1;
        }
        separatorSeen = separatorSeen || separator;
        out += c;
    }
    return out;
}

QString tidyPunctuation(QString p)
{
    p.replace(u',', u' ');
    p = TrimBlanks(p);
    qsizetype dashes = 0;
    while (dashes < p.size() && p.at(dashes) == u'-')
        ++dashes;
    p.remove(0, dashes);
    while (p.contains(QStringLiteral("  ")))
        p.replace(QStringLiteral("  "), QStringLiteral(" "));
    p = TrimBlanks(p);
    if (p.endsWith(u'-'))
        p.chop(1);
    return TrimBlanks(p);
}

// `p` trimmed, or `fallback` when that leaves nothing.
QString orFallback(const QString& p, const QString& fallback)
{
    const QString trimmed = TrimBlanks(p);
    return trimmed.isEmpty() ? fallback : trimmed;
}

// The payees worked out so far. Loading a statement asks for every
// transaction's payee twice (when the mapping tables are offered the payees
// and when the rows are filled), and statements repeat descriptions; the
// answer depends on the text and on the recognition context only, so it is
// taken over while the context's state stands (TRecognitionStamp). One memo
// per thread: it holds answers, never state a parse reads.
class TPayeeMemo {
public:
    template <typename Extract>
    QString Get(TRecognitionContext& ctx, const QString& description, Extract extract)
    {
        const auto found = FEntries.constFind(description);
        if (found != FEntries.cend() && found->stamp.StillValid(ctx))
            return found->payee;
        if (FEntries.size() >= kRemembered)
            FEntries.clear();
        TEntry entry;
        entry.stamp.Begin(ctx);
        entry.payee = extract(ctx, description);
        entry.stamp.End(ctx);
        FEntries.insert(description, entry);
        return entry.payee;
    }

    // Takes `payee` as the answer for `description` in ctx's present state.
    void Keep(const TRecognitionContext& ctx, const QString& description, const QString& payee)
    {
        if (FEntries.size() >= kRemembered)
            FEntries.clear();
        TEntry entry;
        entry.stamp.Begin(ctx);
        entry.payee = payee;
        entry.stamp.End(ctx);
        FEntries.insert(description, entry);
    }

private:
    // More descriptions than a statement of a few thousand pages holds; the
    // memory starts afresh beyond.
    static constexpr qsizetype kRemembered = 1 << 17;
    struct TEntry {
        QString payee;
        TRecognitionStamp stamp;
    };
    QHash<QString, TEntry> FEntries;
};

QString ExtractPayeeNow(TRecognitionContext& ctx, const QString& description)
{
    QString p = StripPaymentPrefixes(ctx, NormalizeText(description));
    if (p.isEmpty())
        return description;
    // A loan payment's number is all that tells loans apart; keep it whole
    // if nothing better remains.
    const bool loanPayment = description.startsWith(QStringLiteral("LOAN PAYMENT NO"), Qt::CaseInsensitive);
    QString fallback = loanPayment ? description : p;

    p = orFallback(removePrefixesWithTails(p), fallback);
    fallback = p;
    p = orFallback(removeTypeWords(p), fallback);
    fallback = p;

    if (p.startsWith(QStringLiteral("AT ")))
        p.remove(0, 3);
    if (p.startsWith(u','))
        p.remove(0, 1);
    p = tidyPunctuation(removeNumberRuns(p));
    return p.isEmpty() ? fallback : p;
}


TPayeeMemo& ThreadMemo()
{
    thread_local TPayeeMemo memo;
    return memo;
}

} // namespace

QString ExtractPayee(TRecognitionContext& ctx, const QString& description)
{
    return ThreadMemo().Get(ctx, description, ExtractPayeeNow);
}

void KeepPayee(const TRecognitionContext& ctx, const QString& description, const QString& payee)
{
    ThreadMemo().Keep(ctx, description, payee);
}
