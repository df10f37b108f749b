#pragma once
// Internal to the row assembly (rowassembly*.cpp): the state of one row being
// built and the steps of the walk along the page.

#include "pdfparser/tables/completetable.h"
#include "pdfparser/elements/page.h"

// One row being assembled.
struct TRowBuild {
    TCompleteTable& table;
    TPage& page;
    const TParseState& state;
    TTextElement* first;
    TLine& row;
    // The header lists an amount column before the description column, so
    // text right of the row's cells may still be description.
    bool amountFirst = false;
    // Where the description starts: `first`'s Left, or the first text beside
    // a leading date.
    int descriptionStart = 0;
    // The marks of the walk.
    bool dateSeen = false;
    bool secondDateSeen = false;
    bool amountSeen = false;
    bool twoAmounts = false;

    // A second date or a second amount has been seen.
    bool Complete() const { return secondDateSeen || twoAmounts; }
    const TLine& Header() const { return table.Header; }
    // The header's first and last titles; null when it has none.
    const TTextElement* H0() const { return Header().Texts.empty() ? nullptr : Header().Texts.front(); }
    const TTextElement* HLast() const { return Header().Texts.empty() ? nullptr : Header().Texts.back(); }
    int HeaderCount() const { return static_cast<int>(Header().Texts.size()); }
};

// What the walk does with the element it looks at.
enum class TWalk {
    Take, // the element joins the row
    Skip, // the element is passed over; the walk goes on
    Stop, // the row ends before the element
};

// Examines page.Texts[p] (which the steps may split, join or replace; the
// element looked at in the end is again at p).
TWalk ExamineElement(TRowBuild& r, int p);

// The stops of step "further stops" for the element at p.
bool FurtherStops(TRowBuild& r, int p);

// Joins a month abbreviation and the day after it ("JAN" "15") into the
// element at p.
void JoinMonthAndDay(TPage& page, int p);

// The share of `width` that the first `prefix` of `whole` characters take; 1
// when either length is 0.
int WidthShare(int width, qsizetype prefix, qsizetype whole);
