#pragma once
// Reads delimited text back into rows of fields, for tests that check what
// the converter wrote (files, the clipboard, the fixtures' expected.csv).
//
// The writer (output/csvquote.h) wraps a field in double quotes when it holds
// the delimiter, a quote or a line end, and doubles the quotes inside; so a
// test that splits a line at every comma, or the text at every line end,
// reads a memo such as "Smith, John" as two fields and a memo with a line
// break as two rows. This is the one reader that undoes the quoting.

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

// The rows of `text`, each split into its fields at `delimiter` (',' for
// CSV files, ';' for a regional list separator, '\t' for the clipboard).
// - A field that starts with a double quote runs to the closing quote, and
//   may hold the delimiter, CR and LF; "" inside it stands for one quote.
//   Whatever follows the closing quote up to the delimiter is kept as is.
// - A row ends at LF or CRLF outside quotes. A line end after the last row
//   makes no further row, but a blank line inside the text is a row of one
//   empty field, so a stray blank line shows up in a test's row count.
// - A quote inside an unquoted field, and a CR that is not followed by LF,
//   are ordinary characters.
inline std::vector<QStringList> SplitCsv(const QString& text, QChar delimiter = u',')
{
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool fieldStarted = false; // a quote opens a field only as its first character
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < n && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == delimiter) {
            row.append(field);
            field.clear();
            fieldStarted = false;
        } else if (c == u'\n' || (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')) {
            if (c == u'\r')
                ++i;
            row.append(field);
            rows.push_back(row);
            row.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // The last row, unless the text ended with its line end (or is empty).
    if (fieldStarted || !row.isEmpty() || quoted) {
        row.append(field);
        rows.push_back(row);
    }
    return rows;
}
