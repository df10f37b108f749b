#include "recognition/answersahead.h"

#include "recognition/amounthelper.h"
#include "recognition/matchhelper.h"
#include "recognition/recognitioncontext.h"

namespace {

// The one the thread consults; null when none.
thread_local const TAnswersAhead* tConsulted = nullptr;

} // namespace

TAnswersAhead::TAnswersAhead(
    const TRecognitionContext& ctx, TPageTexts pages, std::size_t first, TQuestion question)
    : FState(TDateHelper::StateIdentity(ctx))
    , FFormat(TDateHelper::GetCurrentDateFormat(ctx))
    , FSeparator(ctx.Regional().decimalSeparator)
    , FPages(std::move(pages))
    , FQuestion(std::move(question))
    , FAnswers(FPages.size())
    , FDone(first)
    , FCurrent(first)
    , FDropped(first)
    , FReached(first)
    , FOuter(tConsulted)
{
    FThread = std::thread([this, copy = std::make_unique<TRecognitionContext>(ctx), first]() mutable {
        Work(std::move(copy), first);
    });
    // Consulted only once the thread runs: a thread that could not start
    // throws from here, and nothing refers to this then.
    tConsulted = this;
}

TAnswersAhead::~TAnswersAhead()
{
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FStop = true;
    }
    FWake.notify_all();
    FThread.join();
    tConsulted = FOuter;
}

void TAnswersAhead::Work(std::unique_ptr<TRecognitionContext> copy, std::size_t first)
{
    try {
        for (std::size_t p = first; p < FPages.size(); ++p) {
            const TNext next = WhatNext(p);
            if (next == TNext::Stop)
                return;
            // A page the walk has passed is counted done without answers.
            const bool taught = next == TNext::Read && !ReadPage(*copy, p);
            FDone.store(p + 1, std::memory_order_release);
            if (taught)
                return;
        }
    } catch (...) {
        // Answers not worked out ahead are simply asked by the walk.
    }
}

TAnswersAhead::TNext TAnswersAhead::WhatNext(std::size_t p)
{
    std::unique_lock<std::mutex> lock(FMutex);
    if (!FStop && p >= FReached + kAnswersPagesAhead) {
        FWaiting = true;
        FWaitingSince = FReached;
        FWake.wait(lock, [&] { return FStop || p < FReached + kAnswersPagesAhead; });
        FWaiting = false;
    }
    if (FStop)
        return TNext::Stop;
    return p >= FReached ? TNext::Read : TNext::Skip;
}

bool TAnswersAhead::ReadPage(TRecognitionContext& copy, std::size_t p)
{
    auto answers = std::make_unique<TAnswers>();
    answers->reserve(static_cast<qsizetype>(FPages[p].size()));
    bool taught = false;
    for (const QString& value : FPages[p]) {
        const QString text = FQuestion(value);
        if (answers->contains(text))
            continue;
        TTextAnswers a;
        a.cleaned = TMatchHelper::CleanValue(text);
        a.amount = IsAmount(copy, text);
        if (!taught) {
            const TDateHelper::TStateIdentity before = TDateHelper::StateIdentity(copy);
            const bool ok = TDateHelper::ConvertDate(copy, text, a.date.date, FFormat, 0);
            // After a question that taught the copy, every later answer
            // would come from another state: the dates stop here, the rest
            // (which reads the text alone) goes on for the page.
            if (!(TDateHelper::StateIdentity(copy) == before)) {
                taught = true;
            } else {
                a.date.ok = ok;
                a.dateKnown = true;
            }
        }
        answers->insert(text, a);
    }
    FAnswers[p] = std::move(answers);
    return !taught;
}

void TAnswersAhead::Reached(std::size_t page)
{
    bool wake = false;
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FReached = page;
        // The thread waits once it is kAnswersPagesAhead pages ahead. It is
        // woken when the walk has taken half of those, not on every page:
        // it then reads half a window at once, and the walk's thread does
        // not pay for a wake-up per page.
        wake = FWaiting && page >= FWaitingSince + kAnswersPagesAhead / 2;
    }
    if (wake)
        FWake.notify_all();
    FCurrent = page;
    DropPassed();
}

void TAnswersAhead::DropPassed()
{
    // The thread never goes back to a page it has finished.
    const std::size_t done = FDone.load(std::memory_order_acquire);
    for (; FDropped < FCurrent && FDropped < done; ++FDropped)
        FAnswers[FDropped].reset();
}

const TAnswersAhead::TTextAnswers* TAnswersAhead::AnswersFor(const QString& text) const
{
    if (FCurrent >= FDone.load(std::memory_order_acquire))
        return nullptr;
    const TAnswers* answers = FAnswers[FCurrent].get();
    if (answers == nullptr)
        return nullptr;
    const auto found = answers->constFind(text);
    return found == answers->cend() ? nullptr : &found.value();
}

const TDateAnswer* TAnswersAhead::Find(
    const TDateHelper::TStateIdentity& state, const QString& text, const QString& format, int year) const
{
    if (year != 0 || !(state == FState) || format != FFormat)
        return nullptr;
    const TTextAnswers* a = AnswersFor(text);
    return a && a->dateKnown ? &a->date : nullptr;
}

const QString* TAnswersAhead::Cleaned(const QString& text) const
{
    const TTextAnswers* a = AnswersFor(text);
    return a ? &a->cleaned : nullptr;
}

const bool* TAnswersAhead::Amount(QChar separator, const QString& text) const
{
    if (separator != FSeparator)
        return nullptr;
    const TTextAnswers* a = AnswersFor(text);
    return a ? &a->amount : nullptr;
}

const TDateAnswer* AheadDateAnswer(
    const TDateHelper::TStateIdentity& state, const QString& text, const QString& format, int year)
{
    return tConsulted ? tConsulted->Find(state, text, format, year) : nullptr;
}

const QString* AheadCleanedValue(const QString& text)
{
    return tConsulted ? tConsulted->Cleaned(text) : nullptr;
}

const bool* AheadAmountAnswer(QChar separator, const QString& text)
{
    return tConsulted ? tConsulted->Amount(separator, text) : nullptr;
}
