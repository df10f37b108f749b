#include "pdfparser/emission/gridorder.h"

#include <algorithm>

namespace {

// The key a grid runs on: the check number when every row has a numeric one,
// else the date.
std::vector<double> Keys(const TGridRows& rows, std::size_t first)
{
    std::vector<double> numbers;
    std::vector<double> dates;
    bool allNumbered = true;
    for (std::size_t i = first; i < rows.size(); ++i) {
        bool ok = false;
        const double n = rows[i]->CheckNum().toDouble(&ok);
        allNumbered = allNumbered && ok;
        numbers.push_back(ok ? n : 0);
        dates.push_back(rows[i]->Date());
    }
    return allNumbered ? numbers : dates;
}

// Filled down: within every group the keys never fall, and each group starts
// at or after the end of the group before.
bool FilledDown(const std::vector<double>& keys, const std::vector<int>& groups, int groupCount)
{
    double previousEnd = -1;
    for (int g = 0; g < groupCount; ++g) {
        double last = -1;
        bool first = true;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (groups[i] != g)
                continue;
            if (first && keys[i] < previousEnd)
                return false;
            if (!first && keys[i] < last)
                return false;
            first = false;
            last = keys[i];
        }
        if (!first)
            previousEnd = last;
    }
    return true;
}

} // namespace

bool OrderGridDownColumns(TGridRows& rows, std::size_t first, const std::vector<int>& groups)
{
    if (first > rows.size() || groups.size() != rows.size() - first)
        return false;
    const int groupCount = groups.empty() ? 0 : *std::max_element(groups.begin(), groups.end()) + 1;
    if (groupCount < 2)
        return false;
    const std::vector<double> keys = Keys(rows, first);
    if (!FilledDown(keys, groups, groupCount))
        return false;
    std::vector<std::size_t> order(groups.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&groups](std::size_t a, std::size_t b) { return groups[a] < groups[b]; });
    if (std::is_sorted(order.begin(), order.end()))
        return false;
    TGridRows sorted;
    sorted.reserve(order.size());
    for (std::size_t k : order)
        sorted.push_back(std::move(rows[first + k]));
    std::move(sorted.begin(), sorted.end(), rows.begin() + static_cast<std::ptrdiff_t>(first));
    return true;
}
