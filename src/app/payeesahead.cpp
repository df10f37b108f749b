#include "app/payeesahead.h"

#include "model/descriptioncleanup.h"
#include "recognition/datehelper.h"
#include "recognition/parallelparts.h"
#include "recognition/recognitioncontext.h"

#include <optional>

namespace {

// Fewer descriptions than this per thread are not worth a thread's start.
constexpr std::size_t kMinDescriptionsPerPart = 256;

// Asks about descriptions[begin, end) in copies of `ctx`, each answer noted
// as reusable when it left its copy's state as it found it. After a
// question that taught the copy something the next one starts from a fresh
// copy, so that every answer is one for the state of `ctx`.
void AskPart(const TRecognitionContext& ctx, const std::vector<QString>& descriptions,
    std::vector<QString>& payees, std::vector<char>& reusable, std::size_t begin, std::size_t end)
{
    std::optional<TRecognitionContext> copy;
    for (std::size_t i = begin; i < end; ++i) {
        if (!copy)
            copy.emplace(ctx);
        const TDateHelper::TStateIdentity before = TDateHelper::StateIdentity(*copy);
        payees[i] = ExtractPayee(*copy, descriptions[i]);
        reusable[i] = TDateHelper::StateIdentity(*copy) == before;
        if (!reusable[i])
            copy.reset();
    }
}

} // namespace

TPayeesAhead::TPayeesAhead(const TRecognitionContext& ctx, const QStringList& descriptions)
{
    const TDateHelper::TStateIdentity start = TDateHelper::StateIdentity(ctx);
    FContext = start.context;
    FLearning = start.learning;
    QHash<QString, std::size_t> seen;
    std::vector<QString> distinct;
    for (const QString& d : descriptions) {
        if (!seen.contains(d)) {
            seen.insert(d, distinct.size());
            distinct.push_back(d);
        }
    }
    if (ParallelPartCount(distinct.size(), kMinDescriptionsPerPart) <= 1)
        return;
    std::vector<QString> payees(distinct.size());
    std::vector<char> reusable(distinct.size(), 0);
    ForEachPart(distinct.size(), kMinDescriptionsPerPart, [&](std::size_t begin, std::size_t end) {
        AskPart(ctx, distinct, payees, reusable, begin, end);
    });
    FAnswers.reserve(static_cast<qsizetype>(distinct.size()));
    for (std::size_t i = 0; i < distinct.size(); ++i)
        FAnswers.insert(distinct[i], TAnswer { payees[i], reusable[i] != 0 });
}

bool TPayeesAhead::StartState(const TRecognitionContext& ctx) const
{
    const TDateHelper::TStateIdentity now = TDateHelper::StateIdentity(ctx);
    return now.context == FContext && now.learning == FLearning;
}

QString TPayeesAhead::Payee(TRecognitionContext& ctx, const QString& description) const
{
    if (!FAnswers.isEmpty() && StartState(ctx)) {
        const auto found = FAnswers.constFind(description);
        if (found != FAnswers.cend() && found->reusable) {
            // Kept as if asked here: filling the rows asks again.
            KeepPayee(ctx, description, found->payee);
            return found->payee;
        }
    }
    return ExtractPayee(ctx, description);
}

int TPayeesAhead::AnswersKept() const
{
    int kept = 0;
    for (const TAnswer& a : FAnswers)
        kept += a.reusable ? 1 : 0;
    return kept;
}
