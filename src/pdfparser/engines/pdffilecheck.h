#pragma once
// A quick look at a PDF file's own index, independent of the engines.
//
// Both engines repair a damaged file without a word: a download cut short
// loses its cross-reference table and its last pages, and the engine reads
// what is left as if it were the whole statement. A conversion would then
// write part of a statement and report success. This check tells such a
// file apart so that the caller can say so: the file's last startxref must
// point at a cross-reference table (or stream), and every entry of a
// classic table must point at the object it names.
//
// It reads the file only (mapped, not copied) and never throws.

#include <QByteArrayView>
#include <QString>

enum class TPdfFileState {
    Sound, // the index is where it should be and points at its objects
    Unreadable, // the file cannot be opened or is empty
    NoEnd, // no startxref at all: the end of the file is missing
    BrokenIndex, // startxref or a table entry points at nothing
};

TPdfFileState CheckPdfFile(const QString& fileName);
// The same check of a file's bytes; never Unreadable, empty bytes are NoEnd.
TPdfFileState CheckPdfBytes(QByteArrayView bytes);

// The words for a state other than Sound, for a message: "its end is
// missing", ...; empty for Sound.
QString PdfFileStateText(TPdfFileState state);
