/*
 * Works out date answers for the pages ahead of a walk on a second thread and offers them to the
 * walk's thread through a thread-local pointer. Work asks WhatNext about each page, ReadPage fills
 * that page's slot, and FDone publishes it. The walk calls Reached as it moves on, which lets the
 * thread advance and frees the slots behind; Find then reads the current page's slot without the
 * mutex.
 */
#include "recognition/dateanswersahead.h"

#include "recognition/recognitioncontext.h"

namespace {

// The one the thread consults; null when none.
thread_local const TDateAnswersAhead* tConsulted = nullptr;

} // namespace

TDateAnswersAhead::TDateAnswersAhead(
    const TRecognitionContext& ctx, TPageTexts pages, std::size_t first, TQuestion question)
    : FState(TDateHelper::StateIdentity(ctx))
    , FFormat(TDateHelper::GetCurrentDateFormat(ctx))
    , FPages(std::move(pages))
    , FQuestion(std::move(question))
    , FAnswers(FPages.size())
    , FDone(first)
    , FCurrent(first)
    , FDropped(first)
    , FReached(first)
    , FOuter(tConsulted)
{
    tConsulted = this;
    FThread = std::thread([this, copy = std::make_unique<TRecognitionContext>(ctx), first]() mutable {
        Work(std::move(copy), first);
    });
}

TDateAnswersAhead::~TDateAnswersAhead()
{
    {
        // Set under the mutex, so a thread that has just tested the wait condition but is not yet
        // asleep cannot miss the wake-up.
        const std::lock_guard<std::mutex> lock(FMutex);
        FStop = true;
    }
    FWake.notify_all();
    // Work uses the members through this, so it must have ended before they are destroyed.
    FThread.join();
    tConsulted = FOuter;
}

void TDateAnswersAhead::Work(std::unique_ptr<TRecognitionContext> copy, std::size_t first)
{
    try {
        for (std::size_t p = first; p < FPages.size(); ++p) {
            const TNext next = WhatNext(p);
            if (next == TNext::Stop)
                return;
            // A page the walk has passed is counted done without answers.
            const bool taught = next == TNext::Read && !ReadPage(*copy, p);
            // Pairs with the acquire loads in Find and DropPassed: whoever sees p + 1 also sees
            // the filled slot p. A page cut short by teaching is counted too, so its earlier
            // answers remain usable.
            FDone.store(p + 1, std::memory_order_release);
            if (taught)
                return;
        }
    } catch (...) {
        // Answers not worked out ahead are simply asked by the walk.
    }
}

TDateAnswersAhead::TNext TDateAnswersAhead::WhatNext(std::size_t p)
{
    std::unique_lock<std::mutex> lock(FMutex);
    // With the walk at page 3 and a window of N, page 3 + N waits until Reached(4).
    FWake.wait(lock, [&] { return FStop || p < FReached + kDateAnswersPagesAhead; });
    if (FStop)
        return TNext::Stop;
    return p >= FReached ? TNext::Read : TNext::Skip;
}

bool TDateAnswersAhead::ReadPage(TRecognitionContext& copy, std::size_t p)
{
    auto answers = std::make_unique<TAnswers>();
    answers->reserve(static_cast<qsizetype>(FPages[p].size()));
    bool taught = false;
    for (const QString& value : FPages[p]) {
        const QString text = FQuestion(value);
        if (answers->contains(text))
            continue;
        const TDateHelper::TStateIdentity before = TDateHelper::StateIdentity(copy);
        TDateAnswer answer;
        answer.ok = TDateHelper::ConvertDate(copy, text, answer.date, FFormat, 0);
        if (!(TDateHelper::StateIdentity(copy) == before)) {
            // Every later answer would come from another state.
            taught = true;
            break;
        }
        answers->insert(text, answer);
    }
    FAnswers[p] = std::move(answers);
    return !taught;
}

void TDateAnswersAhead::Reached(std::size_t page)
{
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FReached = page;
    }
    FWake.notify_all();
    FCurrent = page;
    DropPassed();
}

void TDateAnswersAhead::DropPassed()
{
    // The thread never goes back to a page it has finished.
    const std::size_t done = FDone.load(std::memory_order_acquire);
    // Slots from done on may still be written by the thread. With FCurrent 5 and done 3, slots up
    // to 2 go now and a later call resumes at 3.
    for (; FDropped < FCurrent && FDropped < done; ++FDropped)
        FAnswers[FDropped].reset();
}

const TDateAnswer* TDateAnswersAhead::Find(
    const TDateHelper::TStateIdentity& state, const QString& text, const QString& format, int year) const
{
    // ReadPage asks with year 0 and FFormat only, so other questions have no answer here.
    if (year != 0 || !(state == FState) || FCurrent >= FDone.load(std::memory_order_acquire) || format != FFormat)
        return nullptr;
    const TAnswers* answers = FAnswers[FCurrent].get();
    if (answers == nullptr)
        return nullptr;
    const auto found = answers->constFind(text);
    // The pointer leads into the page's table and dangles once DropPassed frees that page.
    return found == answers->cend() ? nullptr : &found.value();
}

const TDateAnswer* AheadDateAnswer(
    const TDateHelper::TStateIdentity& state, const QString& text, const QString& format, int year)
{
    return tConsulted ? tConsulted->Find(state, text, format, year) : nullptr;
}
