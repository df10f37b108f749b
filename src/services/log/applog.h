#pragma once
// The application log: short diagnostic lines from the extractors, the
// statement parser and the table builder.
//
// The log writes to one process-wide sink, or nowhere. The program attaches
// no sink unless the user asks for one with the environment variable
// LEDGERLIFT_LOG=<path> (lines are then appended to that file), so in normal
// use every call is a single pointer test: LogEnabled() is inline and both
// write operations test it before they format anything.
//
// The parser formats long lines ("extract: p. 3:Coffee;(t:120;..."). Pass the
// pieces instead of a finished text so that nothing is built when the log is
// off:
//     LogText("extract: p. ", page.Number, ":", e->Value());
// Pieces may be QString, QStringView, QLatin1StringView, QChar, UTF-8 string
// literals, integers and floating-point numbers (QString::number's default).
// Code that needs more than that guards itself with `if (LogEnabled())`.
//
// Statements may be parsed on several threads at once: lines reach the sink
// one at a time (the write operations hold one lock); a batch keeps each
// statement's lines together with a TLogGroup (loggroup.h). Attaching a sink
// is not guarded: do it while no parse runs.

#include <QString>
#include <QStringList>

#include <memory>
#include <type_traits>

// Receives finished log lines.
class TLogSink {
public:
    virtual ~TLogSink() = default;
    virtual void Append(const QString& line) = 0;
};

// Keeps the lines in memory: the sink for tests (and for a log view).
class TStringListLogSink : public TLogSink {
public:
    void Append(const QString& line) override { FLines.append(line); }
    const QStringList& Lines() const { return FLines; }
    void Clear() { FLines.clear(); }

private:
    QStringList FLines;
};

// Appends each line, with a line feed, to a file, flushing after every line
// so that the log survives a crash. A file that cannot be opened gives a sink
// that is not open (IsOpen() false) and drops its lines.
class TFileLogSink : public TLogSink {
public:
    explicit TFileLogSink(const QString& path);
    ~TFileLogSink() override;
    TFileLogSink(const TFileLogSink&) = delete;
    TFileLogSink& operator=(const TFileLogSink&) = delete;

    bool IsOpen() const;
    void Append(const QString& line) override;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

namespace applog_detail {
// The attached sink, or null. Read by the inline LogEnabled(); written only
// by SetLogSink().
extern TLogSink* gLogSink;

// Appends "<local time, long format>:<text>" / the text alone to the sink.
// Only called when a sink is attached.
void AppendTimed(const QString& text);
void AppendPlain(const QString& text);
// Appends finished lines to the sink in one piece, if one is attached
// (TLogGroup::Release).
void AppendLines(const QStringList& lines);

template <typename T> void AppendPiece(QString& out, const T& piece)
{
    using P = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<P, bool>) {
        out += piece ? QLatin1StringView("true") : QLatin1StringView("false");
    } else if constexpr (std::is_same_v<P, char>) {
        out += QLatin1Char(piece);
    } else if constexpr (std::is_integral_v<P> || std::is_floating_point_v<P>) {
        out += QString::number(piece);
    } else if constexpr (std::is_array_v<P> || std::is_same_v<P, const char*> || std::is_same_v<P, char*>) {
        out += QString::fromUtf8(piece);
    } else {
        out += piece;
    }
}

template <typename... Pieces> QString Join(const Pieces&... pieces)
{
    QString out;
    (AppendPiece(out, pieces), ...);
    return out;
}
} // namespace applog_detail

// True when a sink is attached. Costs one pointer test.
inline bool LogEnabled()
{
    return applog_detail::gLogSink != nullptr;
}

// With a sink attached, appends the current local time in the locale's long
// time format, ":" and the pieces joined; otherwise does nothing and formats
// nothing. LogText("header collected") gives "<time>:header collected".
template <typename... Pieces> void LogText(const Pieces&... pieces)
{
    if (!LogEnabled())
        return;
    applog_detail::AppendTimed(applog_detail::Join(pieces...));
}

// With a sink attached, appends the decimal text of `a` alone (no time):
// LogNumber(2019) gives the line "2019".
inline void LogNumber(long long a)
{
    if (!LogEnabled())
        return;
    applog_detail::AppendPlain(QString::number(a));
}

// Attaches `sink` (null detaches) and returns the sink attached before, so a
// caller can put it back. The log shares ownership of the sink.
std::shared_ptr<TLogSink> SetLogSink(std::shared_ptr<TLogSink> sink);

// The file sink that LEDGERLIFT_LOG asks for: a TFileLogSink appending to the
// named file, or null when the variable is unset or empty or the file cannot
// be opened (a warning then goes to standard error). The log attaches this
// sink once at program start.
std::shared_ptr<TLogSink> LogSinkFromEnvironment();

// Name of the environment variable that switches the file log on.
inline constexpr const char* LogEnvironmentVariable = "LEDGERLIFT_LOG";
