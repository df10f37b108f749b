#include "output/viewformats.h"

#include "recognition/regional.h"

namespace {

TViewFormats defaultViewFormats()
{
    return { QStringLiteral("MM\"/\"DD\"/\"YYYY"), QStringLiteral(",0.00;-,0.00"),
        QStringLiteral(",0.000000;-,0.000000"), QStringLiteral(",0.000000;-,0.000000") };
}

TViewFormats defaultOutputFormats()
{
    return { QStringLiteral("MM\"/\"DD\"/\"YYYY"), QStringLiteral("0.00;-0.00"),
        QStringLiteral("0.000000;-0.000000"), QStringLiteral("0.000000;-0.000000") };
}

struct TFormatState {
    TViewFormats view = defaultViewFormats();
    TViewFormats output = defaultOutputFormats();
    // Start-up applies the view formats.
    TViewFormats current = view;
    bool currentIsOutput = false;
};

TFormatState& state()
{
    static TFormatState s;
    return s;
}

} // namespace

namespace ViewFormatState {

TViewFormats& View()
{
    return state().view;
}

TViewFormats& Output()
{
    return state().output;
}

TViewFormats& Current()
{
    return state().current;
}

bool& CurrentIsOutput()
{
    return state().currentIsOutput;
}

TNumberSeparators OutputSeparators()
{
    return { u'.', u',' };
}

TNumberSeparators CurrentSeparators()
{
    if (state().currentIsOutput)
        return OutputSeparators();
    return { Regional().decimalSeparator, Regional().thousandSeparator };
}

QString DateSeparator()
{
    return Regional().dateSeparator;
}

} // namespace ViewFormatState

void TParsedTransactionView::SetFormats(bool output)
{
    state().current = output ? state().output : state().view;
    state().currentIsOutput = output;
}

void TParsedTransactionView::RestoreDefaultFormats()
{
    state() = TFormatState();
}

void TParsedTransactionView::SetViewDateFormat(const QString& s)
{
    state().view.date = s;
}

void TParsedTransactionView::SetViewAmountFormat(const QString& s)
{
    state().view.amount = s;
}

void TParsedTransactionView::SetViewPriceFormat(const QString& s)
{
    state().view.price = s;
}

void TParsedTransactionView::SetViewQuantityFormat(const QString& s)
{
    state().view.quantity = s;
}

void TParsedTransactionView::SetOutputDateFormat(const QString& s)
{
    state().output.date = s;
}

void TParsedTransactionView::SetOutputAmountFormat(const QString& s)
{
    state().output.amount = s;
}

void TParsedTransactionView::SetOutputPriceFormat(const QString& s)
{
    state().output.price = s;
}

void TParsedTransactionView::SetOutputQuantityFormat(const QString& s)
{
    state().output.quantity = s;
}

TViewFormats TParsedTransactionView::ViewFormats()
{
    return state().view;
}

TViewFormats TParsedTransactionView::OutputFormats()
{
    return state().output;
}

TViewFormats TParsedTransactionView::CurrentFormats()
{
    return state().current;
}

bool TParsedTransactionView::CurrentFormatsAreOutput()
{
    return state().currentIsOutput;
}
