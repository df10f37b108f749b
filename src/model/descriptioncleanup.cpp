// Payment phrases and dates around a description, and the letters-only form
// of a line.

#include "model/descriptioncleanup.h"

#include "model/textnormalize.h"
#include "recognition/datehelper.h"

namespace {

// A leading date is only looked for when the first word is at least this long
// ("01/02/03", the shortest date with a separated two-digit year).
constexpr qsizetype MinLeadingDateLength = 8;
// A trailing date is a full "dd/mm/yyyy" (or "mm/dd/yyyy") after a blank.
constexpr qsizetype TrailingDateLength = 10;
// Shorter descriptions are kept whole: there would be little left but the date.
constexpr qsizetype MinLengthForTrailingDate = 12;

const TPhraseList& paymentPhrases()
{
    // Removed in this order.
    static const TPhraseList phrases = {
        QStringLiteral("On-line Banking bill payment to"),
        QStringLiteral("DIRECT DEBIT PAYMENT TO"),
        QStringLiteral("BILL PAYMENT TO"),
        QStringLiteral("TRANSFER REFERENCE"),
        QStringLiteral("CARD PAYMENT TO"),
        QStringLiteral("BILL PAYMENT VIA FASTER PAYMENT TO"),
        QStringLiteral("Direct Debit to"),
        QStringLiteral("Credit Payment to"),
        QStringLiteral("Debit Card Purchase at"),
        QStringLiteral("Debit Card Purchase,"),
        QStringLiteral("Online Bill Payment,"),
        QStringLiteral("^"),
    };
    return phrases;
}

QString withoutLeadingDate(TRecognitionContext& ctx, const QString& r)
{
    const qsizetype blank = r.indexOf(u' ');
    if (blank >= MinLeadingDateLength && TDateHelper::IsDate(ctx, r.left(blank), false))
        return r.mid(blank + 1);
    return r;
}

QString withoutTrailingDate(TRecognitionContext& ctx, const QString& r, qsizetype originalLength)
{
    const qsizetype blankAt = r.size() - TrailingDateLength - 1;
    if (originalLength < MinLengthForTrailingDate || blankAt < 0 || r.at(blankAt) != u' ')
        return r;
    if (!TDateHelper::IsDate(ctx, r.right(TrailingDateLength), false))
        return r;
    return r.left(blankAt);
}

bool isNumberMark(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'/' || c == u',' || c == u'.' || c == u' ';
}

} // namespace

QString StripPaymentPrefixes(TRecognitionContext& ctx, const QString& text, bool keepTrailingDate)
{
    QString r = text;
    RemovePhrases(r, paymentPhrases());
    r.replace(u'#', u' ');
    r = TrimBlanks(r);
    r = withoutLeadingDate(ctx, r);
    if (!keepTrailingDate)
        r = withoutTrailingDate(ctx, r, text.size());
    return TrimBlanks(r);
}

QString StripNumbers(const QString& text)
{
    QString r;
    r.reserve(text.size());
    for (const QChar c : text) {
        if (!isNumberMark(c))
            r += c;
    }
    return r;
}
