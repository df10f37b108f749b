#pragma once
// Answers about the texts of the pages ahead of the statement walk, worked
// out on a thread of their own: the date converter's, whether each text is
// an amount (IsAmount), and the keyword clean-up of each text
// (TMatchHelper::CleanValue).
//
// The statement walk types every piece of a page again once the period is
// settled: the state the recogniser has learnt has changed since the pages
// were read, so every kept answer is one of another state. The walk runs
// alone on one core while the others wait. Here a second thread reads the
// pages ahead of the walk: for every text the walk is going to ask about, it
// asks the converter in a copy of the context made when it started, and
// keeps each answer that taught the copy nothing. The walk's converter
// (TDateHelper::ConvertDate, on the thread that made this) takes such an
// answer only while its own context is in the very state the copy was made
// in (the same TStateIdentity), for the same text, format and year: then
// asking would give the same answer and change nothing (dateanswers.h).
// Any other question is asked as before.
//
// The clean-up of a text for the keyword lists depends on the text alone.
// The walk tests each piece against many lists, on several passes, and
// cleans it again whenever the few cleaned texts the matcher keeps have
// moved on; the thread cleans every text of its pages once, and the
// matcher of the walk's thread takes those (AheadCleanedValue). Whether a
// text is an amount depends on it and on the regional decimal separator
// alone, and is taken for that separator (AheadAmountAnswer).
//
// The thread stops after the page on which a date question taught its copy
// something (the dates asked after it are not kept), and stays at most
// kAnswersPagesAhead pages ahead of the walk, whose pages behind it are
// dropped: memory stays bounded on a long statement.

#include "recognition/dateanswers.h"
#include "recognition/datehelper.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TRecognitionContext;

inline constexpr std::size_t kAnswersPagesAhead = 16;

class TAnswersAhead {
public:
    // The texts of each page, in the order the walk asks about them.
    using TPageTexts = std::vector<std::vector<QString>>;

    // What is asked about a page's text: `question(text)`, with IsDate.
    using TQuestion = std::function<QString(const QString&)>;

    // Starts the thread: the questions of pages[first..] are asked, in a
    // copy of `ctx` as it is now. `ctx` is read here only. While this lives
    // the calling thread's ConvertDate consults it (one at a time).
    TAnswersAhead(const TRecognitionContext& ctx, TPageTexts pages, std::size_t first, TQuestion question);
    // Stops the thread and waits for it.
    ~TAnswersAhead();
    TAnswersAhead(const TAnswersAhead&) = delete;
    TAnswersAhead& operator=(const TAnswersAhead&) = delete;

    // The walk is at `page`: the answers of earlier pages go, and the
    // thread may go on up to kAnswersPagesAhead pages beyond it.
    void Reached(std::size_t page);
    // The state the answers hold for.
    const TDateHelper::TStateIdentity& State() const { return FState; }
    // The answer for the question asked on the current page, or null.
    const TDateAnswer* Find(
        const TDateHelper::TStateIdentity& state, const QString& text, const QString& format, int year) const;
    // The cleaned form of a text of the current page, or null.
    const QString* Cleaned(const QString& text) const;
    // IsAmount of a text of the current page with `separator` as the
    // decimal separator, or null.
    const bool* Amount(QChar separator, const QString& text) const;

    // How many pages the thread has finished (for the tests).
    std::size_t PagesDone() const { return FDone.load(std::memory_order_acquire); }

private:
    // The answers about one text.
    struct TTextAnswers {
        QString cleaned;
        bool amount = false;
        bool dateKnown = false;
        TDateAnswer date;
    };
    // The answers about one page's texts.
    using TAnswers = QHash<QString, TTextAnswers>;
    // The answers about `text` on the current page, or null.
    const TTextAnswers* AnswersFor(const QString& text) const;
    // The current page's answers, once the thread has finished them.
    const TAnswers* Current() const;
    void Work(std::unique_ptr<TRecognitionContext> copy, std::size_t first);
    enum class TNext { Read, Skip, Stop };
    // Waits until page `p` may be read: read it, pass over it (the walk is
    // beyond it), or stop.
    TNext WhatNext(std::size_t p);
    // Asks about page `p`'s texts; false when a question taught the copy.
    bool ReadPage(TRecognitionContext& copy, std::size_t p);
    void DropPassed();

    const TDateHelper::TStateIdentity FState;
    const QString FFormat;
    const QChar FSeparator;
    const TPageTexts FPages;
    const TQuestion FQuestion;
    // One per page; the thread fills FAnswers[p] and then counts it done.
    std::vector<std::unique_ptr<TAnswers>> FAnswers;
    std::atomic<std::size_t> FDone;
    std::size_t FCurrent = 0;
    std::size_t FDropped = 0;
    std::mutex FMutex;
    std::condition_variable FWake;
    std::size_t FReached = 0; // under FMutex
    bool FStop = false;       // under FMutex
    // The thread waits for the walk, since the walk was at FWaitingSince.
    bool FWaiting = false;          // under FMutex
    std::size_t FWaitingSince = 0;  // under FMutex
    // The one consulted before this one was made, consulted again after.
    const TAnswersAhead* FOuter = nullptr;
    std::thread FThread;
};

// The answer of the TAnswersAhead this thread made and consults, or null.
const TDateAnswer* AheadDateAnswer(
    const TDateHelper::TStateIdentity& state, const QString& text, const QString& format, int year);
// The cleaned form of `text` from the TAnswersAhead this thread consults, or
// null.
const QString* AheadCleanedValue(const QString& text);
// IsAmount of `text` with `separator` as the decimal separator, from the
// TAnswersAhead this thread consults, or null.
const bool* AheadAmountAnswer(QChar separator, const QString& text);
