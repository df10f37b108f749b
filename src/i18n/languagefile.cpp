#include "i18n/languagefile.h"

namespace {

// The UTF-8 byte-order mark some editors put at the start of a file.
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// The largest key a window can receive: keys are 16-bit unsigned.
constexpr uint kMaxKey = 0xFFFF;

bool IsBlank(const QString& line)
{
    return line.trimmed().isEmpty();
}

} // namespace

QStringList SplitLanguageFileLines(const QByteArray& data)
{
    const QByteArray body = data.startsWith(kUtf8Bom) ? data.mid(kUtf8Bom.size()) : data;
    QStringList lines = QString::fromUtf8(body).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the break after the last line
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

bool IsSectionHeaderLine(const QString& line)
{
    return line.contains(u'[');
}

QString SectionNameOfLine(const QString& line)
{
    const qsizetype open = line.indexOf(u'[');
    if (open < 0)
        return QString();
    const qsizetype close = line.indexOf(u']', open + 1);
    return close < 0 ? line.mid(open + 1) : line.mid(open + 1, close - open - 1);
}

QString EntryKeyText(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return (eq < 0 ? line : line.left(eq)).trimmed();
}

quint16 EntryKeyNumber(const QString& keyText)
{
    if (keyText.isEmpty())
        return 0;
    for (const QChar c : keyText) {
        if (c < u'0' || c > u'9')
            return 0;
    }
    bool ok = false;
    const uint n = keyText.toUInt(&ok, 10);
    return ok && n <= kMaxKey ? quint16(n) : quint16(0);
}

TLanguageEntry ParseLanguageLine(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return {};
    return { EntryKeyNumber(line.left(eq).trimmed()), line.mid(eq + 1).trimmed() };
}

TLanguageFileContent TLanguageFileContent::Parse(const QStringList& lines)
{
    TLanguageFileContent content;
    TSection current { QString::fromLatin1(kDefaultSectionName), {} };
    for (const QString& line : lines) {
        if (IsBlank(line))
            continue;
        if (IsSectionHeaderLine(line)) {
            content.Close(current);
            current = { SectionNameOfLine(line), {} };
            continue;
        }
        current.Lines.append(line);
    }
    content.Close(current);
    return content;
}

void TLanguageFileContent::Close(TSection& section)
{
    if (section.Lines.isEmpty() || Section(section.Name))
        return;
    FSections.append(std::move(section));
}

const QStringList* TLanguageFileContent::Section(const QString& name) const
{
    for (const TSection& s : FSections) {
        if (s.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &s.Lines;
    }
    return nullptr;
}

QStringList TLanguageFileContent::SectionNames() const
{
    QStringList names;
    for (const TSection& s : FSections)
        names.append(s.Name);
    return names;
}
