#pragma once
// A one-sheet Excel 97-2003 workbook as a BIFF8 record stream: the content of
// the "Workbook" stream of an XLS file (the OLE2 container around it is
// written by xlsworkbook.cpp). Only what the writers need: text cells through
// the shared string table, numeric cells with a number format, one font,
// and the records Excel requires around them.
//
// Cells are encoded as they are added, so memory grows with the cells and
// the distinct texts; the string table and the cell formats go into the
// global part at the end.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class TBiff8SharedStrings {
public:
    // Index of `s` in the table, adding it when new; counts every use.
    quint32 Add(const QString& s);
    quint32 Count() const { return static_cast<quint32>(FStrings.size()); }
    // Appends the SST record (with CONTINUE records where it exceeds a
    // record's size, strings split as the format demands) and the EXTSST
    // index. `stream` must be the workbook stream from its first byte, since
    // the index holds absolute stream positions.
    void Write(QByteArray& stream) const;

private:
    QStringList FStrings;
    QHash<QString, quint32> FIndex;
    quint32 FReferences = 0;
};

class TBiff8Workbook {
public:
    // Sheet size of the format.
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;

    // Cells must come row by row; false outside the sheet.
    bool AddText(int row, int col, const QString& text);
    // `numberFormat` empty means General.
    bool AddNumber(int row, int col, double value, const QString& numberFormat);

    // The complete Workbook stream: global part, then the sheet.
    QByteArray Stream(const QString& sheetName) const;

private:
    bool track(int row, int col);
    quint16 xfFor(const QString& numberFormat);
    void putCellHeader(QByteArray& body, int row, int col, quint16 xf) const;
    QByteArray globals(const QString& sheetName, qsizetype& boundSheetPos) const;
    QByteArray sheet() const;

    QByteArray FCells; // LABELSST and NUMBER records, in order
    TBiff8SharedStrings FStrings;
    QHash<QString, quint16> FXfByFormat;
    std::vector<quint16> FCellXfFormats; // number format of each added cell XF
    QStringList FCustomFormats; // from format number 164 on
    int FFirstRow = -1;
    int FLastRow = -1;
    int FFirstCol = -1;
    int FLastCol = -1;
};
