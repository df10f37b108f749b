#pragma once
// One positioned piece of page text, typed as text, number or date.
//
// Geometry is in whole page units, 300 to the inch (PDF points × 4.16666666,
// converted once by the extractor), origin at the top-left corner of the
// page, `Top` growing downwards. `Right` and `Bottom` are inclusive:
// Right = Left + Width - 1, Bottom = Top + Height - 1. Every distance and
// threshold of the statement parser is in these units.
//
// Typing: every assignment of the text (SetValue, and so the constructors)
// classifies the element with the date and amount recognisers, in the
// recognition context the element was made in (its statement's). Typing reads
// and changes the context's dot-separator state: a date written with "/" or a
// plain decimal amount stops "." from counting as a date separator for every
// later element of the statement. A statement's elements are therefore typed
// in page order, on one thread; the context must outlive its elements.
//
// Ownership: elements are owned by their TPage (page.h), in its Chars or Texts
// list. TLine::Texts and HeaderElement are plain references that never own.
//
// Nothing here throws on ordinary text: failed recognition gives `tetext`,
// DateValue() 0 and AmountValue() 0.

#include "recognition/datehelper.h"

#include <QString>

#include <cstdint>
#include <memory>

class TLine;
class TPage;

enum TTextElementType : int { tenull = 0, tetext = 1, tenumber = 2, tedate = 3 };

class TTextElement {
public:
    // LineNumber 0, year 0, flags false, no header element, rectangle 0, and
    // the text assigned through SetValue (so the element is typed at once).
    explicit TTextElement(TRecognitionContext& ctx, const QString& aValue = QString());
    // As above, then the rectangle (page units).
    TTextElement(TRecognitionContext& ctx, const QString& aValue, int aTop, int aLeft, int aHeight, int aWidth);
    // As above with `typed`'s text and context (not its other fields): the
    // same as passing typed.Value(), but the type `typed` found is taken over
    // when typing its text again could not come out differently (SetValue).
    TTextElement(const TTextElement& typed, int aTop, int aLeft, int aHeight, int aWidth);

    // The context the element is typed and read in.
    TRecognitionContext& Context() const { return *FContext; }

    // --- text and type ---------------------------------------------------
    // Always trimmed of blanks and control characters at both ends.
    const QString& Value() const { return FValue; }
    // Trims, types and stores `v`. A text that is an amount only without its
    // first character ("*25.00") is stored without it ("25.00").
    void SetValue(const QString& v);
    TTextElementType ElementType() const { return static_cast<TTextElementType>(FElementType); }
    // "date", "number" or "text".
    QString ElementTypeAsString() const;

    // Year for a date written without one; 0 = the statement year.
    int Year() const { return FYear; }
    void SetYear(int y) { FYear = y; }
    // Made up by the table logic rather than read from the page.
    bool IsArtificial() const { return FIsArtificial; }
    void SetIsArtificial(bool b) { FIsArtificial = b; }
    // Forces `tetext`; setting it makes the element text at once, and it stays
    // in force for later assignments of the text.
    bool TreatAsText() const { return FTreatAsText; }
    void SetTreatAsText(bool b);
    // An amount by its place: a whole number ("5000") or a decimal-comma
    // amount read as a day and month ("6,03") under an amount column.
    // Setting it types the element as an amount until its text changes.
    void SetTreatAsAmount();
    // A cell joined from pieces on more than one printed line (a wrapped
    // description).
    bool Wrapped() const { return FWrapped; }
    void SetWrapped(bool b) { FWrapped = b; }
    // Split off another element by BreakIt.
    bool Broken() const { return FBroken; }
    void SetBroken(bool b) { FBroken = b; }
    // A word of a line of running text (a sentence) that BreakHeader broke
    // into title candidates.
    bool FromSentence() const { return FFromSentence; }

    bool isText() const { return FElementType == tetext; }
    bool isDate() const { return FElementType == tedate; }
    // A number whose text passes CheckIfAmount (so "2024" and "NIL" are not).
    bool isAmount() const;
    // A plain count or reference such as "2024" or "*123": see the .cpp.
    bool isWholeNumber() const;

    // The amount recogniser's lenient value of the text; 0 when none.
    double AmountValue() const;
    // The date recogniser's day count for the text, in the element's context,
    // with its current date format and Year() (0 = the statement year); 0
    // when it is no date.
    double DateValue() const;

    // --- leading date or amount -------------------------------------------
    // The longest prefix (ending before a blank at a position of at most 20)
    // that is a date: `sdate` gets it, `smemo` the trimmed rest, result true.
    // False leaves both untouched.
    bool ExtractDate(QString& sdate, QString& smemo) const;
    // The same with the amount recogniser as the test.
    bool ExtractAmount(QString& samount, QString& smemo) const;
    bool StartsWithDate() const;

