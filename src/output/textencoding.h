#pragma once
// Text encodings of written files.

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

enum class TTextEncoding {
    // The legacy code page of the user's locale (LegacyCodePage), as the
    // accounting programs of that language read it; no byte-order mark. A
    // text with a character the code page lacks is written as UTF-8 with a
    // byte-order mark instead, so that nothing is lost.
    Ansi,
    // UTF-8 without a byte-order mark.
    Utf8,
};

// What EncodeText did with a text in the Ansi encoding.
struct TEncodingOutcome {
    // The code page tried.
    QByteArray codePage;
    // Characters the code page lacks; when any, the text went out as UTF-8
    // with a byte-order mark.
    int unwritable = 0;
    bool wroteUtf8 = false;
};

// The single-byte Windows code page of `locale`'s language: 1251 for
// Cyrillic, 1250 Central European, 1253 Greek, 1254 Turkish, 1255 Hebrew,
// 1256 Arabic, 1257 Baltic, 1258 Vietnamese, 874 Thai; Windows-1252 for
// every other language (the iconv name, "WINDOWS-1251").
QByteArray LegacyCodePage(const QLocale& locale);

// `text` in `encoding`. Ansi writes `codePage` (empty: the system locale's)
// and falls back to UTF-8 with a byte-order mark as described above;
// `outcome`, when given, says what happened. False only when the system has
// no converter for the code page.
bool EncodeText(const QString& text, TTextEncoding encoding, QByteArray& bytes, TEncodingOutcome* outcome = nullptr,
    const QByteArray& codePage = QByteArray());

// The same bytes as EncodeText of `lines` joined, each line followed by
// `lineEnd`, made without the joined text (for a long statement's file
// that text is twice the file's size).
bool EncodeLines(const QStringList& lines, QStringView lineEnd, TTextEncoding encoding, QByteArray& bytes,
    TEncodingOutcome* outcome = nullptr, const QByteArray& codePage = QByteArray());

// `text` in the single-byte `codePage` ("WINDOWS-1252") for formats that
// name their code page in the file and cannot switch to UTF-8 (OFX 1):
// a character the code page lacks becomes its nearest spelling there, else
// "?". False only when the system has no converter for the code page.
bool EncodeInCodePage(const QString& text, const QByteArray& codePage, QByteArray& bytes);
