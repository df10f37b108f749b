#include "recognition/dateanswers.h"

#include <array>
#include <memory>

namespace {

// A table of kMaxDateAnswers places, each question in the place its hash
// names; a new answer takes the place of whatever was there. A kept answer
// is found with one hash and one comparison, and keeping one allocates
// nothing: cheap enough beside the few thousand instructions of a question.
struct TPlace {
    TDateHelper::TStateIdentity state;
    int year = 0;
    bool used = false;
    QString text;
    QString format;
    TDateAnswer answer;
};

static_assert((kMaxDateAnswers & (kMaxDateAnswers - 1)) == 0, "the table size is a power of two");

using TTable = std::array<TPlace, kMaxDateAnswers>;

TTable& table()
{
    thread_local const std::unique_ptr<TTable> places = std::make_unique<TTable>();
    return *places;
}

// FNV-1a over the text's code units, the year and the state.
std::size_t placeOf(const TDateHelper::TStateIdentity& state, const QString& text, int year)
{
    std::uint64_t h = 14695981039346656037ull;
    const auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (const QChar c : text)
        mix(c.unicode());
    mix(static_cast<std::uint32_t>(year));
    mix(state.context);
    mix(state.learning);
    return static_cast<std::size_t>(h ^ (h >> 29)) & (kMaxDateAnswers - 1);
}

} // namespace

const TDateAnswer* KeptDateAnswer(
    const TDateHelper::TStateIdentity& state, const QString& text, const QString& format, int year)
{
    const TPlace& p = table()[placeOf(state, text, year)];
    if (!p.used || !(p.state == state) || p.year != year || p.text != text || p.format != format)
        return nullptr;
    return &p.answer;
}

void KeepDateAnswer(const TDateHelper::TStateIdentity& state, const QString& text, const QString& format, int year,
    const TDateAnswer& answer)
{
    TPlace& p = table()[placeOf(state, text, year)];
    p.state = state;
    p.year = year;
    p.used = true;
    p.text = text;
    p.format = format;
    p.answer = answer;
}
