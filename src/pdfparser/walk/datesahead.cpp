#include "pdfparser/walk/datesahead.h"

#include "pdfparser/walk/preparestage.h"
#include "recognition/answersahead.h"
#include "recognition/parallelparts.h"

#include <system_error>

namespace {

// A statement this much shorter gains less than a thread costs.
constexpr std::size_t kMinPagesAhead = 4;
// How often asking ahead may start again from another state.
constexpr int kMaxStarts = 4;

} // namespace

TWalkDatesAhead::TWalkDatesAhead(const TRecognitionContext& ctx, const TPageList& pages)
    : FContext(ctx)
    , FPages(pages)
{
}

TWalkDatesAhead::~TWalkDatesAhead() = default;

bool TWalkDatesAhead::Worthwhile(std::size_t index) const
{
    // One core: the thread would only take turns with the walk.
    return index >= 1 && FPages.size() - index >= kMinPagesAhead && FStarts < kMaxStarts
        && ParallelPartCount(2, 1) > 1;
}

void TWalkDatesAhead::Before(std::size_t index)
{
    const bool stale = !FAhead || !(FAhead->State() == TDateHelper::StateIdentity(FContext));
    if (stale && Worthwhile(index)) {
        FAhead.reset();
        TAnswersAhead::TPageTexts texts(FPages.size());
        for (std::size_t p = index; p < FPages.size(); ++p) {
            texts[p].reserve(FPages[p]->Texts.size());
            for (const std::unique_ptr<TTextElement>& e : FPages[p]->Texts)
                texts[p].push_back(e->Value());
        }
        ++FStarts;
        try {
            FAhead = std::make_unique<TAnswersAhead>(FContext, std::move(texts), index, &TPrepareStage::FirstTypedText);
        } catch (const std::system_error&) {
            // No thread to be had: the walk asks every question itself.
            FStarts = kMaxStarts;
        }
    }
    if (FAhead)
        FAhead->Reached(index);
}
