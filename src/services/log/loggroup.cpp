#include "services/log/loggroup.h"

#include "services/log/applog.h"

namespace {

thread_local TLogGroup* tOpenGroup = nullptr;

} // namespace

void TLogGroup::Keep(QString line)
{
    const std::lock_guard<std::mutex> hold(FLock);
    FLines.append(std::move(line));
}

void TLogGroup::Release()
{
    QStringList lines;
    {
        const std::lock_guard<std::mutex> hold(FLock);
        lines.swap(FLines);
    }
    applog_detail::AppendLines(lines);
}

void TLogGroup::Discard()
{
    const std::lock_guard<std::mutex> hold(FLock);
    FLines.clear();
}

TLogGroupScope::TLogGroupScope(TLogGroup* group)
    : FPrevious(tOpenGroup)
{
    tOpenGroup = group;
}

TLogGroupScope::~TLogGroupScope()
{
    tOpenGroup = FPrevious;
}

TLogGroup* CurrentLogGroup()
{
    return tOpenGroup;
}
