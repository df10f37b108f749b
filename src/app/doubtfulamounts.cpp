#include "app/doubtfulamounts.h"

#include <cmath>

namespace {

QString DigitsOf(const QString& text)
{
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    // "0.50" and ".50" are one amount.
    while (digits.size() > 2 && digits.front() == u'0')
        digits.remove(0, 1);
    return digits;
}

} // namespace

bool AmountReadAs(double amount, const QString& printed)
{
    const QString digits = DigitsOf(printed);
    return !digits.isEmpty() && digits == DigitsOf(QString::number(std::abs(amount), 'f', 2));
}

bool IsDoubtfulAmount(double amount, const std::vector<TDoubtfulAmount>& doubtful)
{
    for (const TDoubtfulAmount& d : doubtful)
        if (AmountReadAs(amount, d.Text))
            return true;
    return false;
}
