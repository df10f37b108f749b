// Work shared out among threads: every item once, in consecutive parts.

#include "recognition/parallelparts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Records how often each item was visited and which ranges were handed out, then checks that the
// sorted ranges join up from zero to the count.
TEST(ParallelParts, EveryItemIsWorkedOnOnceInConsecutiveParts)
{
    const struct {
        const char* what;
        std::size_t count;
        std::size_t minPerPart;
    } cases[] = {
        { "no items", 0, 10 },
        { "fewer items than a part", 7, 10 },
        { "exactly one part", 10, 10 },
        { "a few parts", 35, 10 },
        { "many parts, uneven", 100003, 1000 },
        { "a part of one item", 5, 1 },
        { "a zero minimum counts as one", 9, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::atomic<int>> visits(c.count);
        // The parts may run on several threads at once. The counters are atomic, but the vector of
        // ranges is not, so adding to it needs the lock.
        std::mutex lock;
        std::vector<std::pair<std::size_t, std::size_t>> parts;
        ForEachPart(c.count, c.minPerPart, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i)
                ++visits[i];
            const std::lock_guard<std::mutex> hold(lock);
            parts.emplace_back(begin, end);
        });
        for (std::size_t i = 0; i < c.count; ++i)
            ASSERT_EQ(visits[i].load(), 1) << "item " << i;
        const int expected = ParallelPartCount(c.count, c.minPerPart);
        EXPECT_GE(expected, 1);
        EXPECT_LE(expected, kMaxParallelParts);
        // The part count is at least 1 even for no items, yet the callback must not be called
        // then, so the comparison below would fail.
        if (c.count == 0) {
            EXPECT_TRUE(parts.empty());
            continue;
        }
        ASSERT_EQ(static_cast<int>(parts.size()), expected);
        // Parts can finish in any order, and the walk below needs them by their start.
        std::sort(parts.begin(), parts.end());
        std::size_t next = 0;
        for (const auto& [begin, end] : parts) {
            EXPECT_EQ(begin, next);
            EXPECT_LT(begin, end);
            // A part may fall below the minimum only when the whole count does: 7 items with a
            // minimum of 10 make one part of 7.
            EXPECT_GE(end - begin, c.minPerPart == 0 ? 1 : std::min(c.minPerPart, c.count));
            next = end;
        }
        EXPECT_EQ(next, c.count);
    }
}

TEST(ParallelParts, NoMorePartsThanItemsAllowOrCoresGive)
{
    EXPECT_EQ(ParallelPartCount(0, 100), 1);
    // Two parts of at least 100 would need 200 items, so 199 stay together. With 200 the answer
    // may still be 1, depending on the cores.
    EXPECT_EQ(ParallelPartCount(199, 100), 1);
    EXPECT_LE(ParallelPartCount(200, 100), 2);
    EXPECT_LE(ParallelPartCount(1000000, 1), kMaxParallelParts);
}

TEST(ParallelParts, AnExceptionOfAPartReachesTheCallerAfterEveryPartEnded)
{
    // Every part ends before the call returns, also when one of them fails:
    // the items of the others are all worked on.
    const std::size_t count = 40000;
    std::vector<std::atomic<int>> visits(count);
    EXPECT_THROW(ForEachPart(count, 100,
                     [&](std::size_t begin, std::size_t end) {
                         for (std::size_t i = begin; i < end; ++i)
                             ++visits[i];
                         // Only the last range ends at the count, so exactly one part throws, and
                         // it does so after counting its own items.
                         if (end == count)
                             throw std::runtime_error("last part fails");
                     }),
        std::runtime_error);
    for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(visits[i].load(), 1) << "item " << i;
}

} // namespace
