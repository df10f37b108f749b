#pragma once
// A window whose texts the translator replaces. The window names the section
// of the language file that holds its texts and decides what each numbered
// key changes; keys it does not know are ignored.

#include <QString>
#include <QtGlobal>

class ITranslatable {
public:
    virtual ~ITranslatable() = default;
    // Sets the text identified by `iKey` to `value`; unknown keys do nothing.
    virtual void Translate(quint16 iKey, const QString& value) = 0;
    // Called once after all keys of a pass, also when the pass had none.
    virtual void PostTranslate() = 0;
    // The section of the language file, e.g. "TfmMain".
    virtual QString GetTranslateSectionName() const = 0;
};
