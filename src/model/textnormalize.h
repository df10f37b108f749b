#pragma once
// Text clean-up shared by every transaction text writer and the description
// clean-up. Free functions without state; they accept any text.

#include "model/phrasesearch.h"

#include <QString>

// Rewrites the characters that statements print in place of plain ASCII:
// middle dot and bullet become "-", "&amp;" (HTML escape left in PDF text)
// becomes "and", a left single quotation mark becomes "'". Case-insensitive.
QString NormalizeText(const QString& text);

// Removes leading and trailing blanks and control characters (every code
// unit up to U+0020), the meaning "trim" has throughout the model.
QString TrimBlanks(const QString& text);

// Removes every occurrence of each phrase, in list order, ignoring case.
void RemovePhrases(QString& text, const TPhraseList& phrases);
void RemovePhrases(TFoldedText& text, const TPhraseList& phrases);
