/*
 * Adds up the card and bank phrases found in a statement's texts and names the heavier side. Each
 * text is brought to a plain word form, checked for words that cancel its card clues, and then
 * weighed against both phrase lists. The two totals and the names of the clues found pile up in
 * TKindEvidence from call to call and are not reset, so one object serves one statement. Decide
 * and Describe can be asked at any point and reflect the texts weighed so far.
 */
#include "pdfparser/knowledge/statementkind.h"

#include "pdfparser/knowledge/bankdetect.h"

#include <QRegularExpression>

#include <vector>

namespace {

// One strong clue equals two weak ones: "visa" and "new balance" together (1 + 1) draw level with
// "overdraft" (2), and Decide then answers unknown.
constexpr int kStrong = 2;
constexpr int kWeak = 1;

// `text` in upper case with every run of characters other than letters and
// digits turned into one blank, and a blank at both ends, so that a phrase
// is found as whole words by looking for " PHRASE ".
QString WordForm(const QString& text)
{
    // The leading blank lets a phrase match at the very start of a text, and also keeps leading
    // punctuation from adding a second one. "Credit-Limit: $500" becomes " CREDIT LIMIT 500 ",
    // while "Divisa" becomes " DIVISA ", which does not hold " VISA ". An empty text gives a
    // single blank.
    QString out(1, u' ');
    out.reserve(text.size() + 2);
    for (QChar c : text) {
        if (c.isLetterOrNumber())
            out += c.toUpper();
        else if (!out.endsWith(u' '))
            out += u' ';
    }
    if (!out.endsWith(u' '))
        out += u' ';
    return out;
}

struct TClue {
    // The phrase as listed below, which is what Describe prints.
    QString name;
    // " CREDIT LIMIT " and " CREDITLIMIT ".
    QString spaced;
    QString glued;
    // What one hit adds to a side; zero for the vetoes, where a hit alone matters.
    int weight;
};

std::vector<TClue> MakeClues(std::initializer_list<const char*> phrases, int weight)
{
    std::vector<TClue> clues;
    for (const char* p : phrases) {
        const QString phrase = QString::fromUtf8(p);
        const QString spaced = WordForm(phrase);
        QString glued = spaced.trimmed();
        glued.remove(u' ');
        // The outer blanks are put back after gluing, so the glued form too matches as a whole
        // word: "savings account" gives " SAVINGS ACCOUNT " and " SAVINGSACCOUNT ". For a phrase
        // of one word both forms are equal.
        clues.push_back({ phrase, spaced, u' ' + glued + u' ', weight });
    }
    return clues;
}

// Lists are built once; every text is compared in its word form.
const std::vector<TClue>& CardClues()
{
    static const std::vector<TClue> clues = [] {
        // Phrases that overlap count separately: "Minimum payment due date" holds both "minimum
        // payment" and "payment due date" and weighs 4.
        std::vector<TClue> all = MakeClues({ "credit limit", "credit line", "available credit",
                                               "minimum payment", "minimum amount due", "minimum due",
                                               "payment due date", "credit card", "cardholder",
                                               "card number", "cash advance limit", "límite de crédito",
                                               "pago mínimo", "kreditrahmen", "limite de crédit",
                                               "platebních karet" },
            kStrong);
        const std::vector<TClue> weak = MakeClues({ "visa", "mastercard", "american express", "amex",
                                                      "new balance", "card services", "platinum card",
                                                      "interest charge", "annual percentage rate",
                                                      "payment information" },
            kWeak);
        all.insert(all.end(), weak.begin(), weak.end());
        return all;
    }();
    return clues;
}

const std::vector<TClue>& BankClues()
{
    static const std::vector<TClue> clues = [] {
        std::vector<TClue> all = MakeClues({ "checking", "chequing", "savings account", "current account",
                                               "cheque account", "opening balance", "closing balance",
                                               "beginning balance", "ending balance", "total deposits",
                                               "deposits and other credits", "withdrawals and other debits",
                                               "total withdrawals", "overdraft", "saldo anterior",
                                               "saldo final", "extracto de cuenta", "cuenta corriente",
                                               "conta corrente", "kontoauszug", "girokonto",
                                               "relevé de compte", "compte courant" },
            kStrong);
        const std::vector<TClue> weak = MakeClues({ "account number", "electronic deposits", "ccd deposit",
                                                      "bank charges", "cheque acc" },
            kWeak);
        all.insert(all.end(), weak.begin(), weak.end());
        return all;
    }();
    return clues;
}

// Beside a card word these make it something a bank account has too.
const std::vector<TClue>& CardVetoes()
{
    // Matched as whole words like the clues, so "debit" does not veto a text that says "debits".
    static const std::vector<TClue> clues = MakeClues({ "debit", "terminal", "payment to", "payment thank",
                                                          "credit card payment", "autopay" },
        0);
    return clues;
}

bool Holds(const QString& words, const TClue& clue)
{
    // Either form is enough, and a clue counts once per text however often it occurs there.
    return words.contains(clue.spaced) || words.contains(clue.glued);
}

// A card number with hidden digits, four groups of four:
// "XXXX XXXX XXXX 4321", "4147-34**-****-1234".
bool HasMaskedCardNumber(const QString& text)
{
    // Three groups of four digits or mask signs, each with an optional blank or hyphen after it,
    // then four plain digits. The lookarounds refuse a piece cut out of a longer number or word.
    // "4147-34**-****-1234" splits into "4147-", "34**-", "****-" and "1234".
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<![0-9A-Za-z])(?:[0-9Xx*•]{4}[ -]?){3}[0-9]{4}(?![0-9]))"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    const QString number = m.captured(0);
    // The pattern also fits sixteen plain digits, so at least one mask sign is required here.
    return number.contains(u'X') || number.contains(u'x') || number.contains(u'*') || number.contains(u'•');
}

