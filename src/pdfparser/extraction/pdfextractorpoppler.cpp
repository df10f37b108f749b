#include "pdfparser/extraction/pdfextractorpoppler.h"

#include "pdfparser/engines/poppler/popplerengine.h"
#include "pdfparser/extraction/pageprefetch.h"
#include "pdfparser/ocr/pagerecognition.h"
#include "services/log/applog.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// The first character of a piece is looked up this far (points) inside the
// piece's lower-left corner, with no tolerance.
constexpr double kProbeInset = 1.0;

int RoundEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

int Truncated(double v)
{
    return static_cast<int>(v);
}

void LogPiece(int pageNumber, const TTextElement& e)
{
    if (!LogEnabled())
        return;
    LogText("character: p. ", pageNumber, ":", e.Value(), ";(t:", e.Top, ";b:", e.Bottom(), ";l:", e.Left,
        ";r:", e.Right(), ";h:", e.Height, ";t:", e.ElementTypeAsString(), ")");
}

std::unique_ptr<TPopplerDocument> OpenDocument(
    const QString& fileName, const std::function<std::optional<QString>()>& askPassword)
{
    try {
        return std::make_unique<TPopplerDocument>(fileName, std::nullopt);
    } catch (const EPdfError&) {
        const std::optional<QString> password = askPassword();
        if (!password || password->isEmpty())
            throw;
        return std::make_unique<TPopplerDocument>(fileName, password);
    }
}

// A word cut from a run: its text, dashes cleaned, and its edges.
struct TCutWord {
    QString Text;
    double Left = 0;
    double Right = 0;
};

// One run of a page, read for the piece the parsing thread makes of it: the
// text inside its rectangle, dashes cleaned (no piece when empty), and where
// that text holds a blank and the run's first character is found, the words
// the piece is cut into should its typed value keep a blank (the value is a
// part of this text, so it holds a blank only where the text does).
struct TRunText {
    TEngineRect Box;
    QString Text;
    std::optional<std::vector<TCutWord>> Words;
};

// What the engine gives for one page, read on any thread.
struct TPopplerPageText {
    double width = 0;
    double height = 0;
    std::vector<TRunText> runs;
    // What the page's text is made of, when the recognition decides by it.
    std::optional<TPageInk> ink;
    // The page read from its image on a worker, when it needs that.
    std::optional<TPageReading> reading;
};

std::vector<TRunText> ReadRuns(const TCharacterPage& chars);

// With `wantInk`, the page's ink too, surveyed while the page was read.
TPopplerPageText ReadPageText(TPopplerDocument& doc, int number, bool wantInk)
{
    doc.SetPage(number, wantInk ? TInkSurvey::ForDecision : TInkSurvey::None);
    TPopplerPageText text { doc.PageWidth(), doc.PageHeight(), {}, std::nullopt, std::nullopt };
    if (wantInk)
        text.ink = doc.SurveyInk();
    text.runs = ReadRuns(doc.Page());
    return text;
}

// A worker's own copy of the document, opened without a password: a
// protected one stays with the caller.
// On a worker also the page's image is read, where the recognition wants it
// (`ocr`: the options without the caller's progress report).
TPagePrefetch<TPopplerPageText>::TReader OpenForWorker(const QString& fileName, bool wantInk, const TOcrOptions& ocr)
{
    auto doc = std::make_shared<TPopplerDocument>(fileName, std::nullopt);
    return [doc, wantInk, ocr, fileName](int number) {
        TPopplerPageText text = ReadPageText(*doc, number, wantInk);
        text.reading = ReadPageAhead(ocr, text.ink.value_or(TPageInk {}), RoundEven(text.width * kPixelsPerPoint),
            RoundEven(text.height * kPixelsPerPoint), number, fileName,
            [&doc](double dpi) { return doc->RenderGrey(dpi); });
        return text;
    };
}

std::unique_ptr<TPage> NewPage(
    TRecognitionContext& ctx, int number, const TPopplerPageText& text, const QString& fileName)
{
    auto page = std::make_unique<TPage>(ctx);
    page->Number = number;
    page->Height = RoundEven(text.height * kPixelsPerPoint);
    page->Width = RoundEven(text.width * kPixelsPerPoint);
    if (number == 1)
        page->Filename = fileName;
    return page;
}

int PieceHeight(const TEngineRect& r)
{
    return std::max(Truncated((r.Top - r.Bottom) * kPixelsPerPoint) + 1, 1);
}

TPDFRect PieceRect(const TEngineRect& r)
{
    return TPDFRect { r.Top, r.Left, r.Bottom, r.Right };
}

