/*
 * Splits an index range by arithmetic and runs the parts on threads started for that call, parking
 * exceptions until all are joined.
 */
#include "recognition/parallelparts.h"

#include <QThread>

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

int ParallelPartCount(std::size_t count, std::size_t minPerPart)
{
    // The cores this process may run on, not every core of the machine.
    const std::size_t cores = static_cast<std::size_t>(std::max(1, QThread::idealThreadCount()));
    // Rounding down keeps parts at or above the minimum: 1000 items at 300 give at most 3.
    const std::size_t bySize = count / std::max<std::size_t>(minPerPart, 1);
    const std::size_t parts = std::min({ cores, bySize, static_cast<std::size_t>(kMaxParallelParts) });
    return static_cast<int>(std::max<std::size_t>(parts, 1));
}

void ForEachPart(std::size_t count, std::size_t minPerPart,
    const std::function<void(std::size_t begin, std::size_t end)>& work)
{
    const std::size_t parts = static_cast<std::size_t>(ParallelPartCount(count, minPerPart));
    if (parts <= 1) {
        if (count > 0)
            work(0, count);
        return;
    }
    // Neighbours share a bound, so no item is lost or doubled: 1000 in 3 parts cuts at 333 and
    // 666.
    const auto bound = [count, parts](std::size_t k) { return count * k / parts; };
    std::vector<std::exception_ptr> errors(parts);
    std::vector<std::thread> threads;
    threads.reserve(parts - 1);
    for (std::size_t k = 1; k < parts; ++k) {
        threads.emplace_back([&work, &errors, bound, k] {
            try {
                work(bound(k), bound(k + 1));
            } catch (...) {
                // An exception leaving a thread's function would end the process.
                errors[k] = std::current_exception();
            }
        });
    }
    // Unwinding past unjoined threads would end the process too.
    try {
        work(bound(0), bound(1));
    } catch (...) {
        errors[0] = std::current_exception();
    }
    for (std::thread& t : threads)
        t.join();
    // Part order decides: the lowest-numbered failure is rethrown, not the earliest.
    for (const std::exception_ptr& e : errors) {
        if (e)
            std::rethrow_exception(e);
    }
}
