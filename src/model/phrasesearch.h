#pragma once
// Case-insensitive search and removal of fixed phrases, answering exactly as
// QString::indexOf and QString::remove do under Qt::CaseInsensitive, but
// cheap enough for the description clean-up, which tries more than a hundred
// phrases on every description of a statement.
//
// QString compares case-insensitively unit by unit after QChar::toCaseFolded.
// A phrase made of ASCII characters can therefore only match where the text's
// units fold to ASCII. TFoldedText folds a text once; a TPhrase of ASCII
// characters is then found by a plain comparison of folded units, and not
// looked for at all in a text that lacks one of its characters. Phrases with
// other characters are left to QString.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <initializer_list>
#include <vector>

// Which ASCII characters occur in a text (folded) or are needed by a phrase.
class TAsciiSet {
public:
    void Add(char16_t c) { FBits[c >> 6] |= std::uint64_t(1) << (c & 63); }
    bool Contains(const TAsciiSet& other) const
    {
        return (other.FBits[0] & ~FBits[0]) == 0 && (other.FBits[1] & ~FBits[1]) == 0;
    }

private:
    std::uint64_t FBits[2] = { 0, 0 };
};

// A text kept together with its folded units, for many phrase searches.
class TFoldedText {
public:
    explicit TFoldedText(const QString& text);

    const QString& Text() const { return FText; }
    qsizetype Size() const { return FText.size(); }
    // Replaces `length` units at `position` by `with`.
    void Replace(qsizetype position, qsizetype length, QStringView with);

private:
    friend class TPhrase;
    void Refold();

    QString FText;
    // Per unit of FText: its fold when that is ASCII, else the unit itself,
    // which no ASCII phrase unit equals.
    QString FFolded;
    // The ASCII folds present; after a removal it may still name characters
    // that are gone, which only costs a search.
    TAsciiSet FPresent;
};

class TPhrase {
public:
    explicit TPhrase(const QString& phrase);

    const QString& Text() const { return FText; }
    qsizetype Size() const { return FText.size(); }
    // text.Text().indexOf(Text(), from, Qt::CaseInsensitive) for from >= 0.
    qsizetype IndexIn(const TFoldedText& text, qsizetype from = 0) const;
    // Removes every occurrence as QString::remove(Text(), Qt::CaseInsensitive)
    // does: the occurrences found from left to right in the text as it was,
    // none overlapping the one before.
    void RemoveFrom(TFoldedText& text) const;

private:
    QString FText;
    QString FFolded;
    TAsciiSet FNeeds;
    bool FAscii = true;
};

// Phrases prepared once (a function-local static), applied in list order.
class TPhraseList {
public:
    TPhraseList(std::initializer_list<QString> phrases);
    std::vector<TPhrase>::const_iterator begin() const { return FPhrases.begin(); }
    std::vector<TPhrase>::const_iterator end() const { return FPhrases.end(); }

private:
    std::vector<TPhrase> FPhrases;
};