    // --- geometry (page units, inclusive edges) ----------------------------
    int Right() const { return Left + Width - 1; }
    int Bottom() const { return Top + Height - 1; }
    int Middle() const;
    int HMiddle() const;
    // Vertical overlap with a line.
    bool FitsLineHorizontally(const TLine& L) const;
    // Horizontal overlap with a (header) line.
    bool FitsLineVertically(const TLine& Header) const;
    // Horizontal overlap with another element.
    bool FitsElementVertically(const TTextElement& t) const;
    // Horizontal overlap with a table's description column element; false
    // when the table has none (`memoColumn` null). Callers pass the table's
    // MemoColumn.
    bool FitsMemoColumn(const TTextElement* memoColumn) const;
    // Strictly under the line: the line reaches into the element and starts
    // left of the element's horizontal middle.
    bool UnderLine(const TLine& L) const;

    // --- value tests --------------------------------------------------------
    static bool CheckIfDate(TRecognitionContext& ctx, const QString& s);
    // An amount written with decimals: IsAmount, and digits after the first
    // "." (or, failing that, the first ","). "12.5" is one, "12." and "12" not.
    static bool CheckIfAmount(const TRecognitionContext& ctx, const QString& s);

    // --- page operations ----------------------------------------------------
    // In these, `tindex` is the position of `t` (or `tfirst`) in page.Texts;
    // elements made by splitting are inserted directly after it, owned by the
    // page. A call whose `tindex` does not hold that element does nothing
    // (false for the scans).

    // Splits a multi-word element into words, keeping dates and amounts
    // written with blanks ("12 Jan 2024", "1 234.50") together. `t` keeps the
    // first word; the others follow it, each with Broken() set, placed right to
    // left within t's former width.
    static void BreakIt(TTextElement* t, int tindex, TPage& page);
    // Splits an element holding several column titles run together ("Date
    // Description Amount"); titles of several words that the vocabulary knows
    // are rejoined without blanks ("Dateoftransaction").
    static void BreakHeader(TTextElement* t, int tindex, TPage& page);
    // Look-ahead scans over the next elements of tfirst's line (see the .cpp
    // for the exact limits). AmountOnLine and DateOnLine break multi-word
    // text elements they pass, so they may insert into page.Texts.
    static bool AmountOnLine(TTextElement* tfirst, int tindex, TPage& page);
    static bool DateOnLine(TTextElement* tfirst, int tindex, TPage& page);
    static bool TextOnlyOnLine(TTextElement* tfirst, int tindex, TPage& page);

    // --- plain fields -------------------------------------------------------
    int Top = 0;
    int Height = 0;
    int Left = 0;
    int Width = 0;
    // The column title this element was assigned to by the table logic; not
    // owned, null when none.
    TTextElement* HeaderElement = nullptr;
    // The page line (1-based) of a raw piece, set when the extractor groups
    // pieces into lines; 0 otherwise.
    int LineNumber = 0;

private:
    // A statement holds two elements for nearly every piece it prints (the
    // raw piece and its merged copy), so the fields are laid out without
    // padding holes and the types and flags are kept in single bytes.
    int FYear = 0;
    // Not owned; the statement's context outlives its pages.
    TRecognitionContext* FContext;
    QString FValue;
    TRecognitionStamp FTyping;
    // The parser asks an element for its amount and date over and over; the
    // answers for the stored text are kept while what they depend on stands:
    // nothing but the text for the amount (the context's regional settings
    // never change), the context's learnt state and the year for the date.
    // Every new text drops them.
    struct TValueAnswers {
        bool amountKnown = false;
        bool isAmount = false;
        bool amountValueKnown = false;
        bool dateKnown = false;
        int dateYear = 0;
        double amountValue = 0;
        double dateValue = 0;
        TRecognitionStamp dateStamp;
    };
    // Made when the element is first asked (most elements are words and are
    // never asked).
    mutable std::unique_ptr<TValueAnswers> FAnswers;
    TValueAnswers& Answers() const;
    // The type the last typing found (before TreatAsText), and whether
    // assigning the stored text again may take it over without typing anew:
    // see SetValue.
    std::uint8_t FTypedAs = tenull;
    std::uint8_t FElementType = tenull;
    // The flags share one byte: with them the element is 96 bytes, which the
    // allocator hands out as they are (at 104 it would hand out 112).
    bool FTypedValueKept : 1 = false;  // the stored text is the text typed
    bool FIsArtificial : 1 = false;
    bool FTreatAsText : 1 = false;
    bool FTreatAsAmount : 1 = false;
    bool FWrapped : 1 = false;
    bool FBroken : 1 = false;
    bool FFromSentence : 1 = false;
    // The type the flags leave of `typed` (TreatAsText, then TreatAsAmount).
    std::uint8_t TypeWithFlags(TTextElementType typed) const
    {
        return static_cast<std::uint8_t>(FTreatAsText ? tetext : FTreatAsAmount ? tenumber : typed);
    }
};

// Two elements of one printed line: the same line number when the page has
// them, else the same top.
inline bool OnSameLine(const TTextElement& a, const TTextElement& b)
{
    if (a.LineNumber > 0 || b.LineNumber > 0)
        return a.LineNumber == b.LineNumber;
    return a.Top == b.Top;
}
