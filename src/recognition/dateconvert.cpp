// The date converter: from a text as a statement writes it to a day count.
//
// The text is upper-cased and then rewritten in a fixed order of small steps
// until it reads as day, month and year parts separated by "/": times of day,
// weekdays, time zones, ordinal endings and foreign words are removed, the
// many ways of separating the parts become "/", and month names become
// English. The parts are then tried in the preferred day/month order and the
// other orders in turn. The order of the steps matters: each one relies on
// what the earlier ones left.
//
// Positions in the comments are those of QString (0-based).

#include "recognition/datehelper.h"

#include "recognition/dateanswers.h"
#include "recognition/answersahead.h"
#include "recognition/dateparts.h"
#include "recognition/datetext.h"
#include "recognition/matchhelper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

using DateText::Contains;
using DateText::Find;
using DateText::IsAsciiDigit;
using DateText::IsWholeNumber;
using DateText::NumberOr;
using DateText::ReadWholeNumber;
using DateText::RemoveFirst;
using DateText::RemoveFirstIgnoringCase;
using DateText::ReplaceFirst;

namespace {

// Replaces every occurrence; the common case, none, costs one scan.
void replaceAll(QString& w, QStringView what, QStringView with)
{
    if (Contains(w, what))
        w.replace(what.toString(), with.toString());
}

// A converted date carries the time 13:00: 780 of the day's 1440 minutes.
constexpr double kMiddayFraction = 780.0 / 1440.0;

// A time of day is recognised when its ":" stands at most this far after
// the blank or "T" in front of it ("9:05", "10:30").
constexpr qsizetype kMaxHourLength = 3;

// Non-numbers count as this where blanks may become "/": above any day or
// month number, yet a whole number above 0.
constexpr int kNotANumber = 99;

// The largest month number and day number.
constexpr int kMonths = 12;
constexpr int kMaxDay = 31;

// ---- time of day -------------------------------------------------

// "2024-01-15T10:30:00" and "01/15/2024 9:05" lose everything from the blank
// or "T" before the hour on.
void cutTimeOfDay(QString& w)
{
    const qsizetype colon = w.indexOf(u':');
    if (colon < 0)
        return;
    qsizetype start = colon - 1;
    while (start >= 0 && w[start] != u' ' && w[start] != u'T')
        --start;
    // With no blank or "T" in front, the hour starts the text and nothing
    // is left of it.
    if (colon - start <= kMaxHourLength)
        w.truncate(start < 0 ? 0 : start);
}

// ---- "(UTC+01:00)" after the date ----------------------------------

void cutParenthesisedZone(QString& w)
{
    const qsizetype blank = w.indexOf(u' ');
    if (blank < 0)
        return;
    const qsizetype open = w.indexOf(u'(', blank + 1);
    if (open >= 0 && Find(w, u"UTC", open + 1) >= 0)
        w.truncate(blank);
}

// ---- weekdays ------------------------------------------------------

void removeWeekdays(QString& w)
{
    // Case-folded, as they are compared.
    static constexpr std::array<std::array<std::u16string_view, 2>, 7> weekdays { {
        { u"monday", u"mon" },
        { u"tuesday", u"tue" },
        { u"wednesday", u"wed" },
        { u"thursday", u"thu" },
        { u"friday", u"fri" },
        { u"saturday", u"sat" },
        { u"sunday", u"sun" },
    } };
    const DateText::TLetterSet letters(w, /*folded=*/true);
    for (const auto& day : weekdays) {
        for (std::u16string_view name : day) {
            if (letters.MayHold(name))
                RemoveFirstIgnoringCase(w, name);
        }
    }
    w = w.trimmed();
}

// ---- hh:mm:ss anywhere ---------------------------------------------

void removeClockTime(QString& w)
{
    const qsizetype colon = w.indexOf(u':');
    constexpr qsizetype kDigitsBefore = 2;
    constexpr qsizetype kSecondColonAfter = 3;
    constexpr qsizetype kBlockLength = 8; // "hh:mm:ss"
    if (colon < kDigitsBefore || colon + kSecondColonAfter >= w.size()
        || w[colon + kSecondColonAfter] != u':')
        return;
    const QStringView v(w);
    if (IsWholeNumber(v.mid(colon - 2, 2)) && IsWholeNumber(v.mid(colon + 1, 2))
        && IsWholeNumber(v.mid(colon + 4).left(2))) {
        const qsizetype start = colon - kDigitsBefore;
        w.replace(start, std::min(kBlockLength, w.size() - start), QStringLiteral(" "));
    }
}

// ---- North American time zones -------------------------------------

void removeTimeZones(QString& w)
{
    static constexpr std::array<std::u16string_view, 17> zones { u"AST", u"EST", u"EDT", u"CST", u"CDT",
        u"MST", u"MDT", u"PST", u"PDT", u"AKST", u"AKDT", u"HST", u"HAST", u"HADT", u"SST", u"SDT", u"CHST" };
    // Every name holds a "T": most texts are done with one scan.
    if (!w.contains(u'T'))
        return;
    const DateText::TLetterSet letters(w, /*folded=*/false);
    for (std::u16string_view zone : zones) {
        if (letters.MayHold(zone))
            ReplaceFirst(w, zone, u" ");
    }
}

// ---- "#" and dashes ----------------------------------------------

void normaliseDashes(QString& w)
{
    w.remove(u'#');
    ReplaceFirst(w, u" - ", u"/");
    ReplaceFirst(w, u"-", u"/");
    ReplaceFirst(w, u"/ ", u"/");
}

// ---- ordinal endings, "DE" -----------------------------------------

// The first "ST" that ends an ordinal number ("1ST", "21ST"). Only after a
// digit: a bare "ST" would be taken out of "AGOSTO" and "AUGUSTUS" and leave
// no month name behind.
void removeOrdinalSt(QString& w)
{
    qsizetype at = Find(w, u"ST");
    while (at >= 0 && (at == 0 || !IsAsciiDigit(w[at - 1])))
        at = Find(w, u"ST", at + 1);
    if (at >= 0)
        w.remove(at, 2);
}

// 1ST, 2ND, 3RD, 4TH lose their endings and "15 DE ENERO" its "DE".
void removeOrdinalsAndDe(QString& w)
{
    removeOrdinalSt(w);
    replaceAll(w, u"DE C", u"DEC");
    RemoveFirst(w, u"DE ");
    RemoveFirst(w, u"ND");
    RemoveFirstIgnoringCase(w, u"rd");
    for (QStringView piece : { u"THURSDAY", u"THUR", u"THU", u"TH" })
        RemoveFirst(w, piece);
}

// ---- apostrophes, stray marks, commas -----------------------------

void normaliseQuotesAndCommas(QString& w)
{
    ReplaceFirst(w, u"' ", u"/");
    ReplaceFirst(w, u"'", u"/");
    ReplaceFirst(w, u"'", u"/");
    w.remove(QChar(0x00C2)); // "Â", left over from a UTF-8 blank read as Latin-1
    w.remove(QChar(0x00A0));
    w.remove(u'*');
    replaceAll(w, u", ", u",");
}

// ---- dots and blanks between day, month and year -------------

bool hasLetter(const QString& text)
{
    for (QChar c : text) {
        if (c.isLetter())
            return true;
    }
    return false;
}

// A three-letter English month abbreviation, once translated ("JAN", "DEC.").
bool isMonthName(const QString& text)
{
    // Without a letter there is nothing to translate and nothing to match.
    if (!hasLetter(text))
        return false;
    return TMatchHelper::Match(TDateHelper::MonthToEnglish(text), Keywords::MonthAbbreviations(), true);
}

bool hasSlashOrComma(const QString& w)
{
    return w.contains(u'/') || w.contains(u',');
}

// "DEC. 15" and "12.05.2024": a dot after a month name, or after a number
// that can be a month while the dot counts, separates date parts unless a
// number above any day follows (a year, or an amount's decimals).
void dotAfterDayOrMonth(const TRecognitionContext& ctx, QString& w)
{
    const qsizetype dot = w.indexOf(u'.');
    if (dot < 1 || hasSlashOrComma(w))
        return;
    const QString before = w.left(dot);
    int number = 0;
    const bool smallNumber = ReadWholeNumber(before, number) && number <= kMonths;
    if (!isMonthName(before) && !(smallNumber && TDateHelper::IsDotConsideredAsSeparator(ctx)))
        return;
    // The character right after the dot is usually the blank of "DEC. 15".
    const QString rest = w.mid(dot + 2).trimmed();
    if (NumberOr(rest, 0) <= kMaxDay)
        w.replace(u'.', u'/');
}

bool monthOrSmallNumber(const QString& text)
{
    return isMonthName(text) || NumberOr(text, kNotANumber) <= kMonths;
}

void blanksToSlashes(QString& w)
{
    w.replace(u' ', u'/');
}

// "15 JAN" and "1 FEB 2024".
void dayBlankMonth(QString& w)
{
    const qsizetype blank = w.indexOf(u' ');
    if (blank < 1 || hasSlashOrComma(w))
        return;
    const QString rest = w.mid(blank + 1);
    if (!monthOrSmallNumber(rest))
        return;
    if (rest.indexOf(u' ') >= 1 || NumberOr(QStringView(w).left(blank), kNotANumber) <= kMaxDay)
        blanksToSlashes(w);
}

// "JAN 15 2024" and "12 15 2024". Not once a "/" is there: "DEC 31/DEC 31"
// (a range) must keep its blanks so that the repeated month can be cut off.
void monthBlankDayBlankYear(QString& w)
{
    const qsizetype blank = w.indexOf(u' ');
    if (blank < 1 || w.contains(u'/'))
        return;
    const QString rest = w.mid(blank + 1);
    const qsizetype second = rest.indexOf(u' ');
    if (second < 0 || !monthOrSmallNumber(w.left(blank)))
        return;
    if (NumberOr(QStringView(rest).mid(second + 1), kNotANumber) > 0)
        blanksToSlashes(w);
}

// "JAN 15" and "15 JAN" without a year.
void twoPartsAroundBlank(QString& w)
{
    const qsizetype blank = w.indexOf(u' ');
    if (blank < 1)
        return;
    const QString before = w.left(blank);
    const QString after = w.mid(blank + 1);
    const int beforeNumber = NumberOr(before, kNotANumber);
    const int afterNumber = NumberOr(after, kNotANumber);
    if ((monthOrSmallNumber(before) && afterNumber <= kMaxDay)
        || (monthOrSmallNumber(after) && beforeNumber <= kMaxDay))
        blanksToSlashes(w);
}

void separateByBlanks(const TRecognitionContext& ctx, QString& w)
{
    dotAfterDayOrMonth(ctx, w);
    dayBlankMonth(w);
    monthBlankDayBlankYear(w);
    twoPartsAroundBlank(w);
}

// ---- "DEC31/DEC31" ------------------------------------------------

// A range within one month keeps its first date.
void cutRepeatedMonth(QString& w)
{
    const qsizetype slash = w.indexOf(u'/');
    if (slash < 4 || slash > 6)
        return;
    const QString month = w.left(3);
    if (month == QStringView(w).mid(slash + 1, 3)
        && TMatchHelper::Match(month, Keywords::MonthAbbreviations(), true))
        w.truncate(slash);
}

// ---- amounts ------------------------------------------------------

// Before its first digit 1-9 a date has no currency sign or "+": "$12/05"
// and "+1/2" are amounts. A text without a digit 1-9 has no day.
bool cannotStartDate(const QString& w)
{
    for (QChar c : w) {
        if (c >= u'1' && c <= u'9')
            return false;
        switch (c.unicode()) {
        case u'$':
        case u'+':
        case 0x00A3: // pound
        case 0x00A4: // currency sign
        case 0x00A5: // yen
        case 0x0080: // the euro of code page 1252, read as Latin-1
        case 0x20AC: // euro
            return true;
        default:
            break;
        }
    }
    return true;
}

// ---- "15JAN2024" --------------------------------------------------

bool isPartSeparator(QChar c)
{
    return c == u' ' || c == u',' || c == u'-' || c == u'.' || c == u'/';
}

enum class TCharKind { Digit, Separator, Other };

TCharKind kindOf(QChar c)
{
    if (IsAsciiDigit(c))
        return TCharKind::Digit;
    return isPartSeparator(c) ? TCharKind::Separator : TCharKind::Other;
}

void splitDigitRuns(QString& w)
{
    if (w.isEmpty())
        return;
    QString out;
    out.reserve(w.size() + 4);
    out += w[0];
    for (qsizetype i = 1; i < w.size(); ++i) {
        const TCharKind previous = kindOf(w[i - 1]);
        const TCharKind current = kindOf(w[i]);
        if ((previous == TCharKind::Digit && current == TCharKind::Other)
            || (previous == TCharKind::Other && current == TCharKind::Digit))
            out += u'/';
        out += w[i];
    }
    w = out;
}

// ---- separators become "/" ------------------------------------

bool dotsToSlashes(const TRecognitionContext& ctx, QString& w)
{
    qsizetype dot = w.indexOf(u'.');
    if (dot < 0)
        return true;
    if (!TDateHelper::IsDotConsideredAsSeparator(ctx))
        return false;
    if (TDateHelper::LocateMonth(ctx, w.left(dot)) > 0)
        w[dot] = u'/';
    dot = w.indexOf(u'.');
    if (dot == 2)
        w.replace(u'.', u'/');
    return true;
}

void otherSeparatorsToSlashes(TRecognitionContext& ctx, QString& w)
{
    replaceAll(w, u", ", u"/");
    w.replace(u',', u'/');
    for (const QString& separator : TDateHelper::GetDateSeparators(ctx)) {
        if (separator != u"/")
            replaceAll(w, separator, u"/");
    }
}

// ---- "20240115" ---------------------------------------------------

constexpr qsizetype kCompactLength = 8;
// A compact date starts with its year when its first four digits are above this.
constexpr int kCompactYearAbove = 1900;

void compactYearFirst(QString& w)
{
    if (w.contains(u'/') || w.size() != kCompactLength
        || NumberOr(QStringView(w).left(4), 0) <= kCompactYearAbove)
        return;
    w = w.left(4) + u'/' + w.mid(4, 2) + u'/' + w.mid(6, 2);
}

// ---- the three parts ----------------------------------------------

bool splitParts(const QString& w, int yearToUse, const QString& format, QStringList& parts, bool& yearAdded)
{
    yearAdded = false;
    parts = w.split(u'/');
    if (parts.size() == 2) {
        if (yearToUse < 1)
            return false;
        parts << QString::number(yearToUse);
        yearAdded = true;
    }
    if (parts.size() == 3)
        return true;
    if (w.size() == 6) {
        parts = { w.mid(0, 2), w.mid(2, 2), w.mid(4, 2) };
    } else if (w.size() == kCompactLength) {
        // Only an explicit upper-case "Y..." format reads a compact year
        // first; the default formats are lower case.
        if (!format.isEmpty() && format.front() == u'Y')
            parts = { w.mid(0, 4), w.mid(4, 2), w.mid(6, 2) };
        else
            parts = { w.mid(0, 2), w.mid(2, 2), w.mid(4, 4) };
    } else {
        return false;
    }
    return true;
}

// German and other statements close a date without its year with a dot
// ("19.01."). Once the dots are slashes that dot is an empty third part;
// without it the date is day and month, and the year comes from the
// statement. Only a text that ends with the dot is read so.
void dropClosingDot(const QString& s, QString& w)
{
    if (w.size() > 1 && w.endsWith(u'/') && w.count(u'/') == 2 && s.trimmed().endsWith(u'.'))
        w.chop(1);
}

// A day needs a digit 1-9; most texts of a statement have none and are
// answered before any rewriting.
bool hasNonZeroDigit(const QString& s)
{
    for (QChar c : s) {
        if (c >= u'1' && c <= u'9')
            return true;
    }
    return false;
}

// Only ASCII digits, blanks and punctuation, as amounts and numeric dates
// are written: nothing to upper-case, and none of the words the steps look
// for (weekdays, zones, ordinal endings, "DE", "UTC", month names) can be in
// it. No step adds a letter.
bool isLetterFree(const QString& s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            return false;
    }
    return true;
}

