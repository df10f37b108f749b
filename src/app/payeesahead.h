#pragma once
// The payees of many descriptions worked out ahead, on a few threads.
//
// Filling the rows asks ExtractPayee about every description in row order,
// one after the other, on the thread that loads the statement. The answer
// depends on the description and on what the context has learnt, and a
// question may teach the context something. Here each distinct description
// is asked once, ahead, in a copy of the context (one per thread), and an
// answer is handed out later only when it is exactly what asking then would
// give: the context is still in the state the copies started from, and the
// question taught the copy nothing (TRecognitionStamp). Every other
// question is asked then, in row order, as before.

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class TRecognitionContext;

class TPayeesAhead {
public:
    // No answers: Payee asks every question when it comes.
    TPayeesAhead() = default;
    // Works out the payees of `descriptions` (repeats are asked once) in
    // copies of `ctx` as it is now; `ctx` itself is only read. A list too
    // short to share out among threads is not worked on ahead.
    TPayeesAhead(const TRecognitionContext& ctx, const QStringList& descriptions);

    // ExtractPayee(ctx, description), from the answers worked out ahead
    // where one holds.
    QString Payee(TRecognitionContext& ctx, const QString& description) const;

    // How many distinct descriptions have an answer that can be handed out.
    int AnswersKept() const;

private:
    struct TAnswer {
        QString payee;
        // The question left the copy's state as it found it.
        bool reusable = false;
    };
    // Is `ctx` still the context, in the state, the answers start from?
    bool StartState(const TRecognitionContext& ctx) const;

    QHash<QString, TAnswer> FAnswers;
    quint64 FContext = 0;
    quint32 FLearning = 0;
};
