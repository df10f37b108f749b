#pragma once
// The log lines of one statement, kept together while statements are parsed
// side by side (a batch on several threads). While a group is open on a
// thread, the lines that thread logs go into the group instead of the sink;
// the page workers of a parse open their parse's group too. Release() then
// appends the kept lines to the sink in one piece, so that the log reads
// statement after statement, as a serial run writes it.

#include <QString>
#include <QStringList>

#include <mutex>

class TLogGroup {
public:
    TLogGroup() = default;
    TLogGroup(const TLogGroup&) = delete;
    TLogGroup& operator=(const TLogGroup&) = delete;
    // Appends what was kept to the sink (if one is attached) and empties the
    // group.
    ~TLogGroup() { Release(); }

    // Keeps a finished line. Safe from several threads.
    void Keep(QString line);
    void Release();
    // Forgets what was kept (a parse given up, to be made again).
    void Discard();

private:
    std::mutex FLock;
    QStringList FLines;
};

// Opens `group` on the calling thread for the life of the scope (null opens
// none: lines go straight to the sink), and puts back the one open before.
class TLogGroupScope {
public:
    explicit TLogGroupScope(TLogGroup* group);
    ~TLogGroupScope();
    TLogGroupScope(const TLogGroupScope&) = delete;
    TLogGroupScope& operator=(const TLogGroupScope&) = delete;

private:
    TLogGroup* FPrevious;
};

// The group open on the calling thread, or null.
TLogGroup* CurrentLogGroup();
