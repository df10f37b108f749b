#include "pdfparser/knowledge/titlekinds.h"

#include "pdfparser/tables/completetable.h"

#include <QHash>

namespace {

// Far more titles than any statement's tables hold; the store starts afresh
// beyond, so hostile input cannot make it grow without end.
constexpr qsizetype kMaxRememberedTitles = 4096;

} // namespace

TTitleKinds TitleKinds(const QString& title)
{
    thread_local QHash<QString, TTitleKinds> known;
    const auto found = known.constFind(title);
    if (found != known.cend())
        return *found;
    if (known.size() >= kMaxRememberedTitles)
        known.clear();
    const TTitleKinds kinds { TCompleteTable::HeaderTextMap(title), TCompleteTable::IsAmountColumn(title),
        TCompleteTable::IsDateColumn(title) };
    known.insert(title, kinds);
    return kinds;
}
