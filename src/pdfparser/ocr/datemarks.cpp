#include "pdfparser/ocr/datemarks.h"

#include <QRegularExpression>

int DropMarksAfterDates(std::vector<TOcrWord>& words)
{
    // Day and month (and a year), one separator throughout, then one mark.
    static const QRegularExpression marked(
        QStringLiteral(R"(^(\d{1,2}([/-])\d{1,2}(\2\d{2}|\2\d{4})?)[.,:;]$)"));
    int mended = 0;
    for (TOcrWord& w : words) {
        const QRegularExpressionMatch m = marked.match(w.Text);
        if (!m.hasMatch())
            continue;
        w.Text = m.captured(1);
        ++mended;
    }
    return mended;
}
