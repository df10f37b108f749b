#include "app/exportmemory.h"

#include "services/log/applog.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sqlite3.h>

namespace {

// A locked database is waited for this long, then left out.
constexpr int kBusyTimeoutMs = 2000;

const char* const kSchema = "CREATE TABLE IF NOT EXISTS exported ("
                            " account TEXT NOT NULL,"
                            " fitid TEXT NOT NULL,"
                            " written TEXT NOT NULL DEFAULT (datetime('now')),"
                            " PRIMARY KEY (account, fitid)) WITHOUT ROWID";

// A prepared statement freed on every path.
class TStatement {
public:
    TStatement(sqlite3* db, const char* sql) { FOk = sqlite3_prepare_v2(db, sql, -1, &FStmt, nullptr) == SQLITE_OK; }
    ~TStatement() { sqlite3_finalize(FStmt); }
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;
    bool Ok() const { return FOk; }
    sqlite3_stmt* Get() const { return FStmt; }
    bool Bind(int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        return sqlite3_bind_text(FStmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }

private:
    sqlite3_stmt* FStmt = nullptr;
    bool FOk = false;
};

} // namespace

TExportMemory::TExportMemory(const QString& path)
    : FPath(path.isEmpty() ? DefaultPath() : path)
{
}

TExportMemory::~TExportMemory()
{
    if (FDb)
        sqlite3_close(FDb);
}

QString TExportMemory::DefaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("exported-transactions.sqlite"));
}

void TExportMemory::Fail(const QString& what)
{
    const QString detail = FDb ? QString::fromUtf8(sqlite3_errmsg(FDb)) : QString();
    FError = QStringLiteral("The memory of exported transactions (%1) %2%3; it is left out of this conversion.")
                 .arg(QDir::toNativeSeparators(FPath), what,
                     detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail));
    LogText(FError);
    FFailed = true;
    if (FDb) {
        sqlite3_close(FDb);
        FDb = nullptr;
    }
}

bool TExportMemory::Open()
{
    if (FDb)
        return true;
    if (FFailed)
        return false;
    QDir().mkpath(QFileInfo(FPath).absolutePath());
    const QByteArray path = QFile::encodeName(FPath);
    if (sqlite3_open_v2(path.constData(), &FDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Fail(QStringLiteral("cannot be opened"));
        return false;
    }
    sqlite3_busy_timeout(FDb, kBusyTimeoutMs);
    if (sqlite3_exec(FDb, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(QStringLiteral("cannot be read"));
        return false;
    }
    return true;
}

QSet<QString> TExportMemory::Exported(const QString& account)
{
    QSet<QString> ids;
    // Nothing was ever exported: reading makes no file.
    if (!FDb && !QFileInfo::exists(FPath))
        return ids;
    if (!Open())
        return ids;
    TStatement q(FDb, "SELECT fitid FROM exported WHERE account = ?1");
    if (!q.Ok() || !q.Bind(1, account)) {
        Fail(QStringLiteral("cannot be read"));
        return ids;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(q.Get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.Get(), 0));
        ids.insert(QString::fromUtf8(text, sqlite3_column_bytes(q.Get(), 0)));
    }
    if (rc != SQLITE_DONE) {
        Fail(QStringLiteral("cannot be read"));
        return {};
    }
    return ids;
}

bool TExportMemory::Remember(const QString& account, const std::vector<QString>& ids)
{
    if (ids.empty())
        return true;
    if (!Open())
        return false;
    if (sqlite3_exec(FDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(QStringLiteral("cannot be written"));
        return false;
    }
    bool ok = true;
    {
        TStatement insert(FDb, "INSERT OR IGNORE INTO exported (account, fitid) VALUES (?1, ?2)");
        ok = insert.Ok();
        for (std::size_t i = 0; ok && i < ids.size(); ++i) {
            ok = insert.Bind(1, account) && insert.Bind(2, ids[i]) && sqlite3_step(insert.Get()) == SQLITE_DONE;
            sqlite3_reset(insert.Get());
        }
    }
    if (!ok || sqlite3_exec(FDb, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
        Fail(QStringLiteral("cannot be written"));
        return false;
    }
    return true;
}
