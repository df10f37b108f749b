#include "pdfparser/extraction/pageprefetch.h"

#include <QThread>

namespace {

// Beyond this the engines' work per page is no longer what limits a parse.
constexpr int kMaxPageThreads = 8;

} // namespace

int PageThreadCount(int requested)
{
    if (requested > 0)
        return requested;
    return std::clamp(UsableCores(), 1, kMaxPageThreads);
}

int UsableCores()
{
    // The cores this process may run on (its affinity), not every core of
    // the machine.
    return std::max(1, QThread::idealThreadCount());
}
