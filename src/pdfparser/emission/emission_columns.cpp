// The column map of a table: which header title stands for which kind of
// column. Three passes with ever looser matching (the whole title, its start,
// anywhere in it); a title once taken is excluded from every later search, so
// "Posting Date" cannot be both the post date and the date.

#include "pdfparser/emission/emission.h"

#include "pdfparser/knowledge/vocabulary.h"
#include "recognition/matchhelper.h"

#include <array>
#include <cstddef>

namespace {

const TKeywordList& PostDateWords()
{
    static const TKeywordList list(QStringLiteral(R"("POST","EFF DATE")"));
    return list;
}

const TKeywordList& RowWord()
{
    static const TKeywordList list(QStringLiteral(R"("ROW")"));
    return list;
}

struct TPass {
    bool Exact;
    bool Start;
    const TKeywordList& Dates;
};

const TPass& PassAt(int n)
{
    static const TPass passes[] = {
        { true, true, Keywords::DateHeaders() },
        { false, true, Keywords::DateHeadersShort() },
        { false, false, Keywords::DateHeadersStrict() },
    };
    return passes[n];
}
constexpr int kPasses = 3;

class TColumnMapper {
public:
    TColumnMapper(const QStringList& titles, bool checkTable)
        : FTitles(titles)
        , FCheckTable(checkTable)
    {
    }

    TColumnMap Map()
    {
        for (int n = 0; n < kPasses; ++n)
            MapPass(PassAt(n));
        return FMap;
    }

private:
    int Find(const TKeywordList& list, bool exact, bool start)
    {
        return TMatchHelper::MatchList(FTitles, list, exact, start, QString(), &FExclude);
    }
    void FindIfMissing(int& column, const TKeywordList& list, const TPass& pass)
    {
        if (column < 0)
            column = Find(list, pass.Exact, pass.Start);
    }

    void MapPass(const TPass& pass)
    {
        // Titles that only look like columns ("PAYMENT DUE DATE") are taken
        // out of the game, one per pass.
        Find(Keywords::NotHeaderPhrases(), pass.Exact, pass.Start);
        FindIfMissing(FMap.Date, pass.Dates, pass);
        MapPostDate(pass);
        FindIfMissing(FMap.Credit, Keywords::CreditHeaders(), pass);
        FindIfMissing(FMap.Debit, Keywords::DebitHeaders(), pass);
        if (FMap.Credit < 0 && FMap.Debit < 0)
            FindIfMissing(FMap.Amount, Keywords::AmountHeaders(), pass);
        FindIfMissing(FMap.Check, Keywords::CheckHeaders(), pass);
        if (FCheckTable)
            FindIfMissing(FMap.Check, RowWord(), pass);
        FindIfMissing(FMap.Description, Keywords::MemoHeaders(), pass);
        FindIfMissing(FMap.Type, Keywords::TypeHeaders(), pass);
        FindIfMissing(FMap.Balance, Keywords::BalanceHeaders(), pass);
        FindIfMissing(FMap.Reference, Keywords::ReferenceHeaders(), pass);
        FindIfMissing(FMap.Currency, Keywords::CurrencyHeaders(), pass);
        if (FMap.Date >= 0
            && (FMap.Description >= 0 || FMap.Type >= 0 || FMap.Check >= 0 || FMap.Amount >= 0
                || FMap.Reference >= 0)) {
            MapSideColumns(FMap.Second, pass, true);
            MapSideColumns(FMap.Third, pass, false);
        }
    }

    // A date column titled "Posting date" is the post date when another date
    // title exists; otherwise it stays the date.
    void MapPostDate(const TPass& pass)
    {
        if (FMap.Date < 0 || FMap.PostDate >= 0)
            return;
        if (!MatchesIn(FTitles.at(FMap.Date), PostDateWords(), TMatchMode::Starts)) {
            FMap.PostDate = Find(PostDateWords(), false, true);
            return;
        }
        FMap.PostDate = FMap.Date;
        FMap.Date = Find(pass.Dates, pass.Exact, pass.Start);
        if (FMap.Date < 0) {
            FMap.Date = FMap.PostDate;
            FMap.PostDate = -1;
        }
    }

    void MapSideColumns(TSideColumns& side, const TPass& pass, bool withBalance)
    {
        FindIfMissing(side.Date, pass.Dates, pass);
        FindIfMissing(side.Check, Keywords::CheckHeaders(), pass);
        if (withBalance) {
            FindIfMissing(side.Reference, Keywords::ReferenceHeaders(), pass);
            FindIfMissing(side.Description, Keywords::MemoHeaders(), pass);
            FindIfMissing(side.Type, Keywords::TypeHeaders(), pass);
            FindIfMissing(side.Amount, Keywords::AmountHeaders(), pass);
            FindIfMissing(side.Balance, Keywords::BalanceHeaders(), pass);
        } else {
            FindIfMissing(side.Description, Keywords::MemoHeaders(), pass);
            FindIfMissing(side.Type, Keywords::TypeHeaders(), pass);
            FindIfMissing(side.Amount, Keywords::AmountHeaders(), pass);
            FindIfMissing(side.Reference, Keywords::ReferenceHeaders(), pass);
        }
    }

    const QStringList& FTitles;
    bool FCheckTable;
    QStringList FExclude;
    TColumnMap FMap;
};

} // namespace

namespace {

// The maps of the last few headers: a long statement repeats one header on
// every page, and its map depends on the titles alone.
class TKnownMaps {
public:
    TColumnMap Get(const QStringList& titles, bool checkTable)
    {
        for (const TEntry& e : FEntries) {
            if (e.used && e.checkTable == checkTable && e.titles == titles)
                return e.map;
        }
        TEntry& e = FEntries[FNext];
        FNext = (FNext + 1) % FEntries.size();
        e = TEntry { true, checkTable, titles, TColumnMapper(titles, checkTable).Map() };
        return e.map;
    }

private:
    static constexpr std::size_t kKept = 8;
    struct TEntry {
        bool used = false;
        bool checkTable = false;
        QStringList titles;
        TColumnMap map;
    };
    std::array<TEntry, kKept> FEntries;
    std::size_t FNext = 0;
};

} // namespace

TColumnMap MapColumns(const QStringList& titles, bool checkTable)
{
    thread_local TKnownMaps known;
    return known.Get(titles, checkTable);
}
