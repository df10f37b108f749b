#pragma once
// The entry points the fuzz targets drive, shared by the libFuzzer programs
// and by the regression replay that the ordinary test run executes. Each
// entry takes raw bytes and must return normally whatever they are; a crash,
// a hang or a sanitizer report is the fault being hunted.

#include <cstddef>
#include <cstdint>

using TFuzzEntryProc = int (*)(const std::uint8_t* data, std::size_t size);

struct TFuzzEntry {
    const char* name;
    TFuzzEntryProc proc;
};

// Process-wide state the entries rely on (regional settings, clock, log):
// called once before the first input.
void FuzzInitialize();

// Text recognisers (fuzzentries_text.cpp).
int FuzzAmount(const std::uint8_t* data, std::size_t size);
int FuzzDate(const std::uint8_t* data, std::size_t size);
int FuzzDateSearch(const std::uint8_t* data, std::size_t size);
int FuzzMatch(const std::uint8_t* data, std::size_t size);
int FuzzPayee(const std::uint8_t* data, std::size_t size);

// File readers (fuzzentries_files.cpp).
int FuzzLanguageFile(const std::uint8_t* data, std::size_t size);
int FuzzSettingsFile(const std::uint8_t* data, std::size_t size);
int FuzzVersionFile(const std::uint8_t* data, std::size_t size);

// The whole PDF path through one engine (fuzzentries_pdf.cpp).
int FuzzPdfMuPdf(const std::uint8_t* data, std::size_t size);
int FuzzPdfPoppler(const std::uint8_t* data, std::size_t size);
// The check of a file's cross-reference index alone, without an engine.
int FuzzPdfIndex(const std::uint8_t* data, std::size_t size);

// Every entry by its target name ("amount", "pdf_mupdf", ...); null when
// the name is unknown.
const TFuzzEntry* FindFuzzEntry(const char* name);
