#pragma once
// Text encodings of written files.

#include <QByteArray>
#include <QString>

enum class TTextEncoding {
    // The ANSI code page of the Windows build: Windows-1252. Characters it
    // lacks become "?"; no byte-order mark.
    Ansi,
    // UTF-8 without a byte-order mark.
    Utf8,
};

// `text` in `encoding`: what cannot be represented becomes "?", one per
// character. False only when the system has no converter for the code page.
bool EncodeText(const QString& text, TTextEncoding encoding, QByteArray& bytes);
