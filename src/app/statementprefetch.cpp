#include "app/statementprefetch.h"

#include "model/accountregistry.h"
#include "model/parsedaccount.h"
#include "pdfparser/extraction/pageprefetch.h"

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
    bool done = false;
    bool askedPassword = false;
    std::exception_ptr error;
    // Declared before the statement, so that the statement's transactions
    // leave their accounts before the accounts go.
    std::unique_ptr<TAccountRegistry> accounts;
    std::optional<TParsedStatement> statement;
};

// How many parses may be done or running ahead of the statement the
// workflow waits for, per worker. A long statement among short ones would
// otherwise leave the other workers idle until it is taken; a parsed
// statement without its pages is small.
constexpr size_t kAheadPerWorker = 8;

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
    size_t nextToStart = 0;
    size_t nextToTake = 0;
    size_t ahead = 1;
    bool stopping = false;
    std::vector<std::thread> workers;

    bool MayStart() const { return nextToStart < parses.size() && nextToStart < nextToTake + ahead; }
    void Work();
    void Parse(size_t index, TSlot& result) const;
};

void TStatementPrefetch::TState::Parse(size_t index, TSlot& result) const
{
    TParseRequest r = request;
    r.FileName = files.at(qsizetype(index));
    r.Progress = {};
    r.Visual = {};
    // The batch's workers keep the cores busy already.
    r.PageThreads = 1;
    bool asked = false;
    r.Password = [&asked](const QString&) -> std::optional<QString> {
        asked = true;
        return std::nullopt;
    };
    result.accounts = std::make_unique<TAccountRegistry>();
    const TScopedAccountRegistry scope(*result.accounts);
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

void TStatementPrefetch::TState::Work()
{
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        changed.wait(hold, [this] { return stopping || nextToStart >= parses.size() || MayStart(); });
        if (stopping || nextToStart >= parses.size())
            return;
        const size_t index = nextToStart++;
        hold.unlock();
        TSlot result;
        Parse(index, result);
        hold.lock();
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
    hold.unlock();
    s.changed.notify_all();

    if (slot.askedPassword)
        return ParseStatement(request, start);
    if (slot.error)
        std::rethrow_exception(slot.error);
    Accounts().AdoptFrom(*slot.accounts);
    return std::move(*slot.statement);
}
