#include "pdfparser/extraction/pdfextractorpoppler.h"

#include "pdfparser/engines/poppler/popplerengine.h"
#include "pdfparser/extraction/pageprefetch.h"
#include "pdfparser/ocr/inksurvey.h"
#include "pdfparser/ocr/pagerecognition.h"
#include "services/log/applog.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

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

// `opened`: the password that opened the file, for the page survey.
std::unique_ptr<TPopplerDocument> OpenDocument(const QString& fileName,
    const std::function<std::optional<QString>()>& askPassword, std::optional<QString>& opened)
{
    try {
        return std::make_unique<TPopplerDocument>(fileName, std::nullopt);
    } catch (const EPdfError&) {
        const std::optional<QString> password = askPassword();
        if (!password || password->isEmpty())
            throw;
        auto doc = std::make_unique<TPopplerDocument>(fileName, password);
        opened = password;
        return doc;
    }
}

// What the engine gives for one page, read on any thread.
struct TPopplerPageText {
    double width = 0;
    double height = 0;
    TCharacterPage chars;
    // What the page's text is made of, when the recognition decides by it.
    std::optional<TPageInk> ink;
};

// With `wantInk`, the page's ink too: from MuPDF where `survey` can open the
// file (Poppler cannot tell invisible text from printed text), else from
// Poppler's word list, read before the page is handed over.
TPopplerPageText ReadPageText(TPopplerDocument& doc, int number, TMuPDFInkSurvey* survey, bool wantInk)
{
    doc.SetPage(number);
    TPopplerPageText text { doc.PageWidth(), doc.PageHeight(), {}, std::nullopt };
    if (wantInk) {
        const std::optional<TPageInk> found = survey != nullptr ? survey->Survey(number) : std::nullopt;
        text.ink = found ? *found : doc.SurveyInk();
    }
    text.chars = doc.TakePage();
    return text;
}

