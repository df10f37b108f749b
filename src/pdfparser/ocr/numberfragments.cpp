/*
 * Puts back together numbers whose parts were recognised on different lines. For each word,
 * Continuation finds the nearest word to its right on the same printed line; when texts and gap
 * fit a number, Join merges that word into the left one and the list shrinks by one. The limits
 * scale with the font size of the pair itself, not of the page.
 */
#include "pdfparser/ocr/numberfragments.h"

#include "pdfparser/ocr/ocrpieces.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

bool InkOverlaps(const TOcrWord& a, const TOcrWord& b)
{
    // Negative when the boxes do not meet in height. Half of the lower box is enough: a mark 10
    // pixels high needs 5 rows in common with a digit of 30.
    const int overlap = std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top);
    const int lower = std::min(a.Bottom - a.Top, b.Bottom - b.Top);
    return overlap * 2 >= lower;
}

bool OnOnePrintedLine(const TOcrWord& a, const TOcrWord& b, double size)
{
    return InkOverlaps(a, b) && std::abs(a.Baseline - b.Baseline) <= kSameBaselinePerSize * size;
}

// Two digits after a number that ends in its decimal mark ("80." "32"),
// within kCentsGapPerSize.
bool CentsAfterMark(const QString& before, const QString& after, int gap, double size)
{
    // At a size of 40 pixels a gap of 15 is too wide for JoinsWithoutBlank (limit 12) but within
    // the 20 allowed here.
    static const QRegularExpression wholePart(QStringLiteral(R"(\d[.,]$)"));
    static const QRegularExpression cents(QStringLiteral(R"(^\d\d$)"));
    return gap <= kCentsGapPerSize * size && wholePart.match(before).hasMatch() && cents.match(after).hasMatch();
}

double PairSize(const TOcrWord& a, const TOcrWord& b, double dpi)
{
    return LineFontPixels({ &a, &b }, dpi);
}

// The word of another line that follows `words[i]` most closely on its
// printed line, if it continues its number.
std::optional<size_t> Continuation(const std::vector<TOcrWord>& words, size_t i, double dpi)
{
    const TOcrWord& a = words[i];
    std::optional<size_t> best;
    int bestGap = 0;
    for (size_t j = 0; j < words.size(); ++j) {
        const TOcrWord& b = words[j];
        if (j == i || b.Left < a.Right || !InkOverlaps(a, b) || (best && b.Left - a.Right >= bestGap))
            continue;
        const double size = PairSize(a, b, dpi);
        if (!OnOnePrintedLine(a, b, size))
            continue;
        const int gap = b.Left - a.Right;
        if (!best || gap < bestGap) {
            best = j;
            bestGap = gap;
        }
    }
    // The nearest word is chosen first and its line checked after, so a close neighbour on the
    // word's own line blocks a join across it.
    if (!best || words[*best].Line == a.Line)
        return std::nullopt;
    const double size = PairSize(a, words[*best], dpi);
    if (!JoinsWithoutBlank(a.Text, words[*best].Text, bestGap, size) && !CentsAfterMark(a.Text, words[*best].Text, bestGap, size))
        return std::nullopt;
    return best;
}

void Join(TOcrWord& a, const TOcrWord& b)
{
    // Left stays as it is, since Continuation only offers words that begin at or beyond a.Right.
    a.Text += b.Text;
    a.Top = std::min(a.Top, b.Top);
    a.Bottom = std::max(a.Bottom, b.Bottom);
    a.Right = std::max(a.Right, b.Right);
    a.Confidence = std::min(a.Confidence, b.Confidence);
    a.DigitConfidence = std::min(a.DigitConfidence, b.DigitConfidence);
}

} // namespace

int JoinNumberFragments(std::vector<TOcrWord>& words, double dpi)
{
    if (dpi <= 0)
        return 0;
    int joins = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        // A number cut twice ("1" "768." "00") is joined one fragment at a time.
        while (const std::optional<size_t> next = Continuation(words, i, dpi)) {
            Join(words[i], words[*next]);
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(*next));
            // Erasing an earlier element moved the grown word down one place; i follows it, so the
            // loop goes on with the same word.
            if (*next < i)
                --i;
            ++joins;
        }
    }
    return joins;
}
