#pragma once
// Is a statement a bank-account or a credit-card statement? Weighed from the
// texts of its summary area, never from one word: a card word inside another
// word ("Divisa" holds "VISA") or inside one transaction ("Online payment
// Mastercard" on a bank statement) must not turn every sign of a statement.
//
// Clues are matched as whole words (a phrase's words may also be printed
// glued: "SAVINGSACCOUNT"), in any case, without punctuation. Strong clues
// (a credit limit, a minimum payment, a masked card number; an opening or
// closing balance, deposits and withdrawals totals, an overdraft) weigh two,
// weak ones (a card brand, an account number) one. The caller feeds only
// texts outside the transaction rows.

#include <QString>
#include <QStringList>

class TKindEvidence {
public:
    // Weighs one text. A card clue beside "debit", "terminal" or "payment"
    // (a debit card, a card terminal, a payment to a card) is no card clue.
    void Weigh(const QString& text);

    int CardWeight() const { return FCard; }
    int BankWeight() const { return FBank; }
    bool Empty() const { return FCard == 0 && FBank == 0; }
    // Both kinds have clues and neither outweighs the other.
    bool Split() const { return FCard > 0 && FCard == FBank; }

    // StatementTypeCreditCard or StatementTypeBankAccount for the heavier
    // side, StatementTypeUnknown without clues or on a tie.
    int Decide() const;
    // "card 4 (credit line, available credit) bank 0 ()", for the log.
    QString Describe() const;

private:
    int FCard = 0;
    int FBank = 0;
    QStringList FCardClues;
    QStringList FBankClues;
};