// One piece per run with a text, in the engine's order; `made` tells each
// piece's run.
void MakePieces(const std::vector<TRunText>& runs, TPage& page,
    std::unordered_map<const TTextElement*, const TRunText*>& made)
{
    for (const TRunText& run : runs) {
        if (run.Text.isEmpty())
            continue;
        const TEngineRect& r = run.Box;
        auto e = std::make_unique<TTextElement>(page.Context(), run.Text,
            page.Height - Truncated(r.Top * kPixelsPerPoint), Truncated(r.Left * kPixelsPerPoint), PieceHeight(r),
            std::max(Truncated((r.Right - r.Left) * kPixelsPerPoint) + 1, 1));
        LogPiece(page.Number, *e);
        made.emplace(e.get(), &run);
        page.Chars.push_back(std::move(e));
    }
}

bool HasBlank(const QString& s)
{
    return s.contains(u' ') || s.contains(u'\r') || s.contains(u'\n');
}

// A word being gathered: its first character, how many, and its box.
struct TWord {
    int First = 0;
    int Characters = 0;
    TEngineRect Box;

    void Start(int i, const TEngineRect& box)
    {
        First = i;
        Characters = 1;
        Box = box;
    }
};

std::unique_ptr<TTextElement> WordElement(const TCutWord& word, const TTextElement& piece)
{
    auto e = std::make_unique<TTextElement>(piece.Context(), word.Text, piece.Top,
        Truncated(word.Left * kPixelsPerPoint), piece.Height,
        std::max(Truncated((word.Right - word.Left) * kPixelsPerPoint) + 1, 1));
    return e;
}

// The walk ends at the first character beyond the piece's right edge, at the
// first one that does not overlap the piece at all (a run the engine reads
// later but that stands to the left), and at the first whose middle lies
// above or below the piece: lines set closer than their font's height have
// overlapping boxes, and the next line's characters would otherwise join
// this line's words. The walk covers the characters of this one run only,
// the ones its text was read from.
bool EndsWalk(const TEngineRect& c, const TPDFRect& piece)
{
    const double middle = (c.Top + c.Bottom) / 2;
    return c.Left > piece.Right || c.Right < piece.Left || middle > piece.Top || middle < piece.Bottom;
}

TCutWord CutWord(QStringView text, const TWord& word)
{
    return { NormalizeDashesAndSpaces(text.toString()), word.Box.Left, word.Box.Right };
}

// The words of the run whose piece has rectangle `piece` and height `height`
// (page units), from character `first` on.
std::vector<TCutWord> CutIntoWords(const TCharacterPage& chars, int first, const TPDFRect& piece, int height)
{
    std::vector<TCutWord> words;
    TWord word;
    // A word's characters follow one another on the page, so its text is
    // one stretch of the page's text.
    const auto textOf = [&chars](const TWord& w) { return chars.TextOfCharacters(w.First, w.First + w.Characters); };
    for (int i = first; i < chars.CharacterCount(); ++i) {
        const TEngineRect box = chars.GetCharacterRectangle(i);
        if (EndsWalk(box, piece))
            break;
        if (word.Characters == 0) {
            word.Start(i, box);
            continue;
        }
        const int gap = Truncated((box.Left - word.Box.Right) * kPixelsPerPoint);
        if (word.Characters >= 2 && gap > height) {
            const QStringView text = textOf(word).trimmed();
            if (!text.isEmpty())
                words.push_back(CutWord(text, word));
            word.Start(i, box);
        } else {
            ++word.Characters;
            word.Box.Right = box.Right;
        }
    }
    if (word.Characters > 0)
        words.push_back(CutWord(textOf(word), word));
    return words;
}

// The words of a piece with a blank; none when its first character, looked
// up just inside the piece's lower-left corner, is not found.
std::optional<std::vector<TCutWord>> CutPiece(const TCharacterPage& chars, const TPDFRect& piece, int height)
{
    const int first = chars.CharacterIndexAtPos(piece.Left + kProbeInset, piece.Bottom + kProbeInset, 0, 0);
    if (first < 0)
        return std::nullopt;
    return CutIntoWords(chars, first, piece, height);
}

std::vector<TRunText> ReadRuns(const TCharacterPage& chars)
{
    std::vector<TRunText> runs;
    runs.reserve(size_t(chars.RectangleCount()));
    for (int i = 0; i < chars.RectangleCount(); ++i) {
        const TEngineRect r = chars.GetRectangle(i);
        // Dashes are cleaned before the piece is typed, as in the block path.
        TRunText run { r, NormalizeDashesAndSpaces(chars.TextInRectangle(r.Left, r.Top, r.Right, r.Bottom)), {} };
        if (HasBlank(run.Text))
            run.Words = CutPiece(chars, PieceRect(r), PieceHeight(r));
        runs.push_back(std::move(run));
    }
    return runs;
}

