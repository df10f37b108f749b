#pragma once
// What a conversion writes and says in the user's language: the column
// titles of the layouts, the "Cannot save to this file" message and the
// outcome of "Convert" ("29 transactions written to ..."). The
// window translates them along with its controls; a run without a window
// loads the same language here, so that both write the same file from the
// same settings.

#include <QString>
#include <QtGlobal>

class TConverterWorkflow;
class TTolvaneTranslator;

// Applies one line of the main window's section of a language file when it
// is an output text. False for the keys of the window's own controls.
bool TranslateOutputText(TConverterWorkflow& workflow, quint16 key, const QString& value);

// For a run without a window: the stored language (else the translator's
// start language, as the window would have it), with the language files of
// the settings folder, applied to the output texts. Call after the
// workflow's StartUp.
void ApplyLanguageToConversion(TConverterWorkflow& workflow, TTolvaneTranslator& translator);
