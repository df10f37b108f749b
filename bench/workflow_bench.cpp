// Time the converter workflow takes for a long statement: loading it into
// the rows (parse, mapping, rows), re-sorting the rows by amount, and
// flipping the sign of every row. These are the parts of "open a file and
// see a filled grid", "click a column title" and "select all, Change + / -"
// that do not depend on the window.
//
// The statement is not kept in the repository; make one with 2,000 rows
// (50 pages of 40) and name it in LEDGERLIFT_LONG_STATEMENT:
//
//     /usr/bin/python3 tests/data/pdf/make_long_statement.py 50 /tmp/long50.pdf
//     LEDGERLIFT_LONG_STATEMENT=/tmp/long50.pdf bench/workflow_bench

#include "app/converterworkflow.h"
#include "model/accountregistry.h"
#include "model/parsedtransaction.h"
#include "output/parsedtransactionview.h"

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

class TSilentMessages : public IUserMessages {
public:
    void ShowInformation(const QString&) override { }
    void ShowError(const QString&) override { }
    bool AskQuestion(const QString&, bool defaultAnswer) override { return defaultAnswer; }
};

QString LongStatement()
{
    return qEnvironmentVariable("LEDGERLIFT_LONG_STATEMENT");
}

void LoadLongStatement(benchmark::State& state)
{
    const QString path = LongStatement();
    if (path.isEmpty()) {
        state.SkipWithError("LEDGERLIFT_LONG_STATEMENT names no statement");
        return;
    }
    TSilentMessages messages;
    for (auto _ : state) {
        TConverterWorkflow workflow(messages);
        workflow.SetPDFLibrary(int(state.range(0)));
        workflow.LoadFiles({ path });
        state.counters["rows"] = workflow.RowCount();
        state.PauseTiming();
        workflow.ClearListView();
        Accounts().Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadLongStatement)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void SortAndFlipAll(benchmark::State& state)
{
    const QString path = LongStatement();
    if (path.isEmpty()) {
        state.SkipWithError("LEDGERLIFT_LONG_STATEMENT names no statement");
        return;
    }
    TSilentMessages messages;
    TConverterWorkflow workflow(messages);
    workflow.LoadFiles({ path });
    std::vector<int> all(size_t(workflow.RowCount()));
    std::iota(all.begin(), all.end(), 0);
    bool ascending = true;
    for (auto _ : state) {
        if (state.range(0) == 0)
            workflow.SortRows(TParsedTransactionView::ColAmount, ascending);
        else if (state.range(0) == 1)
            workflow.SortRows(TParsedTransactionView::ColDescription, ascending);
        else
            workflow.ChangeSigns(all);
        ascending = !ascending;
    }
    state.counters["rows"] = workflow.RowCount();
    workflow.ClearListView();
    Accounts().Clear();
}
// 0: sort by amount (by value), 1: sort by description (by text), 2: flip
// the sign of every row.
BENCHMARK(SortAndFlipAll)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
