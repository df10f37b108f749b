/*
 * Keeps the phrases that mark sections, totals, balances and page breaks, and matches texts
 * against them. The functions in Sections return references to lists built on first call;
 * BalancePhrases and NonTransactionPhrases are joined from other lists, so an item added to
 * TotalsPhrases reaches both of them. A caller picks a list and passes it with a mode to
 * MatchesIn, or to MatchesCleaned when the text is already cleaned. Lists overlap, so the mode and
 * the order in which a caller asks them can decide what a title is taken for.
 */
#include "pdfparser/knowledge/vocabulary.h"

// The items are written as they appear on statements; the matcher upper-cases
// them and drops blanks and dots, so case and spacing carry no meaning here.

bool MatchesIn(const QString& s, const TKeywordList& list, TMatchMode mode)
{
    // The mode becomes two flags, exact and starts; Contains is the case where both are false.
    return TMatchHelper::Match(s, list, mode == TMatchMode::Exact, mode == TMatchMode::Starts);
}

// The text must have gone through TMatchHelper::CleanValue first: items lose their blanks, so a
// raw "TOTAL DEBITS" would be compared with an item that has none. The view does not own its
// characters, so the cleaned string has to outlive the call.
bool MatchesCleaned(QStringView cleaned, const TKeywordList& list, TMatchMode mode)
{
    return TMatchHelper::MatchCleaned(cleaned, list, mode == TMatchMode::Exact, mode == TMatchMode::Starts);
}

