#include "pdfparser/pageafterparse.h"

#include "pdfparser/balance/balancefind.h"
#include "pdfparser/elements/currencyhint.h"
#include "pdfparser/period/statementdate.h"

#include <algorithm>
#include <vector>

namespace {

// Marks lines from..to (inclusive, clipped to the page) as read.
void MarkRead(std::vector<bool>& read, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i <= to && i < read.size(); ++i)
        read[i] = true;
}

bool NamesCurrency(const TLine& line)
{
    return std::any_of(
        line.Texts.begin(), line.Texts.end(), [](const TTextElement* e) { return MayNameCurrency(e->Value()); });
}

// Which lines of `page` a reader after the walk may look at.
std::vector<bool> LinesRead(const TPage& page)
{
    std::vector<bool> read(page.Lines.size(), false);
    for (std::size_t i = 0; i < page.Lines.size(); ++i) {
        const TLine& line = *page.Lines[i];
        if (MayHoldBalanceFacts(line))
            MarkRead(read, i > kBalanceLinesAbove ? i - kBalanceLinesAbove : 0, i + kBalanceLinesBelow);
        if (HasStatementDateLabel(line))
            MarkRead(read, i, LastLineUnderDateLabel(page, i));
        if (NamesCurrency(line))
            read[i] = true;
    }
    return read;
}

} // namespace

void DropUnreadPieces(TPage& page)
{
    const std::vector<bool> read = LinesRead(page);
    if (std::all_of(read.begin(), read.end(), [](bool r) { return r; }))
        return;
    // A piece's LineNumber is the place of its line (1-based), set when the
    // pieces were grouped.
    const auto unread = [&read](const std::unique_ptr<TTextElement>& c) {
        const int line = c->LineNumber;
        return line >= 1 && static_cast<std::size_t>(line) <= read.size() && !read[static_cast<std::size_t>(line) - 1];
    };
    std::erase_if(page.Chars, unread);
    page.Chars.shrink_to_fit();
    std::vector<std::unique_ptr<TLine>> kept;
    kept.reserve(static_cast<std::size_t>(std::count(read.begin(), read.end(), true)));
    for (std::size_t i = 0; i < page.Lines.size(); ++i) {
        if (read[i])
            kept.push_back(std::move(page.Lines[i]));
    }
    page.Lines = std::move(kept);
}
