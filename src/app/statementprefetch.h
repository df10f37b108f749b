#pragma once
// Parsing the statements of a batch ahead of the workflow, on worker threads.
//
// The workflow loads a batch file by file, in argument order; each load
// parses a statement and then does the main-thread work (messages, rows,
// the account mapping). The prefetch runs the parses of the files that come
// next on up to `jobs` threads while the workflow works through the earlier
// ones, so a batch uses every core while its result stays that of a serial
// run, byte for byte:
//  - every statement is parsed alone, in a recognition context of its own
//    made from the same start, and files its transactions into an account
//    registry of its own; Take moves those accounts into the shared
//    registry on the calling thread, in load order, as a parse there would
//    have left them;
//  - a parse that asks for a password gives up on the worker (the prompt
//    belongs to the terminal or the window, one file at a time) and is made
//    again by Take on the calling thread, with the caller's prompt;
//  - an exception of a parse is thrown again by Take.
// At most 8 × `jobs` parsed statements (their pages already freed) wait
// ahead of the one taken last, which bounds memory on a batch of thousands
// of files.
//
// Take is called from one thread, the one that made the prefetch; the
// destructor stops handing out files and waits for the parses running.

#include "pdfparser/parsedstatement.h"
#include "recognition/recognitioncontext.h"

#include <QStringList>

#include <memory>

class TStatementPrefetch {
public:
    // Starts parsing `files` in order with `request` (its FileName, prompt
    // and progress are not used on the workers) from `start`.
    TStatementPrefetch(const QStringList& files, const TParseRequest& request, const TRecognitionContext& start, int jobs);
    ~TStatementPrefetch();
    TStatementPrefetch(const TStatementPrefetch&) = delete;
    TStatementPrefetch& operator=(const TStatementPrefetch&) = delete;

    // The parse of `request`: the prefetched one when `request.FileName` is
    // the next file of the batch not yet taken, else a parse made here.
    // `start` must be the start the prefetch was made with.
    TParsedStatement Take(const TParseRequest& request, const TRecognitionContext& start);

    // The number of worker threads for `jobs` as the user gave it: 0 or
    // less means one per core.
    static int WorkerCount(int jobs);

private:
    struct TState;
    std::shared_ptr<TState> FState;
};
