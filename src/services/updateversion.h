#pragma once
// The update service's version file and the version comparison.
//
// The version file is plain text, one "name=value" pair per line. Only
// `version` (the newest version) and `description` (one line shown to the
// user) are used; names are matched without regard to case, the first
// occurrence counts, other lines are ignored.

#include <QString>

struct TVersionFile {
    // Empty when the file names no version.
    QString Version;
    QString Description;
};

// Reads the pairs out of the file's text. Lines may end with CR LF or LF;
// blanks around a name and its value are dropped. Never fails: text without
// pairs gives empty fields.
TVersionFile ParseVersionFile(const QString& text);

// Whether `offered` is greater than `current` as plain strings, code unit by
// code unit. Deliberately not numeric: the service has always been compared
// this way, so "3.10.0.0" is not newer than "3.9.507.0", and a current
// version carrying a distribution suffix ("3.9.507.0-web") is not older than
// the same version without it. An empty offered version is never newer.
bool IsNewerVersion(const QString& offered, const QString& current);
