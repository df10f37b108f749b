#include "services/log/applog.h"

#include "services/log/loggroup.h"

#include <QFile>
#include <QLocale>
#include <QTime>

#include <cstdio>
#include <mutex>

namespace applog_detail {
constinit TLogSink* gLogSink = nullptr;
} // namespace applog_detail

namespace {

// Owns the attached sink. Clears the raw pointer before it lets the sink go,
// so a late write during program exit finds no sink instead of a freed one.
struct TSinkHolder {
    std::shared_ptr<TLogSink> sink;
    ~TSinkHolder() { applog_detail::gLogSink = nullptr; }
};

TSinkHolder& Holder()
{
    static TSinkHolder holder;
    return holder;
}

// The user's diagnosis switch, read once when the program starts.
[[maybe_unused]] const bool gEnvironmentSinkAttached = [] {
    auto sink = LogSinkFromEnvironment();
    if (!sink)
        return false;
    SetLogSink(std::move(sink));
    return true;
}();

} // namespace

namespace {

// Statements of a batch are parsed on several threads at once; their lines
// reach the sink one at a time.
std::mutex& AppendLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

void applog_detail::AppendTimed(const QString& text)
{
    if (!gLogSink)
        return;
    const QString time = QLocale().toString(QTime::currentTime(), QLocale::LongFormat);
    if (TLogGroup* group = CurrentLogGroup()) {
        group->Keep(time + u':' + text);
        return;
    }
    const std::lock_guard<std::mutex> hold(AppendLock());
    gLogSink->Append(time + u':' + text);
}

void applog_detail::AppendPlain(const QString& text)
{
    if (!gLogSink)
        return;
    if (TLogGroup* group = CurrentLogGroup()) {
        group->Keep(text);
        return;
    }
    const std::lock_guard<std::mutex> hold(AppendLock());
    gLogSink->Append(text);
}

void applog_detail::AppendLines(const QStringList& lines)
{
    if (!gLogSink || lines.isEmpty())
        return;
    const std::lock_guard<std::mutex> hold(AppendLock());
    for (const QString& line : lines)
        gLogSink->Append(line);
}

std::shared_ptr<TLogSink> SetLogSink(std::shared_ptr<TLogSink> sink)
{
    TSinkHolder& holder = Holder();
    std::shared_ptr<TLogSink> previous = std::move(holder.sink);
    holder.sink = std::move(sink);
    applog_detail::gLogSink = holder.sink.get();
    return previous;
}

std::shared_ptr<TLogSink> LogSinkFromEnvironment()
{
    const QString path = qEnvironmentVariable(LogEnvironmentVariable);
    if (path.isEmpty())
        return nullptr;
    auto sink = std::make_shared<TFileLogSink>(path);
    if (!sink->IsOpen()) {
        std::fprintf(stderr, "Ledgerlift: cannot open the log file named by %s: %s\n", LogEnvironmentVariable,
            qPrintable(path));
        return nullptr;
    }
    return sink;
}

// ---------------------------------------------------------------------------

struct TFileLogSink::TImpl {
    QFile file;
};

// The log is appended to, never rewritten: each line goes to the end of the
// file and is flushed at once, so an interrupted run keeps every line written
// before the interruption.
TFileLogSink::TFileLogSink(const QString& path)
    : FImpl(std::make_unique<TImpl>())
{
    FImpl->file.setFileName(path);
    if (!FImpl->file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        FImpl->file.close();
}

TFileLogSink::~TFileLogSink() = default;

bool TFileLogSink::IsOpen() const
{
    return FImpl->file.isOpen();
}

void TFileLogSink::Append(const QString& line)
{
    if (!FImpl->file.isOpen())
        return;
    QByteArray bytes = line.toUtf8();
    bytes.append('\n');
    FImpl->file.write(bytes);
    FImpl->file.flush();
}