// A worker's own copy of the document (and of MuPDF's beside it for the
// ink), opened without a password: a protected one stays with the caller.
TPagePrefetch<TPopplerPageText>::TReader OpenForWorker(const QString& fileName, bool wantInk)
{
    auto doc = std::make_shared<TPopplerDocument>(fileName, std::nullopt);
    std::shared_ptr<TMuPDFInkSurvey> survey;
    if (wantInk)
        survey = std::make_shared<TMuPDFInkSurvey>(fileName, std::nullopt);
    return [doc, survey, wantInk](int number) { return ReadPageText(*doc, number, survey.get(), wantInk); };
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

void ReadRectangles(const TCharacterPage& chars, TPage& page)
{
    for (int i = 0; i < chars.RectangleCount(); ++i) {
        const TEngineRect r = chars.GetRectangle(i);
        // Dashes are cleaned before the piece is typed, as in the block path.
        const QString text
            = NormalizeDashesAndSpaces(chars.TextInRectangle(r.Left, r.Top, r.Right, r.Bottom));
        if (text.isEmpty())
            continue;
        auto e = std::make_unique<TTextElement>(page.Context(), text, page.Height - Truncated(r.Top * kPixelsPerPoint),
            Truncated(r.Left * kPixelsPerPoint),
            std::max(Truncated((r.Top - r.Bottom) * kPixelsPerPoint) + 1, 1),
            std::max(Truncated((r.Right - r.Left) * kPixelsPerPoint) + 1, 1));
        e->OriginalRect = TPDFRect { r.Top, r.Left, r.Bottom, r.Right };
        LogPiece(page.Number, *e);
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

std::unique_ptr<TTextElement> WordElement(const QString& text, const TWord& word, const TTextElement& piece)
{
    auto e = std::make_unique<TTextElement>(piece.Context(), NormalizeDashesAndSpaces(text), piece.Top,
        Truncated(word.Box.Left * kPixelsPerPoint), piece.Height,
        std::max(Truncated((word.Box.Right - word.Box.Left) * kPixelsPerPoint) + 1, 1));
    e->OriginalRect
        = TPDFRect { piece.OriginalRect.Top, word.Box.Left, piece.OriginalRect.Bottom, word.Box.Right };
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

std::vector<std::unique_ptr<TTextElement>> CutIntoWords(
    const TCharacterPage& chars, int first, const TTextElement& piece)
{
    std::vector<std::unique_ptr<TTextElement>> words;
    TWord word;
    // A word's characters follow one another on the page, so its text is
    // one stretch of the page's text.
    const auto textOf = [&chars](const TWord& w) { return chars.TextOfCharacters(w.First, w.First + w.Characters); };
    for (int i = first; i < chars.CharacterCount(); ++i) {
        const TEngineRect box = chars.GetCharacterRectangle(i);
        if (EndsWalk(box, piece.OriginalRect))
            break;
        if (word.Characters == 0) {
            word.Start(i, box);
            continue;
        }
        const int gap = Truncated((box.Left - word.Box.Right) * kPixelsPerPoint);
        if (word.Characters >= 2 && gap > piece.Height) {
            const QString text = textOf(word).trimmed().toString();
            if (!text.isEmpty())
                words.push_back(WordElement(text, word, piece));
            word.Start(i, box);
        } else {
            ++word.Characters;
            word.Box.Right = box.Right;
        }
    }
    if (word.Characters > 0)
        words.push_back(WordElement(textOf(word).toString(), word, piece));
    return words;
}

// Page `number` for the recognition: its ink as read with its text, and
// its image drawn by the caller's document, which first goes to that page
// when workers read it (`elsewhere`).
TOcrPageSource PageSource(TPopplerDocument& doc, int number, const TPopplerPageText& text, bool elsewhere)
{
    const auto ink = [&text] { return text.ink.value_or(TPageInk {}); };
    const auto render = [&doc, number, elsewhere](double dpi) {
        if (elsewhere)
            doc.SetPage(number);
        return doc.RenderGrey(dpi);
    };
    return { ink, render, doc.FileName() };
}

} // namespace

// Every piece is replaced where it stands, so the pieces are rebuilt in one
// pass rather than each erased from and inserted into the page's list.
void SplitPiecesAtGaps(const TCharacterPage& chars, TPage& page)
{
    TTextElementList pieces;
    pieces.reserve(page.Chars.size());
    for (std::unique_ptr<TTextElement>& piece : page.Chars) {
        const int first = HasBlank(piece->Value())
            ? chars.CharacterIndexAtPos(
                  piece->OriginalRect.Left + kProbeInset, piece->OriginalRect.Bottom + kProbeInset, 0, 0)
            : -1;
        if (first < 0) {
            pieces.push_back(std::move(piece));
            continue;
        }
        std::vector<std::unique_ptr<TTextElement>> words = CutIntoWords(chars, first, *piece);
        for (std::unique_ptr<TTextElement>& word : words)
            pieces.push_back(std::move(word));
    }
    page.Chars = std::move(pieces);
}

void TPDFExtractorPoppler::Parse(TRecognitionContext& ctx, const QString& fileName, TPageList& pages)
{
    if (!QFileInfo(fileName).isFile())
        return;
    std::optional<QString> password;
    std::unique_ptr<TPopplerDocument> doc
        = OpenDocument(fileName, [&] { return AskPassword(fileName); }, password);
    const int count = doc->PageCount();
    const bool wantInk = OcrOptions().Mode == TOcrMode::Auto && count > 0;
    std::unique_ptr<TMuPDFInkSurvey> survey;
    if (wantInk)
        survey = std::make_unique<TMuPDFInkSurvey>(fileName, password);
    password.reset();
    const std::unique_ptr<TPagePrefetch<TPopplerPageText>> ahead = StartPagePrefetch<TPopplerPageText>(count, PageThreads(),
        [fileName, wantInk] { return OpenForWorker(fileName, wantInk); },
        [&doc, &survey, wantInk](int number) { return ReadPageText(*doc, number, survey.get(), wantInk); });
    for (int number = 1; number <= count; ++number) {
        PageStarts(number, count);
        const TPopplerPageText text = ahead ? ahead->Take(number) : ReadPageText(*doc, number, survey.get(), wantInk);
        pages.push_back(NewPage(ctx, number, text, fileName));
        TPage& page = *pages.back();
        ReadRectangles(text.chars, page);
        SortTextElements(page.Chars, TextElementCharComparer);
        SplitPiecesAtGaps(text.chars, page);
        RecognisePageIfNeeded(OcrOptions(), PageSource(*doc, number, text, ahead != nullptr), page, Findings());
    }
}
