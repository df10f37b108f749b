#pragma once
// The last step of the date converter: reading day, month and year parts in
// the default formats, and learning the day/month order from a date that
// can only be read one way.

#include "recognition/recognitioncontext.h"

#include <QString>
#include <QStringList>

// `parts` holds three texts. The default formats are tried starting with
// the one equal to `format` (ignoring case; the first one when none is) and
// going on in list order; the first that reads a valid date wins. `date` is
// the bare day count, or 0 for a 29 February of a year without one (still a
// success). A day of 13 or more with a numeric month and a plausible year
// becomes the confirmed format. `s` is the caller's original text, `w` the
// rewritten one the parts came from.
bool ReadDateParts(TRecognitionContext& ctx, const QString& s, const QString& w, const QStringList& parts, const QString& format, double& date);
