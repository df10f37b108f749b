#include "pdfparser/ocr/markbeforeamount.h"

#include "pdfparser/ocr/amountreread.h"

#include <algorithm>

namespace {

bool IsMinusLookAlike(QChar c)
{
    static const QString marks = QStringLiteral("\"'`~=\u00B4\u2018\u2019\u201A\u201B\u201C\u201D\u201E\u201F");
    return marks.contains(c);
}

bool OnlyMarks(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), IsMinusLookAlike);
}

// Whether `mark` stands just before an amount of `words` on its line: within
// one digit height of the amount's left edge, overlapping its rows.
bool StandsBeforeAmount(const TOcrWord& mark, const std::vector<TOcrWord>& words)
{
    return std::any_of(words.begin(), words.end(), [&mark](const TOcrWord& w) {
        const int height = w.Bottom - w.Top;
        return &w != &mark && w.Line == mark.Line && LooksLikeAmount(w.Text) && w.Left >= mark.Right
            && w.Left - mark.Right <= height && mark.Top < w.Bottom && mark.Bottom > w.Top;
    });
}

} // namespace

QString WithoutMarkBeforeAmount(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && IsMinusLookAlike(text[n]))
        ++n;
    if (n == 0)
        return text;
    const QString rest = text.mid(n);
    return LooksLikeAmount(rest) ? rest : text;
}

int StripMarksBeforeAmounts(std::vector<TOcrWord>& words)
{
    int changed = 0;
    for (TOcrWord& w : words) {
        QString stripped = WithoutMarkBeforeAmount(w.Text);
        if (stripped == w.Text)
            continue;
        w.Text = std::move(stripped);
        ++changed;
    }
    // A mark read as a word of its own just before an amount goes too, so
    // that no word covers the stroke the minus repair looks at.
    std::vector<bool> drop(words.size(), false);
    for (size_t i = 0; i < words.size(); ++i)
        drop[i] = OnlyMarks(words[i].Text) && StandsBeforeAmount(words[i], words);
    const size_t before = words.size();
    size_t i = 0;
    std::erase_if(words, [&drop, &i](const TOcrWord&) { return drop[i++]; });
    return changed + static_cast<int>(before - words.size());
}
