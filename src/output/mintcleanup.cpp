#include "output/parsedtransactionview.h"

#include <array>
#include <utility>

namespace {

// Letters Mint's importer rejects, with the plain letter written instead.
// Case-sensitive: each capital has its own entry.
constexpr std::array<std::pair<char16_t, char16_t>, 16> kPlainLetters { {
    { u'\u00E1', u'a' }, // á
    { u'\u00E2', u'a' }, // â
    { u'\u00E9', u'e' }, // é
    { u'\u00ED', u'i' }, // í
    { u'\u00F3', u'o' }, // ó
    { u'\u00FA', u'u' }, // ú
    { u'\u00FC', u'u' }, // ü
    { u'\u00F1', u'n' }, // ñ
    { u'\u00C1', u'A' }, // Á
    { u'\u00C2', u'A' }, // Â
    { u'\u00C9', u'E' }, // É
    { u'\u00CD', u'I' }, // Í
    { u'\u00D3', u'O' }, // Ó
    { u'\u00DA', u'U' }, // Ú
    { u'\u00DD', u'Y' }, // Ý
    { u'\u00D1', u'N' }, // Ñ
} };

} // namespace

QString TParsedTransactionView::MintCleanup(const QString& s)
{
    QString out = s;
    out.replace(QChar(u'\u20AC'), QChar(u'E'));
    for (const auto& [from, to] : kPlainLetters)
        out.replace(QChar(from), QChar(to));
    return out;
}
