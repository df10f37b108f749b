#include "pdfparser/extraction/pdfextractor.h"

#include "pdfparser/ocr/pagedecision.h"

#include "services/log/applog.h"

#include <algorithm>
#include <cstdlib>

void TPDFExtractor::Process(TRecognitionContext& ctx, const QString& fileName, TPageList& pages,
    const TPDFVisualParseCallback& visualparsecallback)
{
    LogText("parse");
    FOcrFindings = {};
    Parse(ctx, fileName, pages);
    LogText("post parse");
    PostParse(pages, visualparsecallback, FPageMerged);
}

void TPDFExtractor::Parse(TRecognitionContext&, const QString&, TPageList&)
{
    LogText("no PDFExtractor descendent defined");
}

int TPDFExtractor::PageThreadsFor(const std::function<TPageInk()>& firstPageInk) const
{
    if (FPageThreads != kPageThreadsForScans)
        return FPageThreads;
    switch (FOcr.Mode) {
    case TOcrMode::Never:
        return 1;
    case TOcrMode::Always:
        return 0;
    case TOcrMode::Auto:
        break;
    }
    return DecidePage(firstPageInk(), FOcr).Recognise ? 0 : 1;
}

std::optional<QString> TPDFExtractor::AskPassword(const QString& fileName) const
{
    if (!FPasswordCallback)
        return std::nullopt;
    return FPasswordCallback(fileName);
}

QString NormalizeSpaces(const QString& s)
{
    QString out = s;
    out.replace(QChar(0x00A0), u' ');
    out.replace(QChar(0xC2A0), u' ');
    return out;
}

namespace {

// Bidirectional marks, embeddings, overrides and isolates, and the byte
// order mark used as a zero-width no-break space: invisible, and some
// producers wrap every text run in them, which would hide every date and
// amount from the recognisers.
bool IsDirectionOrFormatMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069)
        || u == 0xFEFF;
}

// Whether NormalizeDashesAndSpaces would change a character of `s`.
bool NeedsNormalizing(const QString& s)
{
    return std::any_of(s.cbegin(), s.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x00A0 || u == 0xC2A0 || u == 0x2013 || u == 0x2014 || IsDirectionOrFormatMark(c);
    });
}

} // namespace

// Most texts hold none of these characters: they are taken as they are,
// without the five passes and the copy (a null text still goes the long way,
// which may leave it empty rather than null).
QString NormalizeDashesAndSpaces(const QString& s)
{
    if (!s.isNull() && !NeedsNormalizing(s))
        return s;
    QString out = NormalizeSpaces(s);
    out.replace(QChar(0x2013), u'-');
    out.replace(QChar(0x2014), u'-');
    out.removeIf(IsDirectionOrFormatMark);
    return out;
}

int TextElementCharComparer(const TTextElement* a, const TTextElement* b)
{
    if (a == nullptr || b == nullptr || a == b)
        return 0;
    if (a->Top != b->Top)
        return a->Top - b->Top;
    return a->Left - b->Left;
}

int TextElementStrictLeftComparer(const TTextElement* a, const TTextElement* b)
{
    if (a == nullptr || b == nullptr || a == b)
        return 0;
    return a->Left - b->Left;
}

namespace {

// Elements assigned to one column title: by line, where two elements that
// overlap vertically count as one line, then left to right.
int SameColumnOrder(const TTextElement* a, const TTextElement* b)
{
    int d = a->Top - b->Top;
    if (d != 0 && b->Top < a->Bottom() && a->Top < b->Bottom())
        d = 0;
    return d != 0 ? d : a->Left - b->Left;
}

// Other elements: by left edge, where two elements that overlap horizontally
// and stand clearly on different lines count as one column, then by line.
int ColumnOrder(const TTextElement* a, const TTextElement* b)
{
    int d = a->Left - b->Left;
    const int rise = std::abs(a->Top - b->Top);
    if (d != 0 && b->Left < a->Right() && a->Left < b->Right() && rise > a->Height / 2)
        d = 0;
    if (d != 0)
        return d;
    return rise > 1 ? a->Top - b->Top : 0;
}

} // namespace

int TextElementColumnComparer(const TTextElement* a, const TTextElement* b)
{
    if (a == nullptr || b == nullptr || a == b)
        return 0;
    if (a->Value() == b->Value() && a->Top == b->Top && a->Left == b->Left)
        return 0;
    if (a->HeaderElement != nullptr && a->HeaderElement == b->HeaderElement)
        return SameColumnOrder(a, b);
    return ColumnOrder(a, b);
}

// std::stable_sort only ever moves elements within the range, whatever the
// comparer answers; std::sort may run past the range's end when the
// comparer is not a strict weak ordering, as the column comparer is not.
void SortTextElements(std::vector<TTextElement*>& list, TTextElementComparer comparer)
{
    std::stable_sort(list.begin(), list.end(),
        [comparer](const TTextElement* a, const TTextElement* b) { return comparer(a, b) < 0; });
}

void SortTextElements(TTextElementList& list, TTextElementComparer comparer)
{
    std::stable_sort(list.begin(), list.end(),
        [comparer](const std::unique_ptr<TTextElement>& a, const std::unique_ptr<TTextElement>& b) {
            return comparer(a.get(), b.get()) < 0;
        });
}
