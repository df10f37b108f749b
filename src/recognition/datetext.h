#pragma once
// Small text operations shared by the files of the date recogniser.
//
// The recogniser rewrites its working text in many small steps and runs on
// every text element of a statement, so these helpers search with plain
// scans (no pattern objects built per call) and allocate only when the text
// actually changes. Most steps replace or remove only the first occurrence
// of a piece; the names say so.

#include <QString>
#include <QStringView>

#include <cstdint>

namespace DateText {

inline bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads `text` as a whole number: optional leading blanks, an optional sign,
// then ASCII digits up to the end. Anything else, or a value that does not
// fit an int, is not a whole number.
bool ReadWholeNumber(QStringView text, int& value);

// The whole number in `text`, or `fallback` when it is not one.
inline int NumberOr(QStringView text, int fallback)
{
    int value = 0;
    return ReadWholeNumber(text, value) ? value : fallback;
}

inline bool IsWholeNumber(QStringView text)
{
    int ignored = 0;
    return ReadWholeNumber(text, ignored);
}

// Position of the first `needle` in `hay` at or after `from`, -1 when none.
qsizetype Find(QStringView hay, QStringView needle, qsizetype from = 0);

inline bool Contains(QStringView hay, QStringView needle)
{
    return Find(hay, needle) >= 0;
}

// One UTF-16 unit case-folded the way a case-insensitive comparison sees
// it. Surrogates are left alone: no month or weekday name has any, so a
// folded supplementary character can never take part in a match.
char16_t FoldUnit(char16_t c);

// `s` with every unit folded; positions are unchanged.
QString FoldCase(QStringView s);

// Position of `foldedNeedle` (already folded) in `hay`, ignoring case.
qsizetype FindIgnoringCase(QStringView hay, QStringView foldedNeedle);

// `s` upper-cased as QString::toUpper does it; an ASCII text (most of
// what a statement prints) without a detour through Unicode's tables.
QString UpperCased(const QString& s);

// The ASCII letters a text holds, one bit per letter, so that searches for
// words whose letters are not all there can be skipped. Removing text leaves
// the set a superset of what remains, which keeps the skipping right.
class TLetterSet {
public:
    // The letters of `s`, compared exactly (case-sensitive: A-Z and a-z
    // apart) or, with `folded`, as FoldUnit folds them (to a-z).
    TLetterSet(QStringView s, bool folded);
    // Every letter of `word` (ASCII letters; other units are not checked).
    bool MayHold(QStringView word) const;

private:
    static int Bit(char16_t c);
    std::uint64_t FBits = 0;
};

// Replaces the first occurrence of `what` in `w` by `with`.
inline void ReplaceFirst(QString& w, QStringView what, QStringView with)
{
    const qsizetype at = Find(w, what);
    if (at >= 0)
        w.replace(at, what.size(), with.toString());
}

inline void RemoveFirst(QString& w, QStringView what)
{
    const qsizetype at = Find(w, what);
    if (at >= 0)
        w.remove(at, what.size());
}

// Removes the first occurrence of `foldedNeedle`, ignoring case.
inline void RemoveFirstIgnoringCase(QString& w, QStringView foldedNeedle)
{
    const qsizetype at = FindIgnoringCase(w, foldedNeedle);
    if (at >= 0)
        w.remove(at, foldedNeedle.size());
}

} // namespace DateText
