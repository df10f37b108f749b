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
inline constexpr int Count = 8;
} // namespace CSVTarget

// The target names in number order ("Regular CSV", "XLSX Excel", ...),
// built on first use and kept for the life of the process.
const QStringList& CSVTargetNames();

// The number of the target called `name` (exact match); -1 for none.
int CSVTargetIndex(const QString& name);

// Builds the list on first use; when `list` is given its contents are
// replaced by the names.
void FillCSVTargets(QStringList* list);
