#pragma once
// The output targets and their numbers. A target's number is its position in
// the target list; the main window's target choice, the settings and the
// writers pass it around as `CSVTarget`.

#include <QString>
#include <QStringList>

using TCSVTarget = quint8;

namespace CSVTarget {
inline constexpr TCSVTarget RegularCSV = 0;
inline constexpr TCSVTarget XLSX = 1;
inline constexpr TCSVTarget XLS = 2;
inline constexpr TCSVTarget QuickBooksOnline = 3;
inline constexpr TCSVTarget Xero = 4;
inline constexpr TCSVTarget Mint = 5;
inline constexpr TCSVTarget POSH = 6;
inline constexpr TCSVTarget Clipboard = 7;
// The statement formats come after the targets above, so that stored target
// names and numbers keep their meaning.
inline constexpr TCSVTarget OFX = 8;
inline constexpr TCSVTarget QFX = 9;
inline constexpr TCSVTarget QIF = 10;
inline constexpr TCSVTarget CAMT053 = 11;
inline constexpr TCSVTarget HledgerJournal = 12;
inline constexpr TCSVTarget Beancount = 13;
inline constexpr int Count = 14;
} // namespace CSVTarget

// A target written by the statement formats (statementwriters.h), which
// carry the transaction identifiers and the account.
bool IsStatementFormat(TCSVTarget target);

// The target names in number order ("Regular CSV", "XLSX Excel", ...),
// built on first use and kept for the life of the process.
const QStringList& CSVTargetNames();

// The number of the target called `name` (exact match); -1 for none.
int CSVTargetIndex(const QString& name);

// Builds the list on first use; when `list` is given its contents are
// replaced by the names.
void FillCSVTargets(QStringList* list);
