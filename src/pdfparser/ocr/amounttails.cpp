/*
 * Gives words such as "ad.99" a second, amount-only reading from the page image. The pattern picks
 * the candidates, and the reader's answer replaces a word's text and confidence in place only when
 * it is an amount.
 */
#include "pdfparser/ocr/amounttails.h"

#include "services/log/applog.h"

#include <QRegularExpression>

#include <algorithm>

bool LooksLikeAmountTail(const QString& text)
{
    // At most four characters before the mark, one of them a letter.
    static const QRegularExpression tail(QStringLiteral(R"(^(?=[^.,]*\p{L})[^\s.,]{1,4}[.,]\d\d$)"));
    return tail.match(text).hasMatch();
}

int RereadAmountTails(TTesseractReader& reader, const TGreyImage& image, std::vector<TOcrWord>& words, int page,
    std::vector<TDoubtfulAmount>& doubtful)
{
    int replaced = 0;
    for (TOcrWord& w : words) {
        if (w.Confidence >= kRereadConfidence || !LooksLikeAmountTail(w.Text))
            continue;
        double confidence = 0;
        // Spaces are dropped so that "11 .99" can still pass as "11.99".
        const QString again = reader.ReadAmount(CutOut(image, w), &confidence).remove(u' ');
        LogText("page ", page, ": amount tail ", w.Text, " (", w.Confidence, ") read again as ", again, " (",
            confidence, ")");
        if (!LooksLikeAmount(again))
            continue;
        // Copied before the overwrite, because the doubt check and the digit confidence below need
        // the first reading.
        const TOcrWord first = w;
        w.Text = again;
        w.Confidence = confidence;
        ++replaced;
        if (StaysDoubtful(first, again, confidence))
            doubtful.push_back({ page, w.Text, std::min(confidence, first.DigitConfidence) });
    }
    return replaced;
}
