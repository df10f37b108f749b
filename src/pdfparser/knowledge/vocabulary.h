#pragma once
// Section and page vocabulary of bank and card statements: the titles that
// open a section (deposits, withdrawals, checks, activity), the sections
// whose rows are not transactions, balance and totals lines, and page-break
// markers. The statement parser and the table builder ask these lists where
// they are in a statement; column titles live in recognition/matchhelper.h.
//
// Every list is built once, on first use, and shared afterwards. A few items
// repeat or are kept in a form that can never match (an item keeping "/"
// against a value that loses it); the lists are kept exactly as statements
// were collected, so their sizes are fixed.

#include "recognition/matchhelper.h"

#include <QString>
#include <QStringView>

// The three ways the statement vocabulary is asked: an item occurs anywhere
// in the text, the text begins with an item, or the text is an item.
enum class TMatchMode { Contains, Starts, Exact };

// TMatchHelper::Match of `s` against `list` in `mode`, with no extra item.
bool MatchesIn(const QString& s, const TKeywordList& list, TMatchMode mode);
// The same for a text already passed through TMatchHelper::CleanValue, so
// that a text asked against several lists is cleaned once.
bool MatchesCleaned(QStringView cleaned, const TKeywordList& list, TMatchMode mode);

namespace Sections {

// Totals lines ("TOTAL DEBITS", "TOTAL FEE"...): 15 items.
const TKeywordList& TotalsPhrases();
// Opening, closing, due and total lines that are never transactions, then
// the items of TotalsPhrases: 64 items.
const TKeywordList& BalancePhrases();
// Titles of sections whose rows are not transactions (daily balances,
// summaries): 32 items.
const TKeywordList& SkipSections();
// Titles of sections that list all transactions: 25 items.
const TKeywordList& ActivitySections();
// Titles of sections that list money out: 39 items.
const TKeywordList& DebitSections();
// Titles of sections that list money in: 18 items.
const TKeywordList& CreditSections();
// Titles of sections that list checks: 9 items.
const TKeywordList& CheckSections();
// Page and continuation markers: 4 items.
const TKeywordList& PageBreakPhrases();
// Every title that begins something other than a transaction row:
// TotalsPhrases, SkipSections, ActivitySections, "TRANSFERS", CheckSections,
// CreditSections, DebitSections, PageBreakPhrases - 143 items.
const TKeywordList& NonTransactionPhrases();
// Words that look like column titles but never start a transaction table:
// 4 items.
const TKeywordList& TitleExclusions();

} // namespace Sections