// Only ASCII digits and "/", as most dates are printed ("01/15/2024"):
// none of the rewriting steps finds anything to do in it, and it can start
// a date (it has a digit 1-9, hasNonZeroDigit made sure of that).
bool isDigitsAndSlashes(const QString& s)
{
    for (QChar c : s) {
        if (!IsAsciiDigit(c) && c != u'/')
            return false;
    }
    return true;
}

// From the upper-cased text to date parts joined by "/" (not yet every
// separator), with the blanks gone. The steps that only look for words are
// left out for a letter-free text.
void normalise(const TRecognitionContext& ctx, QString& w, bool letterFree)
{
    cutTimeOfDay(w);
    if (letterFree) {
        w = w.trimmed(); // all removeWeekdays does to such a text
    } else {
        cutParenthesisedZone(w);
        removeWeekdays(w);
    }
    removeClockTime(w);
    removeTimeZones(w);
    normaliseDashes(w);
    if (!letterFree)
        removeOrdinalsAndDe(w);
    normaliseQuotesAndCommas(w);
    separateByBlanks(ctx, w);
    w.remove(u' ');
    cutRepeatedMonth(w);
}

} // namespace

bool TDateHelper::ConvertDate(
    TRecognitionContext& ctx, const QString& s, double& aDate, const QString& aDateFormat, int YearToUse)
{
    // Asked before in this state, and that answer taught nothing: the same
    // answer (see recognition/dateanswers.h).
    const TStateIdentity before = StateIdentity(ctx);
    if (const TDateAnswer* ahead = AheadDateAnswer(before, s, aDateFormat, YearToUse)) {
        aDate = ahead->date;
        return ahead->ok;
    }
    if (const TDateAnswer* kept = KeptDateAnswer(before, s, aDateFormat, YearToUse)) {
        aDate = kept->date;
        return kept->ok;
    }
    const bool ok = ConvertDateNow(ctx, s, aDate, aDateFormat, YearToUse);
    if (StateIdentity(ctx) == before)
        KeepDateAnswer(before, s, aDateFormat, YearToUse, TDateAnswer { ok, aDate });
    return ok;
}

