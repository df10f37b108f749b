#pragma once
// The language file format, the same on disk and embedded:
//  - UTF-8 text, with or without a byte-order mark; lines end with CR LF or LF.
//  - A line that contains "[" anywhere is a section header; the name is the
//    text after the first "[" up to the next "]" (or the end of the line).
//    Section names are compared without regard to case.
//  - Other non-empty lines belong to the section opened last; lines before
//    the first header belong to "---default---".
//  - An entry is a key, "=", a value: the key is the trimmed text before the
//    first "=" read as a decimal number (0 when it is not one), the value the
//    trimmed rest.
//  - Blank lines are skipped; a section without lines is not recorded; of a
//    name that occurs twice the first recorded section wins.
// Nothing here throws: text that fits no rule becomes key 0 or is skipped.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The section of lines that come before any header.
inline constexpr const char* kDefaultSectionName = "---default---";

// Decodes a whole file into its lines: drops the byte-order mark and the CR
// of CR LF; a final line break does not make an extra empty line. Invalid
// UTF-8 becomes replacement characters.
QStringList SplitLanguageFileLines(const QByteArray& data);

bool IsSectionHeaderLine(const QString& line);
// The section name of a header line; empty for other lines.
QString SectionNameOfLine(const QString& line);

struct TLanguageEntry {
    quint16 Key = 0;
    QString Value;
};

// The trimmed text before the first "=" (the whole trimmed line when it has
// none).
QString EntryKeyText(const QString& line);
// The key as a number: decimal digits only, up to 65535; anything else is 0.
quint16 EntryKeyNumber(const QString& keyText);
// Key and value of an entry line; a line without "=" gives key 0 and an
// empty value.
TLanguageEntry ParseLanguageLine(const QString& line);

// A parsed file: its sections in file order, each with its raw entry lines.
class TLanguageFileContent {
public:
    static TLanguageFileContent Parse(const QStringList& lines);

    // The lines of the section `name` (any case), or null when there is none.
    const QStringList* Section(const QString& name) const;
    QStringList SectionNames() const;
    bool IsEmpty() const { return FSections.isEmpty(); }

private:
    struct TSection {
        QString Name;
        QStringList Lines;
    };
    // Records a finished section unless it is empty or its name is taken.
    void Close(TSection& section);

    QList<TSection> FSections;
};
