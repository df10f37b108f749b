#pragma once
// One worksheet of a new workbook file, filled row by row and saved once.
// Two formats stand behind it: XLSX (Office Open XML, libxlsxwriter) and XLS
// (Excel 97-2003: our BIFF8 records in an OLE2 compound file).

#include <QString>

#include <memory>

// A cell can hold this many characters in both formats; longer texts are cut
// there rather than failing the whole workbook.
inline constexpr int kMaxCellTextLength = 32767;

class IWorkbookWriter {
public:
    virtual ~IWorkbookWriter() = default;
    // Rows and columns count from 0. Cells must be written row by row, in
    // order. False when the cell cannot be stored (beyond the format's
    // sheet size, or a library error); the workbook is then not usable.
    virtual bool WriteText(int row, int col, const QString& text) = 0;
    // A numeric cell; `numberFormat` empty means General. A date is a day
    // count (days since 30 December 1899) with a date format.
    virtual bool WriteNumber(int row, int col, double value, const QString& numberFormat) = 0;
    // Writes the file; false on any error. Call once.
    virtual bool Finish() = 0;
};

enum class TWorkbookFormat { Xlsx, Xls };

// A writer for a workbook with one sheet called `sheetName`, saved to `path`
// by Finish. Null when the workbook cannot be started.
std::unique_ptr<IWorkbookWriter> NewXlsxWriter(const QString& path, const QString& sheetName);
std::unique_ptr<IWorkbookWriter> NewXlsWriter(const QString& path, const QString& sheetName);

// Cuts a text to kMaxCellTextLength characters, never inside a surrogate pair.
QString CellText(const QString& text);
