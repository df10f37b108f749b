#pragma once
// The rectangle-and-character view of a page that engine 1 delivers to its
// extractor: text rectangles of runs, the text inside a rectangle, the
// character at a point and the box of every character.
//
// The engine adapter (popplerengine.cpp) reads the engine's words in reading
// order into TEngineWord values; TCharacterPage joins neighbouring words of
// one line into runs where the engine reports a blank between them, and
// lays out the page's characters: each word's characters, with one generated
// blank between the joined words of a run. A generated blank has no width:
// it stands at the right edge of the word before it, so a gap between two
// words is measured from that word's last character, as the extractor's
// word splitting expects.
//
// Units: points, PDF orientation (origin at the page's lower-left corner, y
// upwards), so Top > Bottom for every non-empty rectangle.

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

struct TEngineRect {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};

// One word as the engine found it.
struct TEngineWord {
    QString Text;
    TEngineRect Box;
    // One box per character (per code point of Text); missing boxes are
    // taken from Box.
    std::vector<TEngineRect> CharBoxes;
    // The engine saw a blank between this word and the next one of its line.
    bool SpaceAfter = false;
    // Written left to right on a horizontal baseline; turned words are never
    // joined with others.
    bool Upright = true;
};

class TCharacterPage {
public:
    TCharacterPage() = default;
    // `words` in the engine's reading order.
    explicit TCharacterPage(const std::vector<TEngineWord>& words);

    // Text rectangles: one per run, in reading order.
    int RectangleCount() const { return static_cast<int>(FRuns.size()); }
    // Rectangle `i` (0-based); an empty rectangle outside 0..count-1.
    TEngineRect GetRectangle(int i) const;
    // The characters whose box centre lies inside the rectangle, in page
    // order (generated blanks included).
    QString TextInRectangle(double left, double top, double right, double bottom) const;

    int CharacterCount() const { return static_cast<int>(FChars.size()); }
    // Index of the first character whose box, widened by the tolerances,
    // holds the point; -1 when none.
    int CharacterIndexAtPos(double x, double y, double xTolerance, double yTolerance) const;
    // Character `i` (one code point, so one or two UTF-16 units); empty
    // outside 0..count-1.
    QString GetCharacter(int i) const;
    TEngineRect GetCharacterRectangle(int i) const;
    // Characters first..end-1 one after the other, as GetCharacter gives
    // them; a view into the page, valid while the page lives unchanged.
    QStringView TextOfCharacters(int first, int end) const;

private:
    // A character: its units in FText, its box and the middle of the box.
    struct TChar {
        qsizetype At = 0;
        qsizetype Length = 0;
        TEngineRect Box;
        double MiddleX = 0;
        double MiddleY = 0;
    };

    // A run: its rectangle and its characters FChars[First..End).
    struct TRun {
        TEngineRect Box;
        int First = 0;
        int End = 0;
    };

    void AddWord(const TEngineWord& word);
    void AddGeneratedBlank(const TEngineWord& before);
    void AddChar(QStringView text, const TEngineRect& box);
    void RecordChar(qsizetype at, qsizetype length, const TEngineRect& box);
    void BuildIndex();
    bool Contains(const TRun& run) const;
    // The runs a lookup must read whose rectangles' bottom edges lie in
    // lowest..highest, then every loose one.
    template <class TVisit> void VisitRuns(double lowest, double highest, TVisit visit) const;

    QString FText; // every character's units, one after the other
    std::vector<TChar> FChars;
    std::vector<TRun> FRuns;
    // A lookup reads the runs of its height only, not every character of
    // the page: every character box of a "tight" run lies inside the run's
    // rectangle, so a character inside a rectangle or under a point belongs
    // to a run whose rectangle meets it. The tight runs are ordered by their
    // rectangles' bottom edges, (bottom, run index) pairs; the others (a box
    // outside its word's, an unreadable coordinate) are read on every lookup.
    std::vector<std::pair<double, int>> FByBottom;
    std::vector<int> FLoose;
    // The tallest tight run (0 when none).
    double FTallest = 0;
};

// Do `next` and `word` stand on one line, `next` after `word`, so that the
// engine's blank between them may join them into one run?
bool ContinuesLine(const TEngineWord& word, const TEngineWord& next);

// The characters of `text` as TEngineWord counts them (code points; a
// surrogate outside a pair counts as one).
qsizetype CodePointCount(QStringView text);
