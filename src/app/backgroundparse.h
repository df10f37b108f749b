#pragma once
// One statement parsed on a worker thread while the calling thread keeps
// running its event loop, so that a window takes input during a long parse.
//
// The parse is ParseStatement itself: the statement is read in a
// recognition context of its own and files its transactions into an
// account registry of its own on the worker; the registry's accounts are
// moved into the shared registry on the calling thread once the parse has
// ended, as a parse there would have left them (as statementprefetch.h
// does). The password prompt is asked on the calling thread, the worker
// waiting for the answer; the page progress is told on the calling thread.
// The request's Progress and Visual callbacks are not used: they belong to
// the calling thread.
//
// Needs a QCoreApplication; an exception of the parse (EParseCancelled
// among them) is thrown again on the calling thread.

#include "pdfparser/parsedstatement.h"
#include "recognition/recognitioncontext.h"

#include <atomic>
#include <functional>

// Told on the calling thread before the engine reads page `page` of `count`.
using TBackgroundPageProgress = std::function<void(int page, int count)>;

// Parses `request` from `start` on a worker thread; `cancel` set to true
// (from the calling thread, e.g. by a Cancel button) stops it with
// EParseCancelled.
TParsedStatement ParseInBackground(const TParseRequest& request, const TRecognitionContext& start,
    const std::atomic<bool>& cancel, const TBackgroundPageProgress& progress);
