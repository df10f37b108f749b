/*
 * Keeps page readings in one list of files shared by all threads, the newest first, and lets one
 * thread at a time read a given page. ReadingOnce returns a kept page, waits while another thread
 * reads it, or marks it as being read, lets go of the lock for the reading itself and then stores
 * the result. A file's size and time are part of its key, so a changed file finds no entry.
 */
#include "pdfparser/ocr/readingcache.h"

#include <QDateTime>
#include <QFileInfo>

#include <condition_variable>
#include <exception>
#include <list>
#include <map>
#include <mutex>
#include <set>

namespace {

struct TFileKey {
    QString Path;
    QString Languages;
    qint64 Size = -1;
    qint64 Modified = 0;

    bool operator==(const TFileKey&) const = default;
};

// The files whose pages are kept, the one read last first.
constexpr size_t kKeptFiles = 8;

struct TFileReadings {
    TFileKey File;
    std::map<int, TPageReading> Pages;
    // Pages being read on some thread now.
    std::set<int> Reading;
};

struct TCache {
    std::mutex Lock;
    std::condition_variable Finished;
    std::list<TFileReadings> Files;
};

TCache& Cache()
{
    static TCache cache;
    return cache;
}

TFileKey KeyOf(const QString& fileName, const QString& languages)
{
    const QFileInfo info(fileName);
    return { info.absoluteFilePath(), languages, info.size(), info.lastModified().toMSecsSinceEpoch() };
}

// The entry of `key`, made the newest; with `make`, made when missing
// (dropping a changed file's older entry and the oldest beyond the limit).
// The cache's lock is held.
TFileReadings* EntryOf(TCache& cache, const TFileKey& key, bool make)
{
    for (auto it = cache.Files.begin(); it != cache.Files.end(); ++it) {
        if (it->File == key) {
            // Splicing moves the list node itself, without copying the pages kept in it.
            cache.Files.splice(cache.Files.begin(), cache.Files, it);
            return &cache.Files.front();
        }
    }
    if (!make)
        return nullptr;
    // An entry with pages under way stays: its marks keep a second thread from reading the same
    // page under that key.
    cache.Files.remove_if([&key](const TFileReadings& f) {
        return f.File.Path == key.Path && f.File.Languages == key.Languages && f.Reading.empty();
    });
    cache.Files.push_front(TFileReadings { key, {}, {} });
    // Stops at an oldest entry that is still busy, so the list can be longer than 8 for a while.
    while (cache.Files.size() > kKeptFiles && cache.Files.back().Reading.empty())
        cache.Files.pop_back();
    return &cache.Files.front();
}

} // namespace

std::optional<TPageReading> KeptReading(const QString& fileName, const QString& languages, int number)
{
    const TFileKey key = KeyOf(fileName, languages);
    TCache& cache = Cache();
    const std::lock_guard<std::mutex> hold(cache.Lock);
    const TFileReadings* entry = EntryOf(cache, key, false);
    if (entry == nullptr)
        return std::nullopt;
    const auto found = entry->Pages.find(number);
    if (found == entry->Pages.end())
        return std::nullopt;
    return found->second;
}

void KeepReading(const QString& fileName, const QString& languages, int number, const TPageReading& reading)
{
    const TFileKey key = KeyOf(fileName, languages);
    TCache& cache = Cache();
    const std::lock_guard<std::mutex> hold(cache.Lock);
    EntryOf(cache, key, true)->Pages[number] = reading;
}

std::optional<TPageReading> ReadingOnce(const QString& fileName, const QString& languages, int number,
    const std::function<std::optional<TPageReading>()>& read)
{
    const TFileKey key = KeyOf(fileName, languages);
    TCache& cache = Cache();
    std::unique_lock<std::mutex> hold(cache.Lock);
    for (;;) {
        // Looked up afresh on each round, as the entry may have been dropped while the wait had
        // released the lock.
        TFileReadings* entry = EntryOf(cache, key, true);
        const auto found = entry->Pages.find(number);
        if (found != entry->Pages.end())
            return found->second;
        if (!entry->Reading.contains(number))
            break;
        cache.Finished.wait(hold);
    }
    // The lock has been held since the check above, so no other thread can claim the page in
    // between.
    EntryOf(cache, key, true)->Reading.insert(number);
    hold.unlock();
    std::optional<TPageReading> reading;
    std::exception_ptr error;
    try {
        reading = read();
    } catch (...) {
        // Held back until the mark is erased; otherwise the threads waiting for this page would
        // never stop waiting.
        error = std::current_exception();
    }
    hold.lock();
    TFileReadings* entry = EntryOf(cache, key, true);
    entry->Reading.erase(number);
    if (reading)
        entry->Pages[number] = *reading;
    hold.unlock();
    cache.Finished.notify_all();
    if (error)
        std::rethrow_exception(error);
    return reading;
}

void ForgetReadings()
{
    TCache& cache = Cache();
    const std::lock_guard<std::mutex> hold(cache.Lock);
    for (auto it = cache.Files.begin(); it != cache.Files.end();) {
        // A busy entry loses its pages but keeps its marks, which the reading threads erase when
        // they finish.
        it->Pages.clear();
        it = it->Reading.empty() ? cache.Files.erase(it) : std::next(it);
    }
}
