#include "pdfparser/balance/listingorder.h"

#include <cmath>

namespace {

// Steps between dated rows in one direction: +1 later dates, -1 earlier.
struct TRun {
    int direction = 0;
    int steps = 0;
    std::size_t firstRow = 0; // where its first step starts
    std::size_t lastRow = 0;  // where its last step ends
};

// A run this short is a row out of date order, not a table.
constexpr int kShortestRun = 2;

std::vector<TRun> DateRuns(const std::vector<TBalanceRow>& rows)
{
    std::vector<TRun> runs;
    std::size_t previous = rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Date <= 0)
            continue;
        const double step = std::floor(rows[i].Date) - (previous < rows.size() ? std::floor(rows[previous].Date) : 0);
        if (previous < rows.size() && step != 0) {
            const int direction = step > 0 ? 1 : -1;
            if (runs.empty() || runs.back().direction != direction)
                runs.push_back({ direction, 0, previous, i });
            runs.back().steps += 1;
            runs.back().lastRow = i;
        }
        previous = i;
    }
    return runs;
}

// Short runs join the run before them (or after, at the start); runs of one
// direction that then meet become one.
std::vector<TRun> Tables(std::vector<TRun> runs)
{
    std::vector<TRun> tables;
    for (const TRun& run : runs) {
        if (!tables.empty() && (run.steps < kShortestRun || tables.back().direction == run.direction)) {
            tables.back().steps += run.steps;
            tables.back().lastRow = run.lastRow;
            continue;
        }
        if (!tables.empty() && tables.back().steps < kShortestRun) {
            TRun merged = run;
            merged.steps += tables.back().steps;
            merged.firstRow = tables.back().firstRow;
            tables.back() = merged;
            continue;
        }
        tables.push_back(run);
    }
    return tables;
}

// Each row takes the direction of its table; the row where the order turns
// goes to the later table when `turnGoesLater`, else to the earlier one.
std::vector<bool> Reading(const std::vector<TRun>& tables, std::size_t rowCount, bool turnGoesLater)
{
    std::vector<bool> newestFirst(rowCount, tables.front().direction < 0);
    for (std::size_t t = 1; t < tables.size(); ++t) {
        const std::size_t start = turnGoesLater ? tables[t].firstRow : tables[t - 1].lastRow + 1;
        for (std::size_t i = start; i < rowCount; ++i)
            newestFirst[i] = tables[t].direction < 0;
    }
    return newestFirst;
}

} // namespace

std::vector<std::vector<bool>> NewestFirstByDates(const std::vector<TBalanceRow>& rows)
{
    const std::vector<TRun> tables = Tables(DateRuns(rows));
    if (tables.size() < 2)
        return {};
    return { Reading(tables, rows.size(), true), Reading(tables, rows.size(), false) };
}
