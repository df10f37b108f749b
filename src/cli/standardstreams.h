#pragma once
// "-" on the command line of a conversion: as the output, the converted file
// goes to standard output (every message stays on standard error); as an
// input, one PDF is read from standard input. Both pass through a file of a
// private temporary folder, because the writers replace their output by
// renaming and the PDF engines read files.

#include <QString>
#include <QStringList>

// The argument that stands for a standard stream.
inline constexpr const char* kStandardStream = "-";

bool IsStandardStream(const QString& argument);

// How messages name the streams.
QString StandardInputName();
QString StandardOutputName();

// Writes standard input into `folder` as a PDF file and answers its path;
// empty, with `why` set, when standard input is a terminal (nothing would
// come) or holds nothing.
QString SaveStandardInput(const QString& folder, QString& why);

// Copies the file at `path` to standard output; false when it cannot be
// read or standard output cannot take it (a closed pipe, a full disk).
bool CopyToStandardOutput(const QString& path);
