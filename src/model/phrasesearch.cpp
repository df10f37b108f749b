#include "model/phrasesearch.h"

namespace {

constexpr char16_t FirstNonAscii = 0x80;

// What QString's case-insensitive comparison compares a unit as, when that
// is ASCII; the unit itself otherwise. Two folds outside ASCII never equal an
// ASCII phrase unit, so telling them apart does not matter here.
char16_t FoldUnit(char16_t unit)
{
    if (unit < FirstNonAscii)
        return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
    const char32_t folded = QChar::toCaseFolded(char32_t(unit));
    return folded < FirstNonAscii ? char16_t(folded) : unit;
}

} // namespace

TFoldedText::TFoldedText(const QString& text)
    : FText(text)
{
    Refold();
}

void TFoldedText::Refold()
{
    FFolded.resize(FText.size());
    FPresent = {};
    const QChar* in = FText.constData();
    QChar* out = FFolded.data();
    for (qsizetype i = 0; i < FText.size(); ++i) {
        const char16_t f = FoldUnit(in[i].unicode());
        out[i] = QChar(f);
        if (f < FirstNonAscii)
            FPresent.Add(f);
    }
}

void TFoldedText::Replace(qsizetype position, qsizetype length, QStringView with)
{
    FText.replace(position, length, with.constData(), with.size());
    QString folded;
    folded.reserve(with.size());
    for (const QChar c : with) {
        const char16_t f = FoldUnit(c.unicode());
        folded.append(QChar(f));
        if (f < FirstNonAscii)
            FPresent.Add(f);
    }
    FFolded.replace(position, length, folded);
}

TPhrase::TPhrase(const QString& phrase)
    : FText(phrase)
{
    FFolded.reserve(phrase.size());
    for (const QChar c : phrase) {
        if (c.unicode() >= FirstNonAscii)
            FAscii = false;
        const char16_t f = FoldUnit(c.unicode());
        FFolded.append(QChar(f));
        FNeeds.Add(f < FirstNonAscii ? f : char16_t(0));
    }
}

qsizetype TPhrase::IndexIn(const TFoldedText& text, qsizetype from) const
{
    if (!FAscii)
        return text.FText.indexOf(FText, from, Qt::CaseInsensitive);
    if (!text.FPresent.Contains(FNeeds))
        return -1;
    return QStringView(text.FFolded).indexOf(QStringView(FFolded), from, Qt::CaseSensitive);
}

void TPhrase::RemoveFrom(TFoldedText& text) const
{
    if (FText.isEmpty())
        return;
    if (!FAscii) {
        text.FText.remove(FText, Qt::CaseInsensitive);
        text.Refold();
        return;
    }
    qsizetype hit = IndexIn(text);
    if (hit < 0)
        return;
    QString kept, keptFolded;
    kept.reserve(text.Size());
    keptFolded.reserve(text.Size());
    qsizetype from = 0;
    while (hit >= 0) {
        kept.append(QStringView(text.FText).mid(from, hit - from));
        keptFolded.append(QStringView(text.FFolded).mid(from, hit - from));
        from = hit + FText.size();
        hit = IndexIn(text, from);
    }
    kept.append(QStringView(text.FText).mid(from));
    keptFolded.append(QStringView(text.FFolded).mid(from));
    text.FText = std::move(kept);
    text.FFolded = std::move(keptFolded);
}

TPhraseList::TPhraseList(std::initializer_list<QString> phrases)
{
    FPhrases.reserve(phrases.size());
    for (const QString& p : phrases)
        FPhrases.emplace_back(p);
}
