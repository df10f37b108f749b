#pragma once
// The memory of exported transactions: per account, the identifiers
// (model/transactionid.h) of the transactions written to a statement
// format, so that a statement converted again, or one that overlaps an
// earlier one, does not bring the same transactions into the books twice.
//
// An SQLite database in the user's data folder (XDG_DATA_HOME, through
// QStandardPaths::AppDataLocation), opened on first use. Every statement
// uses bound parameters. The memory is a convenience, never a condition:
// a database that cannot be opened, is damaged or stays locked is reported
// once (LastError) and left alone, and the conversion goes on as if the
// memory were empty. A damaged file is not replaced, so nothing the user
// may still recover is lost.

#include <QSet>
#include <QString>

#include <vector>

struct sqlite3;

class TExportMemory {
public:
    // `path` empty: the default file in the data folder.
    explicit TExportMemory(const QString& path = QString());
    ~TExportMemory();
    TExportMemory(const TExportMemory&) = delete;
    TExportMemory& operator=(const TExportMemory&) = delete;

    // "<data folder>/exported-transactions.sqlite".
    static QString DefaultPath();
    const QString& Path() const { return FPath; }

    // The identifiers written for `account`; empty when none or when the
    // memory cannot be read.
    QSet<QString> Exported(const QString& account);
    // Remembers `ids` as written for `account`; false when the memory
    // cannot be written.
    bool Remember(const QString& account, const std::vector<QString>& ids);

    // What went wrong the last time, for the user; empty when nothing did.
    const QString& LastError() const { return FError; }
    // Set once a failure has been reported, so that it is said only once.
    bool Failed() const { return FFailed; }

private:
    bool Open();
    void Fail(const QString& what);

    QString FPath;
    sqlite3* FDb = nullptr;
    bool FFailed = false;
    QString FError;
};
