#pragma once
// Reading the pages of one document on worker threads, consumed in order.
//
// What an engine does per page (laying out the page's text) needs nothing
// of the statement, so it can run ahead on other threads; typing the pieces
// must not, since the statement's recognition context learns from them in
// page order. The extractors therefore hand the engine's work for page n to
// a TPagePrefetch and build the page's elements from Take(n), n = 1, 2, ...
//
// Every worker opens the document for itself (`open`, called on the worker;
// neither MuPDF's nor Poppler's documents may be shared between threads)
// and reads the pages handed out to it; at most `ahead` pages wait or are
// being read ahead of the one taken last, which bounds memory. An exception
// of a page's reading is thrown again by Take for that page. A worker that
// cannot open the document stops; when none is left, Take reads the pages
// still wanted with `local`, the caller's own reader, on its own thread.
//
// Take is called from the thread that made the prefetch, with the numbers
// in order; the destructor stops handing out pages and waits for the
// workers.

#include "services/log/loggroup.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

// The number of threads that read the pages of one document: `requested`
// when above 0, else one per usable core up to 8.
int PageThreadCount(int requested);
// The cores the process may run on, at least 1.
int UsableCores();

// Documents shorter than this are read on the caller's thread: starting the
// workers and opening the file again costs more than it saves.
inline constexpr int kMinPagesForThreads = 4;

template <class TRaw>
class TPagePrefetch {
public:
    using TReader = std::function<TRaw(int number)>;
    // Opens the document for one worker and answers its page reader.
    using TOpener = std::function<TReader()>;

    TPagePrefetch(int count, int threads, int ahead, TOpener open, TReader local)
        : FLocal(std::move(local))
        , FSlots(size_t(count))
        , FAhead(ahead)
    {
        const std::lock_guard<std::mutex> hold(FLock);
        for (int i = 0; i < threads; ++i) {
            try {
                FWorkers.emplace_back([this, open, group = CurrentLogGroup()] {
                    // A worker's lines belong to the statement it reads for.
                    const TLogGroupScope scope(group);
                    Work(open);
                });
                ++FAlive;
            } catch (const std::system_error&) {
                break; // no more threads: the ones started, or the caller, read the pages
            }
        }
    }

    ~TPagePrefetch()
    {
        {
            const std::lock_guard<std::mutex> hold(FLock);
            FStopping = true;
        }
        FChanged.notify_all();
        for (std::thread& t : FWorkers)
            t.join();
    }

    TPagePrefetch(const TPagePrefetch&) = delete;
    TPagePrefetch& operator=(const TPagePrefetch&) = delete;

    // Page `number` (1-based), read ahead or, without workers, read here.
    TRaw Take(int number)
    {
        const size_t i = size_t(number - 1);
        std::unique_lock<std::mutex> hold(FLock);
        FTaken = std::max(FTaken, i + 1);
        FChanged.notify_all();
        FChanged.wait(hold, [this, i] { return FSlots[i].done || (FAlive == 0 && !FSlots[i].claimed); });
        TSlot slot = std::move(FSlots[i]);
        if (!slot.done) {
            // No worker is left to read it.
            FSlots[i].claimed = true;
            hold.unlock();
            return FLocal(number);
        }
        hold.unlock();
        if (slot.error)
            std::rethrow_exception(slot.error);
        return std::move(*slot.raw);
    }

private:
    struct TSlot {
        bool claimed = false;
        bool done = false;
        std::optional<TRaw> raw;
        std::exception_ptr error;
    };

    bool MayClaim() const { return FNext < FSlots.size() && FNext < FTaken + size_t(FAhead); }

    void Work(const TOpener& open)
    {
        TReader read;
        try {
            read = open();
        } catch (...) {
            read = nullptr;
        }
        std::unique_lock<std::mutex> hold(FLock);
        if (!read) {
            --FAlive;
            FChanged.notify_all();
            return;
        }
        for (;;) {
            FChanged.wait(hold, [this] { return FStopping || FNext >= FSlots.size() || MayClaim(); });
            if (FStopping || FNext >= FSlots.size())
                break;
            const size_t i = FNext++;
            FSlots[i].claimed = true;
            hold.unlock();
            std::optional<TRaw> raw;
            std::exception_ptr error;
            try {
                raw = read(int(i) + 1);
            } catch (...) {
                error = std::current_exception();
            }
            hold.lock();
            FSlots[i].raw = std::move(raw);
            FSlots[i].error = error;
            FSlots[i].done = true;
            FChanged.notify_all();
        }
        --FAlive;
        FChanged.notify_all();
    }

    TReader FLocal;
    std::mutex FLock;
    std::condition_variable FChanged;
    std::vector<TSlot> FSlots;
    std::vector<std::thread> FWorkers;
    int FAhead;
    int FAlive = 0;
    size_t FNext = 0;
    size_t FTaken = 0;
    bool FStopping = false;
};

// The prefetch for a document of `count` pages read with `requestedThreads`
// (PageThreadCount), each thread `ahead` pages ahead at most; none when the
// caller's thread alone reads it best (one thread, or a short document).
template <class TRaw>
std::unique_ptr<TPagePrefetch<TRaw>> StartPagePrefetch(int count, int requestedThreads,
    typename TPagePrefetch<TRaw>::TOpener open, typename TPagePrefetch<TRaw>::TReader local)
{
    constexpr int kAheadPerThread = 4;
    const int threads = PageThreadCount(requestedThreads);
    if (threads < 2 || count < kMinPagesForThreads)
        return nullptr;
    return std::make_unique<TPagePrefetch<TRaw>>(count, threads, kAheadPerThread * threads, std::move(open), std::move(local));
}
