#pragma once
// Internal to the header search (headersearch*.cpp, headertitlepairs.cpp):
// its word lists, the title pairs that are joined into one title, and the
// steps after the collection of the title row.

#include "recognition/matchhelper.h"

#include <QString>

class TCompleteTable;
class TPage;
class TTextElement;

namespace HeaderWords {
// NonTransactionPhrases, then "CONTINUE".
const TKeywordList& HeaderStopPhrases();
// DebitSections, then CreditSections.
const TKeywordList& DebitCreditSections();
// DateHeaders, MoneyHeaders, ReferenceHeaders, BalanceHeaders.
const TKeywordList& DataColumnHeaders();
// DateHeadersStrict, AmountHeaders, TypeHeaders, DebitCreditHeaders.
const TKeywordList& NonMemoHeaders();

// Titles that mean the description column: "TRANSACTIONDETAIL",
// "TRANSACTIONTYPEITEM".
const TKeywordList& DescriptionTitles();
const TKeywordList& Continue();
const TKeywordList& Continued();
const TKeywordList& Point();
const TKeywordList& Amount();
const TKeywordList& Tax();
const TKeywordList& Finance();
const TKeywordList& FinanceAmount();
const TKeywordList& DebitCredit();
const TKeywordList& Payment();
// "DEBIT", "WITHDRAW".
const TKeywordList& DebitOrWithdraw();
// "INTEREST" and currency codes printed as column titles.
const TKeywordList& InterestAndCurrencies();
const TKeywordList& Description();
const TKeywordList& Debit();
const TKeywordList& Credit();
const TKeywordList& Charge();
// "#", "NUM", "NO": a check-number title's second word.
const TKeywordList& NumberWords();
const TKeywordList& PaymentTypeAndDetails();
const TKeywordList& PaymentsAndCredits();
const TKeywordList& Type();
const TKeywordList& PaymentType();
const TKeywordList& And();
const TKeywordList& Details();
const TKeywordList& Post();
// "TRANSACTION", "TRANSACTION DETAILS".
const TKeywordList& TransactionWords();
// "PAYMENTS", "DEBITS" / "RECEIPTS", "CREDITS".
const TKeywordList& PaymentsOrDebits();
const TKeywordList& ReceiptsOrCredits();
// Debit and credit column titles that are relabelled "MONEY OUT" / "MONEY IN".
const TKeywordList& MoneyOutTitles();
const TKeywordList& MoneyInTitles();
// "MONEYINMONEYOUT", "MONEYOUTMONEYIN": one signed amount column.
const TKeywordList& MoneyInAndOut();
// "CHEQUESDEBITS", "CHECKSDEBITS" / "DEPOSITSCREDITS".
const TKeywordList& ChequesDebits();
const TKeywordList& DepositsCredits();
} // namespace HeaderWords

// Table of title pairs met while collecting the title row: is `item`
// followed by `next` one title printed as two pieces?
bool JoinsInTitleRow(const TTextElement& item, const TTextElement& next);
// Two pieces of one title are printed in one font size: a word in a font
// under four fifths of its neighbour's height (a callout, a footnote mark)
// is not part of that title.
inline constexpr int kTitleFontRatioNumerator = 4;
inline constexpr int kTitleFontRatioDenominator = 5;
bool SameTitleFont(const TTextElement& a, const TTextElement& b);
// Table of title pairs met when the collected header is merged: are the
// neighbouring titles `t` and `u` one title?
bool JoinsInHeader(const TTextElement& t, const TTextElement& u);

// The steps after the collection, in order. `ifirst` is the index where the
// search began.
// Titles written on the line above the header row ("POSTING" over "DATE").
// Returns the last element looked at (null when none).
TTextElement* MergeTitlesAbove(TPage& page, TCompleteTable& table, int ifirst);
// Words of a sentence printed above the title row are no titles when the
// other titles make a table by themselves (a date and a money title): they
// leave the header, which then spans the title row alone.
void DropSentenceTitles(TCompleteTable& table);
// Is the header usable? Adds "DETAILS" when only the date title is missing
// and `lastAbove` is a date; on failure clears the header.
bool CheckCompleteness(TCompleteTable& table, const TTextElement* lastAbove);
// Joins titles split into pieces and relabels titles the emission knows by
// another name.
void MergeHeaderTitles(TCompleteTable& table);
// Adds a "Description" title when the header has none.
void AddDescriptionTitle(TCompleteTable& table);
// "AMOUNT", "MONEY OUT"/"MONEY IN", "NOISE" and "DATE #<left>" relabelling.
void FinalTitlePass(TCompleteTable& table);
// Repeated titles get " #<position>".
void NumberDuplicateTitles(TCompleteTable& table);
