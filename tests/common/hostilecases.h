#pragma once
// The hostile statements that the workflow tests and the command line's
// tests both feed to the converter, with what each engine makes of them.
// Every one that cannot be read in full must end in a message naming the
// file, never in a crash, a hang or a silent success.

#include "common/hostilepdf.h"

#include <QFile>

#include <array>
#include <ostream>
#include <vector>

namespace HostilePdf {

// What reading the file comes to.
enum class TExpected {
    Loaded, // read as a statement: its rows are appended, nothing to report
    EngineError, // the engine refuses the file: nothing appended, nothing written
    Damaged, // read as far as possible: "the file is damaged (...)"
    NoTransactions, // read, but no text found: "I could not find any text data ..."
    NoTable, // read, text found, but no transaction table: "I found text in this file, but ..."
};

// The text of the message each outcome shows, besides the file's name.
inline const char* ExpectedMessage(TExpected e)
{
    switch (e) {
    case TExpected::Loaded:
        return "";
    case TExpected::EngineError:
        return "Cannot load PDF document";
    case TExpected::Damaged:
        return "the file is damaged";
    case TExpected::NoTransactions:
        return "I could not find any text data in this file.";
    case TExpected::NoTable:
        return "I found text in this file, but no transaction table";
    }
    return "";
}

struct THostileCase {
    const char* what;
    const char* fileName; // always ending in ".pdf"
    QByteArray (*make)();
    // Per engine: 0 MuPDF, 1 Poppler.
    std::array<TExpected, 2> expected;
};

inline void PrintTo(const THostileCase& c, std::ostream* os)
{
    *os << c.what;
}

// The made-up statement the damaged files are cut from: three pages of 40
// rows.
inline QByteArray GoodStatement()
{
    return Statement(3);
}

inline QByteArray ProtectedFixture()
{
    // Encrypted by tests/data/pdf/make_fixtures.py (RC4 needs a real PDF
    // writer); opened without its password here.
    QFile f(QStringLiteral(LEDGERLIFT_TEST_DATA "/pdf/protected.pdf"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The length of the text block a page may carry.
inline constexpr int kLongBlock = 100'000;

inline const std::vector<THostileCase>& HostileCases()
{
    using E = TExpected;
    static const std::vector<THostileCase> cases = {
        { "zero bytes", "zero bytes.pdf", [] { return QByteArray(); }, { E::EngineError, E::EngineError } },
        { "random bytes", "random.pdf", [] { return RandomBytes(4096, 15); },
            { E::EngineError, E::EngineError } },
        { "random bytes behind a PDF header", "random-header.pdf",
            [] { return QByteArray("%PDF-1.7\n") + RandomBytes(4096, 16); },
            { E::EngineError, E::EngineError } },
        // MuPDF repairs what is left and reads the first page and a half;
        // Poppler refuses the file.
        { "truncated statement", "truncated.pdf", [] { return Truncated(GoodStatement(), 0.5); },
            { E::Damaged, E::EngineError } },
        // Every page is there; Poppler finds no trailer and gives up.
        { "statement cut just before its index", "no-index.pdf",
            [] {
                const QByteArray good = GoodStatement();
                return good.left(good.lastIndexOf("\nxref\n"));
            },
            { E::Damaged, E::EngineError } },
        { "broken cross-reference table", "broken-xref.pdf",
            [] { return BrokenCrossReference(GoodStatement()); }, { E::Damaged, E::Damaged } },
        { "encrypted without the password", "encrypted.pdf", ProtectedFixture,
            { E::EngineError, E::EngineError } },
        { "one 100,000-character word", "long-word.pdf", [] { return LongTextBlock(kLongBlock, false); },
            { E::NoTransactions, E::NoTable } },
        { "one 100,000-character line of statement words", "long-line.pdf",
            [] { return LongTextBlock(kLongBlock, true); }, { E::NoTable, E::NoTable } },
        { "a page-filling 100,000-character block of one word", "full-page-word.pdf",
            [] { return LongTextBlock(kLongBlock, false, TBlockShape::FillsThePage); },
            { E::NoTable, E::NoTable } },
        // Dates and amounts in rows under column titles: read as the
        // statement it looks like.
        { "a page-filling 100,000-character block of statement words", "full-page-block.pdf",
            [] { return LongTextBlock(kLongBlock, true, TBlockShape::FillsThePage); },
            { E::Loaded, E::Loaded } },
        // Typing the growing cell after every piece took seconds per row.
        { "a description of 6,000 separate words", "many-pieces.pdf", [] { return ManyPiecesInOneCell(150); },
            { E::Loaded, E::Loaded } },
        // Page units of such text overflowed an int.
        { "text 10^10 points off the page", "far-away.pdf",
            [] {
                return BuildPdf(
                    { { { 72, 700, 10, "Date Description Amount", true }, { 72, 680, 10, "01/15/2024" },
                        { 1e10, 680, 10, "Far away" }, { 300, -1e10, 1e9, "12.34" } } });
            },
            { E::NoTable, E::NoTable } },
        // Page images read by the text recognition: a page of 200 × 200
        // inches would be 3.6 billion pixels at 300 dpi and is refused with
        // a message; a page of one pixel holds no word; 100,000 images of
        // specks are read as the page they make, without a word.
        { "an image page of 200 x 200 inches", "huge-scan.pdf", [] { return PageFilledWithImage(14400, 14400); },
            { E::EngineError, E::EngineError } },
        { "an image page of one pixel", "speck.pdf", [] { return PageFilledWithImage(0.24, 0.24); },
            { E::NoTransactions, E::NoTransactions } },
        { "a page of 100,000 tiny images", "tiny-images.pdf", [] { return ManyTinyImages(100'000); },
            { E::NoTransactions, E::NoTransactions } },
        { "HTML page named .pdf", "statement.html.pdf", HtmlPage, { E::EngineError, E::EngineError } },
        { "PNG image named .pdf", "scan.pdf", PngHeader, { E::EngineError, E::EngineError } },
        { "ZIP archive named .pdf", "archive.pdf", ZipArchive, { E::EngineError, E::EngineError } },
    };
    return cases;
}

// The engines, as the workflow and --engine number them.
inline constexpr int kEngines[] = { 0, 1 };

// The number of pages of the long statement the tests convert; a 10,000-page
// statement is measured by hand (docs/robustness.md): it takes minutes.
inline constexpr int kLongStatementPages = 50;

} // namespace HostilePdf
