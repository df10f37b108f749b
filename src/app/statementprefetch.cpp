#include "app/statementprefetch.h"

#include "model/accountregistry.h"
#include "model/parsedaccount.h"
#include "pdfparser/extraction/pageprefetch.h"
#include "pdfparser/extraction/pdfextractor.h"
#include "services/log/loggroup.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// One file of the batch.
struct TSlot {
    bool started = false;
    bool done = false;
    bool askedPassword = false;
    std::exception_ptr error;
    // Declared before the statement, so that the statement's transactions
    // leave their accounts before the accounts go.
    std::unique_ptr<TAccountRegistry> accounts;
    // The parse's log lines, written when the statement is taken.
    std::unique_ptr<TLogGroup> log;
    std::optional<TParsedStatement> statement;
};

// How many parses may be done or running ahead of the statement the
// workflow waits for, per worker. A long statement among short ones (a scan
// read from its images takes seconds a page) would otherwise leave the
// other workers idle until it is taken; a parsed statement without its
// pages is small. What waits is bounded by its transactions too, so that a
// batch of long statements does not pile up in memory.
constexpr size_t kAheadPerWorker = 256;
constexpr size_t kWaitingTransactions = 50'000;

} // namespace

struct TStatementPrefetch::TState {
    TState(const QStringList& f, const TParseRequest& r, const TRecognitionContext& s)
        : files(f)
        , request(r)
        , start(s)
        , parses(size_t(f.size()))
    {
    }

    const QStringList files;
    const TParseRequest request;
    const TRecognitionContext start;

    std::mutex lock;
    std::condition_variable changed;
    std::vector<TSlot> parses;
    size_t nextToTake = 0;
    size_t started = 0;
    // Files being parsed now.
    std::vector<QString> running;
    size_t ahead = 1;
    // Transactions of the statements parsed and not yet taken.
    size_t waiting = 0;
    bool stopping = false;
    std::vector<std::thread> workers;

    bool AllStarted() const;
    std::optional<size_t> NextToStart() const;
    void Work();
    void Parse(size_t index, TSlot& result) const;
};

void TStatementPrefetch::TState::Parse(size_t index, TSlot& result) const
{
    TParseRequest r = request;
    r.FileName = files.at(qsizetype(index));
    r.Progress = {};
    r.Visual = {};
    // The batch's workers keep the cores busy already: page workers of
    // their own would cost each statement of four pages or more an extra
    // open of its file per thread (measured on the corpus batch: 5.1 s of
    // processor time with them, 4.5 s without). A scan's pages, seconds
    // each, are still read on every core.
    r.PageThreads = kPageThreadsForScans;
    bool asked = false;
    r.Password = [&asked](const QString&) -> std::optional<QString> {
        asked = true;
        return std::nullopt;
    };
    result.accounts = std::make_unique<TAccountRegistry>();
    const TScopedAccountRegistry scope(*result.accounts);
    result.log = std::make_unique<TLogGroup>();
    const TLogGroupScope logScope(result.log.get());
    try {
        result.statement = ParseStatement(r, start);
        result.statement->ReleasePages();
    } catch (...) {
        result.error = std::current_exception();
    }
    // A refused prompt ends the parse with an engine error; the caller's
    // own prompt may well open the file.
    result.askedPassword = asked;
    if (asked) {
        result.statement.reset();
        result.error = nullptr;
    }
}

bool TStatementPrefetch::TState::AllStarted() const
{
    return started == parses.size();
}

// The first statement not started within the allowed distance ahead whose
// file no other worker is parsing: a file named twice is parsed once at a
// time, so that the second parse takes the pages the first read from their
// images instead of waiting for them while other statements could be read.
std::optional<size_t> TStatementPrefetch::TState::NextToStart() const
{
    // The statement the workflow waits for may always start, or the batch
    // would wait for itself.
    const size_t end = std::min(parses.size(), waiting >= kWaitingTransactions ? nextToTake + 1 : nextToTake + ahead);
    for (size_t i = nextToTake; i < end; ++i) {
        if (parses[i].started)
            continue;
        const QString& file = files.at(qsizetype(i));
        if (std::find(running.begin(), running.end(), file) == running.end())
            return i;
    }
    return std::nullopt;
}

void TStatementPrefetch::TState::Work()
{
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        std::optional<size_t> next;
        changed.wait(hold, [this, &next] {
            if (stopping || AllStarted())
                return true;
            next = NextToStart();
            return next.has_value();
        });
        if (stopping || !next)
            return;
        const size_t index = *next;
        parses[index].started = true;
        ++started;
        const QString file = files.at(qsizetype(index));
        running.push_back(file);
        hold.unlock();
        TSlot result;
        result.started = true;
        Parse(index, result);
        hold.lock();
        running.erase(std::find(running.begin(), running.end(), file));
        if (result.statement)
            waiting += result.statement->Transactions.size();
        parses[index] = std::move(result);
        parses[index].done = true;
        changed.notify_all();
    }
}

TStatementPrefetch::TStatementPrefetch(
    const QStringList& files, const TParseRequest& request, const TRecognitionContext& start, int jobs)
    : FState(std::make_shared<TState>(files, request, start))
{
    const int workers = std::min(WorkerCount(jobs), int(files.size()));
    FState->ahead = kAheadPerWorker * size_t(workers);
    for (int i = 0; i < workers; ++i)
        FState->workers.emplace_back([state = FState.get()] { state->Work(); });
}

TStatementPrefetch::~TStatementPrefetch()
{
    {
        const std::lock_guard<std::mutex> hold(FState->lock);
        FState->stopping = true;
    }
    FState->changed.notify_all();
    for (std::thread& t : FState->workers)
        t.join();
}

int TStatementPrefetch::WorkerCount(int jobs)
{
    if (jobs > 0)
        return jobs;
    return UsableCores();
}

TParsedStatement TStatementPrefetch::Take(const TParseRequest& request, const TRecognitionContext& start)
{
    TState& s = *FState;
    std::unique_lock<std::mutex> hold(s.lock);
    const size_t index = s.nextToTake;
    if (index >= s.parses.size() || s.files.at(qsizetype(index)) != request.FileName) {
        hold.unlock();
        return ParseStatement(request, start);
    }
    s.changed.wait(hold, [&s, index] { return s.parses[index].done; });
    TSlot slot = std::move(s.parses[index]);
    ++s.nextToTake;
    if (slot.statement)
        s.waiting -= slot.statement->Transactions.size();
    hold.unlock();
    s.changed.notify_all();

    if (slot.log && slot.askedPassword)
        slot.log->Discard();
    if (slot.log)
        slot.log->Release();
    if (slot.askedPassword)
        return ParseStatement(request, start);
    if (slot.error)
        std::rethrow_exception(slot.error);
    Accounts().AdoptFrom(*slot.accounts);
    return std::move(*slot.statement);
}
