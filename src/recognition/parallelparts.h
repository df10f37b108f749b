#pragma once
// Work on the items of a long list shared out among a few threads.
//
// A long statement's rows are worked on one by one after the parse, while
// the cores that laid out its pages sit idle. Where each item's work depends
// on that item alone (its identifier, its output line), the items are cut
// into consecutive parts, one per thread; the calling thread takes the
// first part and waits for the others. Every item is worked on exactly
// once, so the results are those of one thread going through them in order,
// as long as `work` writes only to what belongs to its own items.
//
// Short lists stay on the calling thread: starting a thread costs more than
// a few hundred rows take.

#include <cstddef>
#include <functional>

// The number of parts ForEachPart cuts `count` items into: one per usable
// core (the process's affinity), at most kMaxParallelParts, and none
// smaller than `minPerPart` items.
inline constexpr int kMaxParallelParts = 4;
int ParallelPartCount(std::size_t count, std::size_t minPerPart);

// Calls `work(begin, end)` once for each part [begin, end) of [0, count),
// the parts in order and together covering it. Returns when every part is
// done; the first exception thrown by a part is thrown again here, after
// the other parts have finished.
void ForEachPart(std::size_t count, std::size_t minPerPart,
    const std::function<void(std::size_t begin, std::size_t end)>& work);
