#include "pdfparser/ocr/readingcache.h"

#include <QDateTime>
#include <QFileInfo>

#include <map>
#include <mutex>

namespace {

struct TFileKey {
    QString Path;
    QString Languages;
    qint64 Size = -1;
    qint64 Modified = 0;

    bool operator==(const TFileKey&) const = default;
};

struct TCache {
    std::mutex Lock;
    TFileKey File;
    std::map<int, TPageReading> Pages;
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

} // namespace

std::optional<TPageReading> KeptReading(const QString& fileName, const QString& languages, int number)
{
    const TFileKey key = KeyOf(fileName, languages);
    TCache& cache = Cache();
    const std::lock_guard<std::mutex> hold(cache.Lock);
    if (!(cache.File == key))
        return std::nullopt;
    const auto found = cache.Pages.find(number);
    if (found == cache.Pages.end())
        return std::nullopt;
    return found->second;
}

void KeepReading(const QString& fileName, const QString& languages, int number, const TPageReading& reading)
{
    const TFileKey key = KeyOf(fileName, languages);
    TCache& cache = Cache();
    const std::lock_guard<std::mutex> hold(cache.Lock);
    if (!(cache.File == key)) {
        cache.File = key;
        cache.Pages.clear();
    }
    cache.Pages[number] = reading;
}

void ForgetReadings()
{
    TCache& cache = Cache();
    const std::lock_guard<std::mutex> hold(cache.Lock);
    cache.File = {};
    cache.Pages.clear();
}
