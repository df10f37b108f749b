// Text recognition of one statement page at 300 dpi: the page drawn by each
// engine, Tesseract alone, and the whole recognition of a page (straightened,
// read, repaired) on one thread and on two threads at once (one Tesseract
// instance per thread, as the recognition runs them).
//
// Run with OMP_THREAD_LIMIT=1 in the environment, as the program runs
// itself (cli/threadlimit.h); without it Tesseract's OpenMP threads spin
// against each other and the figures say nothing:
//     OMP_THREAD_LIMIT=1 build/bench/ocr_bench

#include "pdfparser/engines/mupdf/mupdfengine.h"
#include "pdfparser/engines/poppler/popplerengine.h"
#include "pdfparser/ocr/deskew.h"
#include "pdfparser/ocr/tesseractreader.h"

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

namespace {

const QString kPage = QStringLiteral(LEDGERLIFT_BENCH_DATA "/statements/bank-two-pages/statement.pdf");

TGreyImage DrawnPage()
{
    TPopplerDocument doc(kPage, std::nullopt);
    doc.SetPage(1);
    return doc.RenderGrey(300);
}

void BM_DrawPageMuPDF(benchmark::State& state)
{
    TMuPDFDocument doc(kPage);
    doc.FindPage(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.RenderGrey(300));
}
BENCHMARK(BM_DrawPageMuPDF)->Unit(benchmark::kMillisecond);

void BM_DrawPagePoppler(benchmark::State& state)
{
    TPopplerDocument doc(kPage, std::nullopt);
    doc.SetPage(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.RenderGrey(300));
}
BENCHMARK(BM_DrawPagePoppler)->Unit(benchmark::kMillisecond);

void BM_Deskew(benchmark::State& state)
{
    const TGreyImage page = DrawnPage();
    for (auto _ : state) {
        TGreyImage copy = page;
        benchmark::DoNotOptimize(Deskew(copy));
    }
}
BENCHMARK(BM_Deskew)->Unit(benchmark::kMillisecond);

// Pages read per second by `threads` threads, each with its own reader.
void BM_ReadPage(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const TGreyImage page = DrawnPage();
    std::vector<std::unique_ptr<TTesseractReader>> readers;
    for (int i = 0; i < threads; ++i)
        readers.push_back(std::make_unique<TTesseractReader>(QStringLiteral("eng")));
    for (auto _ : state) {
        std::vector<std::thread> running;
        for (int i = 0; i < threads; ++i)
            running.emplace_back([&, i] { benchmark::DoNotOptimize(readers[size_t(i)]->ReadWords(page)); });
        for (std::thread& t : running)
            t.join();
    }
    state.SetItemsProcessed(state.iterations() * threads);
}
BENCHMARK(BM_ReadPage)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
