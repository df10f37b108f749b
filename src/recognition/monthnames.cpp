// Month names: translating foreign month names into English ones, and
// finding which month a name stands for.

#include "recognition/datehelper.h"

#include "recognition/datetext.h"
#include "recognition/regional.h"

#include <array>
#include <cstdint>
#include <vector>

using DateText::Contains;
using DateText::Find;
using DateText::FoldCase;

namespace {

// One translation: `from` is kept case-folded, since every search ignores
// case; `to` is written as given, and `foldedTo` keeps the folded copy of
// the text in step with the text itself.
struct TMonthReplacement {
    QString from;
    QString to;
    QString foldedTo;
};

TMonthReplacement replacement(const QString& from, const QString& to)
{
    return { FoldCase(from), to, FoldCase(to) };
}

// Statements write month names in Afrikaans, Portuguese, Spanish, French
// and German, and sometimes with accents mangled by a wrong code page
// ("fŽvr", "aožt"). Each replacement is tried once, in this order; the
// order matters, since the long names must go before their abbreviations.
const std::vector<TMonthReplacement>& monthReplacements()
{
    static const std::vector<TMonthReplacement> table = [] {
        const QStringList english { "January", "February", "March", "April", "May", "June", "July", "August",
            "September", "October", "November", "December" };
        std::vector<TMonthReplacement> t;
        auto add = [&t](const QString& from, const QString& to) { t.push_back(replacement(from, to)); };
        auto addTwelve = [&](const QStringList& names) {
            for (int m = 0; m < 12; ++m)
                add(names[m], english[m]);
        };
        // Afrikaans
        add("Januarie", "January");
        add("Februarie", "February");
        add("Maart", "March");
        add("Mei", "May");
        add("Junie", "June");
        add("Julie", "July");
        add("Augustus", "August");
        add("Desember", "December");
        addTwelve({ "janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro",
            "outubro", "novembro", "dezembro" });
        addTwelve({ "enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre",
            "octubre", "noviembre", "diciembre" });
        addTwelve({ "janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre",
            "octobre", "novembre", "décembre" });
        for (const char* from : { "fŽvr", "fév", "fev" })
            add(from, "Feb");
        add("avr", "Apr");
        for (const char* from : { "aoû", "aožt", "aou", "ago" })
            add(from, "Aug");
        for (const char* from : { "déc", "dŽc", "dic" })
            add(from, "Dec");
        add("juin", "Jun");
        add("juil", "Jul");
        add("abr", "apr");
        add("marzo", "mar");
        return t;
    }();
    return table;
}

// German names that come after the conditional "Januar" and "Februar".
const std::vector<TMonthReplacement>& germanReplacements()
{
    static const std::vector<TMonthReplacement> table {
        replacement("März", "March"),
        replacement("MYE", "May"),
        replacement("Juni", "June"),
        replacement("Juli", "July"),
        replacement("Oktober", "October"),
        replacement("Dezember", "December"),
    };
    return table;
}

// Which pairs of adjacent units a folded text holds, hashed into a small
// bit set. Most texts hold none of the names, and a name whose first two
// units are missing is skipped without a search.
class TPairFilter {
public:
    explicit TPairFilter(QStringView folded) { rebuild(folded); }

    void rebuild(QStringView folded)
    {
        FBits.fill(0);
        for (qsizetype i = 0; i + 1 < folded.size(); ++i)
            set(slot(folded[i], folded[i + 1]));
    }

    bool mayHold(QStringView foldedName) const
    {
        return foldedName.size() < 2 || isSet(slot(foldedName[0], foldedName[1]));
    }

private:
    static constexpr unsigned kSlots = 1024;
    static unsigned slot(QChar a, QChar b) { return (a.unicode() * 31u + b.unicode()) % kSlots; }
    void set(unsigned s) { FBits[s / 64] |= std::uint64_t(1) << (s % 64); }
    bool isSet(unsigned s) const { return (FBits[s / 64] >> (s % 64)) & 1u; }

    std::array<std::uint64_t, kSlots / 64> FBits {};
};

// The text being translated and its folded copy, changed together.
struct TTranslation {
    QString text;
    QString folded;
    TPairFilter filter;

    explicit TTranslation(const QString& s)
        : text(s)
        , folded(FoldCase(s))
        , filter(folded)
    {
    }

    void replaceFirst(const TMonthReplacement& r)
    {
        if (!filter.mayHold(r.from))
            return;
        const qsizetype at = Find(folded, r.from);
        if (at < 0)
            return;
        text.replace(at, r.from.size(), r.to);
        folded.replace(at, r.from.size(), r.foldedTo);
        filter.rebuild(folded);
    }
};

bool hasLetter(const QString& s)
{
    for (QChar c : s) {
        if (c.isLetter())
            return true;
    }
    return false;
}

// The English month names in upper case, as LocateMonth compares with them;
// the regional ones are in the context.
struct TMonthTables {
    std::array<QString, 12> englishShort;
    std::array<QString, 12> englishLong;
};

std::array<QString, 12> upperNames(const QStringList& names)
{
    std::array<QString, 12> out;
    for (int m = 0; m < 12 && m < names.size(); ++m)
        out[m] = names[m].toUpper();
    return out;
}

const TMonthTables& englishTables()
{
    static const TMonthTables tables = [] {
        TMonthTables t;
        t.englishShort = upperNames(
            { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" });
        t.englishLong = upperNames({ "January", "February", "March", "April", "May", "June", "July", "August",
            "September", "October", "November", "December" });
        return t;
    }();
    return tables;
}

// Is `t` the beginning of `name`? An empty name (a regional table with
// fewer than twelve names) begins with nothing.
bool begins(const QString& name, const QString& t)
{
    return !name.isEmpty() && name.startsWith(t);
}

// Shorter texts than this are too ambiguous to name a month ("MA", "JU").
constexpr qsizetype kMinMonthNameLength = 3;

} // namespace

QString TDateHelper::MonthToEnglish(const QString& s)
{
    // Most texts the parser asks about are numbers: nothing to translate.
    if (!hasLetter(s))
        return s;
    TTranslation t(s);
    for (const TMonthReplacement& r : monthReplacements())
        t.replaceFirst(r);
    // "Januar" is the beginning of "January": only a text without the
    // English name gets the German one translated.
    static const TMonthReplacement januar = replacement("Januar", "January");
    static const TMonthReplacement februar = replacement("Februar", "February");
    for (const TMonthReplacement* r : { &januar, &februar }) {
        if (!Contains(t.folded, r->foldedTo))
            t.replaceFirst(*r);
    }
    for (const TMonthReplacement& r : germanReplacements())
        t.replaceFirst(r);
    return t.text;
}

int TDateHelper::LocateMonth(const TRecognitionContext& ctx, const QString& s)
{
    const QString t = MonthToEnglish(s).toUpper().trimmed();
    if (t.size() < kMinMonthNameLength)
        return 0;
    const TMonthTables& tables = englishTables();
    for (int m = 0; m < 12; ++m) {
        if (begins(tables.englishShort[m], t) || begins(tables.englishLong[m], t)
            || begins(ctx.FRegionalShortMonths[m], t) || begins(ctx.FRegionalLongMonths[m], t))
            return m + 1;
    }
    return 0;
}

bool TDateHelper::HasMonth(const TRecognitionContext& ctx, const QString& s)
{
    const int month = LocateMonth(ctx, s);
    return month >= 1 && month <= 12;
}