int Weigh(const QString& words, const std::vector<TClue>& clues, QStringList& found)
{
    int weight = 0;
    for (const TClue& clue : clues) {
        if (Holds(words, clue)) {
            weight += clue.weight;
            found.append(clue.name);
        }
    }
    return weight;
}

} // namespace

void TKindEvidence::Weigh(const QString& text)
{
    if (text.isEmpty())
        return;
    const QString words = WordForm(text);
    // A veto covers the whole text passed in, so joining several printed texts into one call would
    // let one "debit" silence the card clues of all of them.
    const bool vetoed = std::any_of(CardVetoes().begin(), CardVetoes().end(),
        [&words](const TClue& clue) { return Holds(words, clue); });
    if (!vetoed) {
        // The "::" is needed: inside the member function a bare Weigh would find the member and
        // hide the free function.
        FCard += ::Weigh(words, CardClues(), FCardClues);
        // Looks at the raw text, because the word form has already turned "*" and "-" into blanks.
        if (HasMaskedCardNumber(text)) {
            FCard += kStrong;
            FCardClues.append(QStringLiteral("masked card number"));
        }
    }
    // Outside the veto: "Debit card overdraft" adds nothing to the card side but still 2 to the
    // bank side.
    FBank += ::Weigh(words, BankClues(), FBankClues);
}

int TKindEvidence::Decide() const
{
    if (FCard > FBank)
        return StatementTypeCreditCard;
    if (FBank > FCard)
        return StatementTypeBankAccount;
    // Reached on a tie and also at 0 to 0; Split() and Empty() tell the two apart.
    return StatementTypeUnknown;
}

QString TKindEvidence::Describe() const
{
    // Each arg call fills the lowest marker left, so the calls must keep this order. A clue name
    // holding "%" and a digit would be taken for a marker by the next call.
    return QStringLiteral("card %1 (%2) bank %3 (%4)")
        .arg(FCard)
        .arg(FCardClues.join(QStringLiteral(", ")))
        .arg(FBank)
        .arg(FBankClues.join(QStringLiteral(", ")));
}
