#pragma once
// Writing a file so that it is either fully written or not touched at all.
//
// The content goes to a new temporary file in the target's folder, which is
// renamed over the target only when everything was written and synced to
// the disk. A failure at any step answers false, removes the temporary file
// and leaves an existing target exactly as it was. The replaced file keeps its permissions; a new
// one gets the permissions of any newly created file (umask applies).

#include <QByteArray>
#include <QString>

#include <functional>

// Writes `content` to `fileName`.
bool WriteFileReplacing(const QString& fileName, const QByteArray& content);

// For writers that open the file themselves: `writeTemp` receives the path of
// an empty temporary file beside `fileName`, writes it completely and answers
// whether it succeeded; only then is the file renamed into place.
bool WriteFileReplacing(
    const QString& fileName, const std::function<bool(const QString& tempPath)>& writeTemp);
