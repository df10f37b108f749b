#pragma once
// The column titles of the grid and the output layouts: process-wide texts
// with built-in English defaults, replaced by the user-interface language.
//
// The translator sets them by language-file key (SetColumnTitleByKey); the
// titles without a key stay English. Single-threaded like the rest of the
// output state.

#include <QString>

enum class TColumnTitle {
    RowNo,
    Date,
    Amount,
    Withdrawal,
    Deposit,
    NamePayee,
    Description,
    DocCheckNo,
    Reference,
    Balance,
    Debit,
    Credit,
    Price,
    Rate,
    Quantity,
    Commission,
    Split1,
    Split2,
    Split3,
    Split4,
    Split5,
    Split6,
    Split7,
    Split8,
    SettleDate,
    TradeDate,
    Initiated,
};
inline constexpr int kColumnTitleCount = static_cast<int>(TColumnTitle::Initiated) + 1;

// The current text of a title.
QString ColumnTitle(TColumnTitle id);

// Replaces the title that language-file key `key` names (10017 "Row #",
// 10019 "Date", ...). False, and nothing changed, for a key that names no
// column title.
bool SetColumnTitleByKey(int key, const QString& text);

// Grows whenever a title changes, so that a list built from the titles
// knows when to build itself again.
int ColumnTitlesVersion();

// Puts every title back to its built-in default.
void ResetColumnTitles();