// Every piece whose value holds a blank becomes the words its run was cut
// into, in its place; the pieces are rebuilt in one pass rather than each
// erased from and inserted into the page's list.
void CutPieces(TPage& page, const std::unordered_map<const TTextElement*, const TRunText*>& made)
{
    TTextElementList pieces;
    pieces.reserve(page.Chars.size());
    for (std::unique_ptr<TTextElement>& piece : page.Chars) {
        const auto run = made.find(piece.get());
        if (run == made.end() || !run->second->Words || !HasBlank(piece->Value())) {
            pieces.push_back(std::move(piece));
            continue;
        }
        for (const TCutWord& word : *run->second->Words)
            pieces.push_back(WordElement(word, *piece));
    }
    page.Chars = std::move(pieces);
}

// Page `number` for the recognition: its ink as read with its text, and
// its image drawn by the caller's document, which first goes to that page
// when workers read it (`elsewhere`).
TOcrPageSource PageSource(TPopplerDocument& doc, int number, const TPopplerPageText& text, bool elsewhere)
{
    const auto ink = [&text] { return text.ink.value_or(TPageInk {}); };
    const auto render = [&doc, number, elsewhere](double dpi) {
        if (elsewhere)
            doc.SetPage(number, TInkSurvey::None);
        return doc.RenderGrey(dpi);
    };
    return { ink, render, doc.FileName(), [&text] { return text.reading; } };
}

} // namespace

void SplitPiecesAtGaps(const TCharacterPage& chars, TPage& page, const std::vector<TPDFRect>& rects)
{
    TTextElementList pieces;
    pieces.reserve(page.Chars.size());
    for (std::size_t i = 0; i < page.Chars.size(); ++i) {
        std::unique_ptr<TTextElement>& piece = page.Chars[i];
        const std::optional<std::vector<TCutWord>> words = HasBlank(piece->Value()) && i < rects.size()
            ? CutPiece(chars, rects[i], piece->Height)
            : std::nullopt;
        if (!words) {
            pieces.push_back(std::move(piece));
            continue;
        }
        for (const TCutWord& word : *words)
            pieces.push_back(WordElement(word, *piece));
    }
    page.Chars = std::move(pieces);
}

void TPDFExtractorPoppler::Parse(TRecognitionContext& ctx, const QString& fileName, TPageList& pages)
{
    if (!QFileInfo(fileName).isFile())
        return;
    std::unique_ptr<TPopplerDocument> doc = OpenDocument(fileName, [&] { return AskPassword(fileName); });
    const int count = doc->PageCount();
    const bool wantInk = OcrOptions().Mode == TOcrMode::Auto && count > 0;
    // The first page, when it was read to choose the threads: read once.
    std::optional<TPopplerPageText> first;
    const int threads = PageThreadsFor([&] {
        if (count < 1)
            return TPageInk {};
        try {
            first = ReadPageText(*doc, 1, wantInk);
        } catch (const EPdfError&) {
            // Reported when the page is read in turn.
            return TPageInk {};
        }
        return first->ink.value_or(TPageInk {});
    });
    const std::unique_ptr<TPagePrefetch<TPopplerPageText>> ahead = StartPagePrefetch<TPopplerPageText>(count, threads,
        [fileName, wantInk, ocr = WorkerOcrOptions()] { return OpenForWorker(fileName, wantInk, ocr); },
        [&doc, wantInk](int number) { return ReadPageText(*doc, number, wantInk); });
    const auto take = [&](int number) {
        if (ahead)
            return ahead->Take(number);
        if (number == 1 && first)
            return std::move(*first);
        return ReadPageText(*doc, number, wantInk);
    };
    for (int number = 1; number <= count; ++number) {
        PageStarts(number, count);
        const TPopplerPageText text = take(number);
        pages.push_back(NewPage(ctx, number, text, fileName));
        TPage& page = *pages.back();
        std::unordered_map<const TTextElement*, const TRunText*> made;
        MakePieces(text.runs, page, made);
        SortTextElements(page.Chars, TextElementCharComparer);
        CutPieces(page, made);
        RecognisePageIfNeeded(OcrOptions(), PageSource(*doc, number, text, ahead != nullptr), page, Findings());
    }
}