bool TDateHelper::ConvertDateNow(
    TRecognitionContext& ctx, const QString& s, double& aDate, const QString& aDateFormat, int YearToUse)
{
    aDate = 0;
    if (!hasNonZeroDigit(s))
        return false;
    const bool letterFree = isLetterFree(s);
    QString w = letterFree ? s : DateText::UpperCased(s);
    if (!letterFree && Contains(w, u"BALANCE"))
        return false;
    // A date without its year that takes the statement's: with a settled
    // period the period decides the year, by month.
    const bool byPeriod = YearToUse == 0 && HasStatementPeriod(ctx);
    if (YearToUse == 0)
        YearToUse = StatementYear(ctx);
    const QString format = aDateFormat.isEmpty() ? PreferredDateFormat(ctx) : aDateFormat;

    if (!isDigitsAndSlashes(s)) {
        normalise(ctx, w, letterFree);
        if (cannotStartDate(w))
            return false;
        if (!letterFree)
            w = MonthToEnglish(w);
        splitDigitRuns(w);
        if (!dotsToSlashes(ctx, w))
            return false;
    }
    otherSeparatorsToSlashes(ctx, w);
    compactYearFirst(w);
    dropClosingDot(s, w);

    QStringList parts;
    bool yearAdded = false;
    if (!splitParts(w, YearToUse, format, parts, yearAdded))
        return false;
    double date = 0;
    if (!ReadDateParts(ctx, s, w, parts, format, date))
        return false;
    if (date > 0 && byPeriod && yearAdded)
        date = IntoStatementPeriod(ctx, date);
    if (date > 0)
        aDate = std::floor(date) + kMiddayFraction;
    return true;
}

bool TDateHelper::ConvertDate(TRecognitionContext& ctx, const QString& s, double& aDate, int YearToUse)
{
    return ConvertDate(ctx, s, aDate, GetCurrentDateFormat(ctx), YearToUse);
}
