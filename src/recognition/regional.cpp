#include "recognition/regional.h"

namespace {

QStringList monthNames(const QLocale& locale, QLocale::FormatType type)
{
    QStringList names;
    for (int m = 1; m <= 12; ++m)
        names << locale.standaloneMonthName(m, type);
    return names;
}

// The date separator is the first character of the short date format that is
// not a pattern letter.
QString dateSeparatorOf(const QString& format)
{
    for (QChar c : format) {
        if (!c.isLetter())
            return QString(c);
    }
    return QStringLiteral("/");
}

struct RegionalState {
    TRegionalSettings settings = TRegionalSettings::fromLocale(QLocale::system());
    int generation = 0;
};

RegionalState& state()
{
    static RegionalState s;
    return s;
}

} // namespace

TRegionalSettings TRegionalSettings::fromLocale(const QLocale& locale)
{
    TRegionalSettings r;
    const QString dec = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    r.decimalSeparator = dec.isEmpty() ? QChar(u'.') : dec.front();
    r.thousandSeparator = group.isEmpty() ? QChar(u',') : group.front();
    r.listSeparator = r.decimalSeparator == u',' ? QChar(u';') : QChar(u',');
    r.shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    r.dateSeparator = dateSeparatorOf(r.shortDateFormat);
    r.shortMonthNames = monthNames(locale, QLocale::ShortFormat);
    r.longMonthNames = monthNames(locale, QLocale::LongFormat);
    return r;
}

TRegionalSettings TRegionalSettings::english()
{
    TRegionalSettings r = fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    r.decimalSeparator = u'.';
    r.thousandSeparator = u',';
    r.listSeparator = u',';
    r.dateSeparator = QStringLiteral("/");
    r.shortDateFormat = QStringLiteral("M/d/yyyy");
    return r;
}

const TRegionalSettings& Regional()
{
    return state().settings;
}

void SetRegional(const TRegionalSettings& settings)
{
    state().settings = settings;
    ++state().generation;
}

int RegionalGeneration()
{
    return state().generation;
}
