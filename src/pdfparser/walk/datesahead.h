#pragma once
// The dates of the pages after the one the walk is on, asked ahead on a
// thread of their own (recognition/answersahead.h): the preparation
// pass types every piece again in the settled period's state, and those
// questions are answered ahead while the walk works on the page before.
// The answers hold for one state of the context; when the walk has moved it
// on (page 1 learns whether a dot separates dates), asking starts again
// from the walk's page in the state it is in now, a few times at most.

#include "pdfparser/elements/page.h"

#include <cstddef>
#include <memory>

class TAnswersAhead;
class TRecognitionContext;

class TWalkDatesAhead {
public:
    TWalkDatesAhead(const TRecognitionContext& ctx, const TPageList& pages);
    ~TWalkDatesAhead();
    TWalkDatesAhead(const TWalkDatesAhead&) = delete;
    TWalkDatesAhead& operator=(const TWalkDatesAhead&) = delete;

    // The walk is about to walk pages[index].
    void Before(std::size_t index);

private:
    bool Worthwhile(std::size_t index) const;

    const TRecognitionContext& FContext;
    const TPageList& FPages;
    std::unique_ptr<TAnswersAhead> FAhead;
    int FStarts = 0;
};
