#include "pdfparser/ocr/markbeforeamount.h"

#include "pdfparser/ocr/amountreread.h"

namespace {

bool IsMinusLookAlike(QChar c)
{
    static const QString marks = QStringLiteral("\"'`~=\u00B4\u2018\u2019\u201A\u201B\u201C\u201D\u201E\u201F");
    return marks.contains(c);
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
    return changed;
}
