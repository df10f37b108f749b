#pragma once
// Qt's own texts (the buttons and labels of its dialogs: "Cancel", "Open",
// "File name:") in the program's language: Qt's translation files, which
// the system installs beside the Qt libraries, follow the language the
// translator shows.

#include <QString>

// Replaces the Qt translation in effect by the one for `language` (a code
// as the translator knows it: "de", "pt-br"; "default" or a language Qt has
// no file for leaves Qt's English texts). True when a translation was
// installed.
bool ApplyQtTranslations(const QString& language);
