#pragma once
// A mapping table (payee, payee-to-category or category mapping): ordered
// rows of input and output, stored as "input=output" lines. Inputs are
// unique without regard to case; the row with an empty input that the user
// is still typing is the exception.
//
// MapValue applies a table to a text. The input of a row may carry stars:
//   "Payee"    the first occurrence of the text is replaced by the output
//              (or, for whole values, the value becomes the output);
//   "Payee*"   the value up to the occurrence is kept, the rest replaced;
//   "*Payee"   the value up to and including the occurrence is replaced;
//   "*Payee*"  the whole value is replaced;
//   "*"        every value, an empty one too, becomes the output.
// Occurrences are found anywhere in the text, without regard to case.

#include <QString>
#include <QStringList>
#include <string>
#include <unordered_map>
#include <vector>

struct TMappingRow {
    QString input;
    QString output;
    bool IsComplete() const { return !input.isEmpty() && !output.isEmpty(); }
    bool IsBlank() const { return input.isEmpty() && output.isEmpty(); }
};

// A row's input taken apart for MapValue: the text to find, where the stars
// were, and the row's output. Only rows that can match have one.
struct TMappingPattern {
    QString key;
    bool leadingStar = false;
    bool trailingStar = false;
    QString output;
};

class TMappingTable {
public:
    // Rows from stored "input=output" lines (split at the first "="); lines
    // whose input repeats an earlier one are dropped.
    static TMappingTable FromLines(const QStringList& lines);
    // The rows as "input=output" lines; a blank row is left out.
    QStringList ToLines() const;

    int RowCount() const { return int(FRows.size()); }
    const TMappingRow& Row(int i) const { return FRows.at(size_t(i)); }
    const std::vector<TMappingRow>& Rows() const { return FRows; }

    // Whether a row has this input (without regard to case).
    bool HasInput(const QString& input) const;
    // Appends a row; refused (false) when another row has the same non-empty
    // input. A table holding only a blank row gets the new row in its place.
    bool AddRow(const QString& input, const QString& output);
    // Changes row `i`; refused like AddRow when the new input is taken.
    bool SetRow(int i, const QString& input, const QString& output);
    void DeleteRow(int i);

    // Removes incomplete rows (empty input or output); when only one row is
    // left and it is incomplete, it is emptied instead, so the table keeps
    // one row for the user to type into.
    void Cleanup();

    // The patterns of the rows that can match (non-blank input, non-empty
    // output), in row order; kept with the rows so that mapping thousands of
    // transactions does not take every row apart again each time.
    const std::vector<TMappingPattern>& Patterns() const { return FPatterns; }

private:
    // An input as the case-insensitive comparison of QString sees it: one
    // case-folded value per UTF-16 unit (a low surrogate stands for its whole
    // code point), so equal keys mean equal inputs without regard to case.
    using TInputKey = std::u32string;
    static TInputKey KeyOf(const QString& input);

    int IndexOf(const QString& input) const;
    void Append(TMappingRow row, TInputKey key);
    // Rebuilds the index and the patterns after rows changed place.
    void Reindex();

    std::vector<TMappingRow> FRows;
    // Input key -> the first row with that input. Inputs are unique except
    // the empty one, which several rows may share.
    std::unordered_map<TInputKey, int> FIndex;
    std::vector<TMappingPattern> FPatterns;
};

// The mapped text of `source` by the first row of `table` that matches (see
// the top of this file); `aDefault` when none does. Positions found in
// `source` are applied to `aDefault`; for payee mapping both are the same
// text. Rows with an empty input or output never match.
QString MapValue(const QString& source, const TMappingTable& table, const QString& aDefault, bool wholeValue);
