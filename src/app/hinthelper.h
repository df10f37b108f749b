#pragma once
// Help hints: the short explanation the main window shows in its help panel
// and as the tool tip of the control under the mouse, looked up by the
// control's name.
//
// The lookup is a keyword table tested in order, first match wins, in
// contains mode on the cleaned name (TMatchHelper::Match): `cbInputDateFormat`
// finds the "DateFormat" hint, `rgCSVTarget` the "Target" hint. The
// "Currency" row has no hint and stops the lookup, so currency controls get
// an empty tool tip. Hint texts can be replaced by the language file's texts
// of the main window's section (THintTexts).

#include <QHash>
#include <QString>

// What the lookup answers.
struct THintPackage {
    // Empty when no keyword matches.
    QString Hint;
    // Address for the panel's "Help" button; empty when there is none. The
    // keyword table sets none.
    QString ButtonURL;
};

// The translated hint texts: the main window passes the keys of its
// language file through Translate, and the lookup uses what it kept.
class THintTexts {
public:
    // Keeps `value` when `key` is one of the hint keys (10439-10461 with
    // gaps); answers whether it was.
    bool Translate(quint16 key, const QString& value);
    // Back to the English texts.
    void Clear() { FTexts.clear(); }
    // The text for `key`, or `english` when there is no translation (or
    // `key` is 0: the row has no key).
    QString Text(quint16 key, const QString& english) const;

private:
    QHash<quint16, QString> FTexts;
};

// What the help panel shows for one SetHint call.
struct THintPanel {
    // The panel's text.
    QString Text;
    // Whether the "Help" button shows, and the address it opens.
    bool ShowHelpButton = false;
    QString HelpURL;
    // What SetHint answers: the found hint (possibly empty), used as the
    // tool tip's text; empty for a text shown as it is.
    QString Result;
};

class THintHelper {
public:
    // The hint for the control named `s`. `product` (the product name) is
    // accepted and not used. `texts` may be null: English.
    static THintPackage GetHint(const QString& s, const QString& product, const THintTexts* texts = nullptr);
    // "Hover your mouse over things that are not clear. ...", shown when a
    // control has no hint.
    static QString DefaultHint(const THintTexts* texts = nullptr);
    // The main window's SetHint without the widgets. With `AsIs`, `s` is
    // shown unchanged, without the "Help" button, and the answer is empty.
    // Otherwise `s` is looked up: the panel shows the hint or, when it is
    // empty, the default hint; the "Help" button shows only when the hint
    // has an address.
    static THintPanel SetHint(
        const QString& s, bool AsIs, const QString& product, const THintTexts* texts = nullptr);
};

// The tool tip's display: how long it stays and how wide it may grow.
inline constexpr int kHintToolTipMs = 10'000;
inline constexpr int kHintToolTipMaxWidth = 200;
