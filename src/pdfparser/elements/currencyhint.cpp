#include "pdfparser/elements/currencyhint.h"

#include <QLatin1StringView>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The codes the printed-currency expression knows.
constexpr std::array<std::string_view, 20> kCurrencyCodes { "USD", "EUR", "GBP", "CAD", "AUD", "NZD", "CHF", "INR",
    "SGD", "BRL", "JPY", "SEK", "NOK", "DKK", "PLN", "CZK", "HUF", "ZAR", "MXN", "HKD" };

bool IsAsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsCurrencyCode(QStringView run)
{
    return std::any_of(kCurrencyCodes.begin(), kCurrencyCodes.end(), [run](std::string_view code) {
        return run.compare(QLatin1StringView(code.data(), qsizetype(code.size())), Qt::CaseInsensitive) == 0;
    });
}

} // namespace

bool MayNameCurrency(QStringView text)
{
    qsizetype runStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const char16_t c = i < text.size() ? text[i].unicode() : u' ';
        if (c > 0x7F || c == u'$')
            return true;
        if (IsAsciiLetter(c))
            continue;
        if (i - runStart == 3 && IsCurrencyCode(text.sliced(runStart, 3)))
            return true;
        runStart = i + 1;
    }
    return false;
}
