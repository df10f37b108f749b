#include "pdfparser/ocr/amountreread.h"

#include "pdfparser/ocr/rereadsign.h"
#include "services/log/applog.h"

#include <QRegularExpression>

#include <algorithm>

bool LooksLikeAmount(const QString& text)
{
    static const QRegularExpression amount(QStringLiteral(
        "^[-+(]?[$€£¥]?[-+]?\\d{1,3}([.,' ]?\\d{3})*[.,]\\d{2}\\)?(-|\\+|CR|DR|Cr|Dr)?$"));
    return amount.match(text.trimmed()).hasMatch();
}

TGreyImage CutOut(const TGreyImage& image, const TOcrWord& word)
{
    TGreyImage cut;
    const int margin = std::max((word.Bottom - word.Top) / 2, 2);
    const int left = std::clamp(word.Left - margin, 0, image.Width);
    const int right = std::clamp(word.Right + margin, 0, image.Width);
    const int top = std::clamp(word.Top - margin, 0, image.Height);
    const int bottom = std::clamp(word.Bottom + margin, 0, image.Height);
    if (right <= left || bottom <= top || image.Pixels.empty())
        return cut;
    cut.Width = right - left;
    cut.Height = bottom - top;
    cut.Stride = cut.Width;
    cut.Dpi = image.Dpi;
    cut.Pixels.resize(size_t(cut.Width) * size_t(cut.Height));
    for (int y = 0; y < cut.Height; ++y) {
        const std::uint8_t* from = image.Pixels.data() + size_t(top + y) * size_t(image.Stride) + size_t(left);
        std::copy(from, from + cut.Width, cut.Pixels.data() + size_t(y) * size_t(cut.Width));
    }
    return cut;
}

QString AmountDigits(const QString& text)
{
    QString digits;
    for (QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    return digits;
}

bool StaysDoubtful(const TOcrWord& first, const QString& again, double finalConfidence)
{
    if (finalConfidence < kRereadConfidence)
        return true;
    const bool agree = !again.isEmpty() && AmountDigits(again) == AmountDigits(first.Text);
    if (!again.isEmpty() && !agree)
        return true;
    return first.DigitConfidence < kDoubtfulDigitConfidence && !agree;
}

void RereadAmounts(TTesseractReader& reader, const TGreyImage& image, std::vector<TOcrWord>& words, int page,
    std::vector<TDoubtfulAmount>& doubtful)
{
    for (TOcrWord& w : words) {
        const bool unsure = w.Confidence < kRereadConfidence || w.DigitConfidence < kDoubtfulDigitConfidence;
        if (!unsure || !LooksLikeAmount(w.Text))
            continue;
        double confidence = 0;
        QString again = reader.ReadAmount(CutOut(image, w), &confidence).remove(u' ');
        LogText("page ", page, ": amount ", w.Text, " (", w.Confidence, ", digits ", w.DigitConfidence,
            ") read again as ", again, " (", confidence, ")");
        again = WithSignOfFirstReading(w.Text, again);
        if (!LooksLikeAmount(again))
            again.clear();
        const TOcrWord first = w;
        if (!again.isEmpty() && confidence > w.Confidence) {
            w.Text = again;
            w.Confidence = confidence;
        }
        if (StaysDoubtful(first, again, w.Confidence))
            doubtful.push_back({ page, w.Text, std::min(w.Confidence, first.DigitConfidence) });
    }
}
