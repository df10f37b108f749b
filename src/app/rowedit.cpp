/*
 * Turns the text typed into a grid cell into a value for the row, or into the reason it was
 * refused. ReadEdit trims the text and picks a reader by field; dates and amounts come back in
 * `number`, check numbers and descriptions in `text`. Look at `ok` first: a refusal leaves the
 * number at 0, which says nothing about what was typed.
 */
#include "app/rowedit.h"

#include "model/descriptioncleanup.h"
#include "recognition/amounthelper.h"
#include "recognition/datehelper.h"

namespace {

TEditValue Refused(const QString& why)
{
    TEditValue v;
    v.error = why;
    return v;
}

TEditValue ReadDate(TRecognitionContext& ctx, const QString& typed, int year)
{
    // The date is read in a copy, so whatever ConvertDate changes in the context is dropped with
    // it and a typed correction cannot influence how later dates are read.
    TRecognitionContext look(ctx);
    double date = 0;
    if (!TDateHelper::ConvertDate(look, typed, date, year) || date <= 0)
        return Refused(QStringLiteral("\"%1\" is not a date.").arg(typed));
    TEditValue v;
    v.ok = true;
    v.number = date;
    return v;
}

TEditValue ReadAmount(const TRecognitionContext& ctx, const QString& typed)
{
    double amount = 0;
    if (!IsAmount(ctx, typed) || !TryParseAmount(ctx, typed, amount, true))
        return Refused(QStringLiteral("\"%1\" is not an amount.").arg(typed));
    TEditValue v;
    v.ok = true;
    v.number = amount;
    return v;
}

TEditValue ReadCheckNumber(const QString& typed)
{
    const QString cleaned = CleanCheckNumber(typed);
    // An empty result passes this loop and is accepted with empty text, so a check number can be
    // cleared, unlike a description.
    for (const QChar c : cleaned) {
        if (!c.isDigit())
            return Refused(QStringLiteral("\"%1\" is not a check number: digits only.").arg(typed));
    }
    TEditValue v;
    v.ok = true;
    v.text = cleaned;
    return v;
}

} // namespace

TEditValue ReadEdit(TRecognitionContext& ctx, TEditField field, const QString& typed, int year)
{
    const QString text = typed.trimmed();
    switch (field) {
    case TEditField::Date:
        return ReadDate(ctx, text, year);
    case TEditField::Amount:
        return ReadAmount(ctx, text);
    case TEditField::CheckNumber:
        return ReadCheckNumber(text);
    case TEditField::Description:
        break;
    }
    if (text.isEmpty())
        return Refused(QStringLiteral("A description cannot be empty."));
    TEditValue v;
    v.ok = true;
    v.text = text;
    return v;
}
