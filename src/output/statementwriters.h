#pragma once
// Writes the statement formats (OFX, QFX, QIF, CAMT.053, hledger,
// Beancount) to a file, replaced as a whole (filereplace.h). OFX and QFX are
// Windows-1252, as their header says; the others UTF-8.

#include "output/exportbatch.h"
#include "output/outputtargets.h"

#include <QByteArray>
#include <QString>

// The file's bytes; empty for a target that is no statement format.
QByteArray StatementFormatBytes(TCSVTarget target, const TExportBatch& batch, const TExportOptions& options);

// False when the target is no statement format or the file cannot be written.
bool WriteStatementFormat(
    TCSVTarget target, const TExportBatch& batch, const TExportOptions& options, const QString& fileName);
