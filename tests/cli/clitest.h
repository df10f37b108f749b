#pragma once
// Runs the built program as a process in a clean environment: a temporary
// settings folder (XDG_CONFIG_HOME), no display, the online services off,
// and the temporary folder as working directory.

#include "common/csvsplit.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <iterator>
#include <ostream>
#include <utility>
#include <vector>

// Readable failure messages for texts and lists of texts.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

struct TRunResult {
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
    // Standard output as written (a workbook is no text).
    QByteArray outBytes;
};

// A written CSV file: the header and the rows, split into fields.
struct TCsvFile {
    bool exists = false;
    QStringList header;
    std::vector<QStringList> rows;

    // The values of the column titled `title` (empty when there is none).
    QStringList Column(const QString& title) const
    {
        QStringList values;
        const qsizetype c = header.indexOf(title);
        if (c < 0)
            return values;
        for (const QStringList& r : rows)
            values << (c < r.size() ? r.at(c) : QString());
        return values;
    }
};

inline TCsvFile ReadCsv(const QString& path)
{
    TCsvFile csv;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return csv;
    csv.exists = true;
    // Written in Windows-1252; the fixtures hold ASCII only.
    std::vector<QStringList> rows = SplitCsv(QString::fromLatin1(f.readAll()));
    if (rows.empty())
        return csv;
    csv.header = rows.front();
    csv.rows.assign(std::make_move_iterator(rows.begin() + 1), std::make_move_iterator(rows.end()));
    return csv;
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The statements of tests/data/statements with their expected dates.
inline QString StatementPdf(const char* name)
{
    return QStringLiteral(LEDGERLIFT_TEST_DATA "/statements/") + QLatin1StringView(name)
        + QStringLiteral("/statement.pdf");
}

inline QString CliFixture(const char* name)
{
    return QStringLiteral(LEDGERLIFT_SOURCE_DIR "/tests/cli/fixtures/") + QLatin1StringView(name);
}

// The "date" column of a statement's expected.csv, in order.
inline QStringList ExpectedDates(const char* name)
{
    TCsvFile expected;
    QFile f(QStringLiteral(LEDGERLIFT_TEST_DATA "/statements/") + QLatin1StringView(name)
        + QStringLiteral("/expected.csv"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList dates;
    const std::vector<QStringList> rows = SplitCsv(QString::fromUtf8(f.readAll()));
    for (size_t i = 1; i < rows.size(); ++i)
        dates << rows[i].value(0);
    return dates;
}

class TCliTest : public ::testing::Test {
public:
    // Generous: a conversion of twenty statements on a loaded machine.
    static constexpr int kRunTimeoutMs = 120'000;

protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        QDir(FDir.path()).mkpath(QStringLiteral("config/Quillmark"));
    }

    QString Path(const QString& name) const { return FDir.filePath(name); }
    QString SettingsFile() const { return Path(QStringLiteral("config/Quillmark/Ledgerlift.ini")); }
    QString CompanyFile() const { return Path(QStringLiteral("config/Quillmark/quillmark.ini")); }

    // Writes the two settings files as the window would have left them:
    // first run done, an installation identifier, and `lines` in [main].
    void StoreSettings(const QStringList& lines) const
    {
        WriteFile(SettingsFile(),
            QStringLiteral("[main]\ninstalled=45000\n") + lines.join(u'\n') + QStringLiteral("\n"));
        WriteFile(CompanyFile(), QStringLiteral("[main]\ncin=0123456789ABCDEF0123456789ABCDEF\n"));
    }

    static void WriteFile(const QString& path, const QString& text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name :
            { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LEDGERLIFT_LOG", "LEDGERLIFT_PDF_PASSWORD", "LC_ALL",
                "LC_MESSAGES", "LANGUAGE", "LEDGERLIFT_INSTALLER_LANGUAGE" })
            env.remove(QString::fromLatin1(name));
        // The start language and the code page follow the locale; a test
        // that wants another one says so.
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        // The memory of exported transactions stays in the test folder too.
        env.insert(QStringLiteral("XDG_DATA_HOME"), Path(QStringLiteral("data")));
        // Every online service off: an empty address counts as set.
        env.insert(QStringLiteral("LEDGERLIFT_SERVICE_BASE_URL"), QString());
        env.insert(QStringLiteral("LEDGERLIFT_ACTIVATE_URL"), QString());
        return env;
    }

    // `input`: the file standard input reads; none, the null device.
    TRunResult Run(const QStringList& args, const std::vector<std::pair<QString, QString>>& extraEnv = {},
        const QString& input = QString()) const
    {
        QProcessEnvironment env = Environment();
        for (const auto& [name, value] : extraEnv)
            env.insert(name, value);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(FDir.path());
        // Nothing to read on standard input: a run that waited for a key
        // would see the end of its input instead of hanging.
        p.setStandardInputFile(input.isEmpty() ? QProcess::nullDevice() : input);
        p.start(QStringLiteral(LEDGERLIFT_PROGRAM), args);
        TRunResult r;
        if (!p.waitForStarted() || !p.waitForFinished(kRunTimeoutMs)) {
            p.kill();
            p.waitForFinished();
            r.crashed = true;
            return r;
        }
        r.crashed = p.exitStatus() != QProcess::NormalExit;
        r.exitCode = p.exitCode();
        r.outBytes = p.readAllStandardOutput();
        r.out = QString::fromLocal8Bit(r.outBytes);
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }

    QTemporaryDir FDir;
};
