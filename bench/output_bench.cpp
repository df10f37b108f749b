// Time and peak memory of writing many transactions to each output target.
//
// Every measurement runs in a child process of its own, so the peak resident
// memory it reports belongs to that one write: the child builds the
// transactions, notes its resident memory, resets the kernel's high-water
// mark, writes, and reports the time of the write and the new high-water
// mark. "Time" is the wall-clock time of the write; counters: cpu_ms its
// processor time (steadier on a busy machine), extra_MiB the peak during the
// write above what the transactions already took, peak_MiB the child's
// whole peak, us_per_tx the wall-clock time per transaction. Rows for
// 25k/50k/100k transactions show how both grow; XLS sheets end at 65,536
// rows, so XLS is measured at 16k/32k/65k.
//
// Run: bench/output_bench --benchmark_counters_tabular=true

#include "model/parsedtransaction.h"
#include "output/clipboardsink.h"
#include "output/csvhelper.h"
#include "recognition/datehelper.h"
#include "recognition/regional.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

class DiscardingClipboard : public IClipboardSink {
public:
    bool setText(const QString& text) override
    {
        FText = text; // the window's clipboard keeps one copy as well
        return true;
    }

private:
    QString FText;
};

// Statement-like transactions: a year of dates, payees and memos of
// realistic length, every fifth one a check, balances.
std::vector<std::unique_ptr<TParsedTransaction>> makeTransactions(int count)
{
    std::vector<std::unique_ptr<TParsedTransaction>> list;
    list.reserve(static_cast<size_t>(count));
    const QDate first(2024, 1, 1);
    double balance = 10000;
    for (int i = 0; i < count; ++i) {
        auto T = std::make_unique<TParsedTransaction>();
        T->SetRow(i + 1);
        T->SetDate(TDateHelper::DayCount(first.addDays(i % 366)) + 13.0 / 24.0);
        const double amount = (i % 7 == 0) ? 1500.0 + i % 100 : -(12.34 + i % 250);
        T->SetAmount(amount);
        balance += amount;
        T->SetBalance(balance);
        T->SetPayee(QStringLiteral("MERCHANT %1 STORE").arg(i % 5000));
        T->SetMemo(QStringLiteral("POS PURCHASE %1 ANYTOWN ST CARD 1234").arg(i));
        if (i % 5 == 0)
            T->SetCheckNum(QString::number(1000 + i));
        T->SetReference2(QStringLiteral("REF%1").arg(i, 8, 10, QChar(u'0')));
        list.push_back(std::move(T));
    }
    return list;
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
long statusKB(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Resets the peak resident size of this process to its current size.
bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// User and system processor time of this process so far, in seconds.
double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Measurement {
    double seconds = 0;
    double cpuSeconds = 0;
    long baselineKB = 0;
    long peakKB = 0;
    bool ok = false;
};

Measurement measureOnce(TCSVTarget target, int count, const QString& file)
{
    const std::vector<std::unique_ptr<TParsedTransaction>> owned = makeTransactions(count);
    TTransactionRefs refs;
    for (const auto& T : owned)
        refs.push_back(T.get());
    DiscardingClipboard clipboard;
    Measurement m;
    m.baselineKB = statusKB("VmRSS");
    if (!resetPeak())
        return m;
    const double cpuStart = cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    m.ok = TCSVHelper::CreateCSV(target, refs, file, TTextEncoding::Ansi, &clipboard);
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.cpuSeconds = cpuSeconds() - cpuStart;
    m.peakKB = statusKB("VmHWM");
    QFile::remove(file);
    return m;
}

Measurement measureInChild(TCSVTarget target, int count, const QString& file)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const Measurement m = measureOnce(target, count, file);
        const bool sent = write(fds[1], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    Measurement m;
    const bool received = pid > 0 && read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
    close(fds[0]);
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
    return received ? m : Measurement {};
}

const char* extensionOf(TCSVTarget target)
{
    switch (target) {
    case CSVTarget::XLSX:
        return "xlsx";
    case CSVTarget::XLS:
        return "xls";
    case CSVTarget::OFX:
        return "ofx";
    case CSVTarget::QFX:
        return "qfx";
    case CSVTarget::QIF:
        return "qif";
    case CSVTarget::CAMT053:
        return "xml";
    case CSVTarget::HledgerJournal:
        return "journal";
    case CSVTarget::Beancount:
        return "beancount";
    default:
        return "csv";
    }
}

void BM_WriteTarget(benchmark::State& state)
{
    const auto target = static_cast<TCSVTarget>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    const TRegionalSettings saved = Regional();
    SetRegional(TRegionalSettings::english());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.") + QLatin1String(extensionOf(target)));
    double peakMiB = 0;
    double extraMiB = 0;
    double cpuMs = 0;
    double usPerTx = 0;
    for (auto _ : state) {
        const Measurement m = measureInChild(target, count, file);
        if (!m.ok) {
            state.SkipWithError("the write failed");
            break;
        }
        state.SetIterationTime(m.seconds);
        peakMiB += m.peakKB / 1024.0;
        cpuMs += m.cpuSeconds * 1e3;
        usPerTx += m.seconds * 1e6 / count;
        extraMiB += (m.peakKB - m.baselineKB) / 1024.0;
    }
    SetRegional(saved);
    state.SetLabel(CSVTargetNames().value(target).toStdString());
    state.counters["peak_MiB"] = benchmark::Counter(peakMiB, benchmark::Counter::kAvgIterations);
    state.counters["extra_MiB"] = benchmark::Counter(extraMiB, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["us_per_tx"] = benchmark::Counter(usPerTx, benchmark::Counter::kAvgIterations);
}

void WriteTargetArgs(benchmark::internal::Benchmark* b)
{
    for (int target = 0; target < CSVTarget::Count; ++target) {
        const bool xls = target == CSVTarget::XLS;
        for (int count :
            xls ? std::vector<int> { 16384, 32768, 65535 } : std::vector<int> { 25000, 50000, 100000 })
            b->Args({ target, count });
    }
}

BENCHMARK(BM_WriteTarget)
    ->Apply(WriteTargetArgs)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