namespace Sections {

namespace {

TKeywordList Items(const char* listText)
{
    // The lists hold accented items such as "DÉBITOS", so the bytes are read as UTF-8 and this
    // source must stay saved that way.
    return TKeywordList(QString::fromUtf8(listText));
}

} // namespace

const TKeywordList& TotalsPhrases()
{
    // Several items are cut short on purpose of matching beginnings: "TOTAL WITH" meets "TOTAL
    // WITHDRAWALS" when asked with Contains or Starts, but not with Exact. The comma that ends
    // each piece lies inside the raw string; without it, the last item of one piece and the first
    // of the next would have no separator.
    static const TKeywordList list
        = Items(R"("TOTAL DEBITS","TOTAL CREDITS","TOTAL INTEREST","TOTAL DEPOSIT","TOTAL WITH",)"
                R"("TOTAL CHAR","TOTAL PAY","TOTAL EL","TOTAL ADD","TOTAL SUB","TOTAL NEW",)"
                R"("TOTAL CHE","TOTAL ATM","TOTAL FEE","TOTAL DES")");
    return list;
}

// "ALANCE" likewise is "BALANCE" without its first letter.
const TKeywordList& BalancePhrases()
{
    // With Contains, short items reach far: "SOLDE" is found in "Nouveau solde", and "ALANCE" in
    // any title with "BALANCE", among them "DAILY BALANCE" from SkipSections.
    static const TKeywordList own
        = Items(R"("START BALANCE","CLOSING TOTAL","TOTAL OF","SUBTOTAL","SALDO AWAL","SALDO AKHIR",)"
                R"("SOLDE","CLOSING BALANCE","NEW BALANCE","OPENING BALANCE","TOTALS YEAR",)"
                R"("BALANCE BROUGHT FORWARD","Saldo oorgebring","Average credit balance",)"
                R"("SALDO ANTERIOR","SALDO INICIAL","Openingsaldo","Afsluitingsaldo",)"
                R"("BALANCE FORWARD","TOTALS","TOTAL WITHDRAWALS","TOTAL DEPOSITS",)"
                R"("NET AMOUNT ACTIVITY","CLOSING TOTALS","TOTAL CHECKS","TOTAL CHECKS PAID",)"
                R"("Votre ancien solde","Votre nouveau solde","TOTAL PAYMENT ACTIVITY",)"
                R"("TOTAL PURCHASE ACTIVITY","TOTAL CHECKS PAID","Total des opérations",)"
                R"("Nouveau solde","TOTAL TRANSACTIONS THIS","TOTAL OTHER","SALDO INIZIALE",)"
                R"("SALDO FINALE","TOTAL ATM","Zůstatek","ALANCE","MINIMUM DUE",)"
                R"("PLEASE PAY AT LEAST","OPEN BALANCE","CLOSE BALANCE","RESULTS TOTAL",)"
                R"("TOTAL TRANSACTIONS FOR","TOTAL PURCHASES","NET AMOUNT OF MONTHLY","LESSTHAN")");
    // Calling TotalsPhrases() here builds that list first if need be, so the join does not depend
    // on which list a caller asks for first.
    static const TKeywordList list = TKeywordList::concat({ &own, &TotalsPhrases() });
    return list;
}

// "DAILY BALANCE SUMMARY" appears twice and " Movimentazione depositi
// vincolati" keeps its leading blank, as collected.
const TKeywordList& SkipSections()
{
    // With Contains, "Activity summary" is also found in "ACCOUNT ACTIVITY SUMMARY", an item of
    // ActivitySections, so such a title answers to both lists.
    static const TKeywordList list
        = Items(R"("RETURNED CHECKS","Summary of checks written","Items returned unpaid",)"
                R"("CHECKS LISTED ARE ALSO","Summary of Automatic Deductions","DAILY LEDGER",)"
                R"("DAILY BALANCES","DAILY BALANCE SUMMARY","DAILY ENDING","DAILY BALANCE",)"
                R"("SERVICE CHARGE SUMMARY","CHECKS PAID SUMMARY","Daily Ledger Balances",)"
                R"("INTEREST CHARGE CALCULATION","SUMMARY OF YOUR","DAILY BALANCE INFORMATION",)"
                R"("SUMMARY OF ACCOUNTS","Summary of Checks","Interessi Creditori",)"
                R"("Riassunto scalare","Saldo complessivo"," Movimentazione depositi vincolati",)"
                R"("Zůstatek podle data","Business Value Checking Summary","Premier Rewards",)"
                R"("Activity summary","DAILY BALANCE SUMMARY","ACCOUNT BALANCE SUMMARY",)"
                R"("BALANCE BY DATE","IMPORTANT INFORMATION","ACCOUNT SUMMARY",)"
                R"("Your Credit Interest Rate Summary")");
    return list;
}

// "ACCOUNT DETAIL" appears twice, as collected.
const TKeywordList& ActivitySections()
{
    // Glued items such as "HERESWHATHAPPENED" match spaced titles as well, since blanks are
    // dropped before comparing.
    static const TKeywordList list
        = Items(R"("ACCOUNT ACTIVITY","ACCOUNT ACTIVITY SUMMARY","Transactions by Date",)"
                R"("Transaksiegeskiedenis","TRANSACTIONS","TRANSACTION HISTORY","ACCOUNT DETAIL",)"
                R"("Details of your account activity","TRANSACTIONDETAIL",)"
                R"("TRANSACTION DETAILS CONTINUED","Account Activity Details",)"
                R"("ATM Transaction Summary","Your Premier Bank Account details",)"
                R"("ACTIVITY IN DATE ORDER","YOUR DETAILED STATEMENT","Account transaction details",)"
                R"("Card transaction details","DAILY ACCOUNT ACTIVITY","Extrato","ACCOUNT DETAIL",)"
                R"("DETAILEDSTATEMENT","HERESWHATHAPPENED","NEW ACTIVITY","TRANSACCIONES",)"
                R"("ACTIVITYONSTATEMENT")");
    return list;
}

// "ÉBITOS" and "ARGOS" are the Spanish titles without their first letter, so
// that a title whose first letter the PDF delivered as a piece of its own
// still matches.
const TKeywordList& DebitSections()
{
    // Plain items like "DEBITS" and "FEES" also occur inside totals lines: with Contains, "TOTAL
    // DEBITS" answers to this list and to TotalsPhrases. A bare "PAYMENTS" is in neither this list
    // nor CreditSections; here it needs "ELECTRONIC" before it, there "AND CREDITS" or "AND OTHER
    // CREDITS" after it.
    static const TKeywordList list
        = Items(R"("PURCHASES","WITHDRAWALS","ELECTRONIC PAYMENTS","SUBTRACTIONS","CHARGES",)"
                R"("OTHER WITHDRAWALS AND CHARGES","FEES","DEBITS","SERVICE FEES","NEW CHARGES",)"
                R"("SERVICE CHARGES","CARDWITHDRAWALS","BANKING CHECK CARD WITHDRAWALS",)"
                R"("ONLINE AND ELECTRONIC BANKING DEDUCTIONS","OTHER DEDUCTIONS","OTHER DEBITS",)"
                R"("ATM DEBIT CARD WITHDRAWALS","OTHER WITHDRAWALS","ELECTRONIC DEBITS",)"
                R"("OTHER DEBITS","CHECK CARD PURCHASES","ATM/Misc. Check Card Transactions",)"
                R"("ACH DEDUCTIONS","OTHER DEDUCTIONS","POS Purchases","ELECTRONIC WITHDRAWALS",)"
                R"("plateb","OTROS DÉBITOS","DÉBITOS","CARGOS","ÉBITOS","ARGOS",)"
                R"("Transfer Out and Debits","STANDARD PURCHASES","Purchases and Adjustments",)"
                R"("PURCHASE","Online and Electronic Banking Deductions",)"
                R"("ATMMisc Check Card Transactions","NEWCHARGES")");
    return list;
}

// "RÉDITOS" likewise is "CRÉDITOS" without its first letter.
const TKeywordList& CreditSections()
{
    // "DEPOSITS" lies inside "TOTAL DEPOSITS", a balance phrase, so with Contains a totals line
    // can look like a credit section.
    static const TKeywordList list
        = Items(R"("DEPOSITS","ADDITIONS","PAYMENTSANDCREDITS","PAYMENTSANDOTHERCREDITS","CREDITS",)"
                R"("CUSTOMERDEPOSITS","Electronic Deposits","ALL CREDIT ACTIVITY","OTHERDEPOSITS",)"
                R"("ATM DEPOSITS","OTHER ADDITIONS","ACH ADDITIONS","ATM Deposits and Additions",)"
                R"("CRÉDITOS","RÉDITOS","Transfer In and Credits","Money Added","OTHERDEPOSITS")");
    return list;
}

const TKeywordList& CheckSections()
{
    // With Contains, "CHECKS" is also found in "RETURNED CHECKS" and "Summary of Checks", whose
    // rows SkipSections rules out as transactions.
    static const TKeywordList list
        = Items(R"("CHECKS","CHEQUES","PAPER CHECKS","designates gap in check sequence",)"
                R"("SUMMARY BY CHECK NUMBER","CHECKS CLEARED","Checks and Substitute Checks",)"
                R"("CHECK TRANSACTIONS","CHECKS IN NUMBER ORDER")");
    return list;
}

const TKeywordList& PageBreakPhrases()
{
    // "Gap in check sequence" is part of the longer "designates gap in check sequence" in
    // CheckSections; with Contains the longer text answers to both lists, with Exact to one.
    static const TKeywordList list
        = Items(R"("Please detach here","Gap in check sequence","THERE WERE","continued on")");
    return list;
}

const TKeywordList& NonTransactionPhrases()
{
    // Kept apart because the title alone does not say whether money goes in or out, so it belongs
    // to neither the debit nor the credit list.
    static const TKeywordList transfers = Items(R"("TRANSFERS")");
    // Repeated items stay, so the size is the plain sum: 15 + 32 + 25 + 1 + 9 + 18 + 39 + 4 = 143.
    // The balance phrases proper are not joined in: a line such as "OPENING BALANCE" has to be
    // asked of BalancePhrases.
    static const TKeywordList list
        = TKeywordList::concat({ &TotalsPhrases(), &SkipSections(), &ActivitySections(), &transfers,
            &CheckSections(), &CreditSections(), &DebitSections(), &PageBreakPhrases() });
    return list;
}

const TKeywordList& TitleExclusions()
{
    // The plural matters: a plain "AMOUNT" title is shorter than "AMOUNTS" and is not excluded.
    // "TRANSFER" also covers "TRANSFERS" with Contains or Starts, but not with Exact.
    static const TKeywordList list = Items(R"("AMOUNTS","MINIMUM PAYMENT","TRANSFER","TRANSIT")");
    return list;
}

} // namespace Sections
