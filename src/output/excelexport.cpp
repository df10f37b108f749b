// TCSVHelper::CreateExcel: the regular layout as a one-sheet workbook.

#include "output/csvhelper.h"

#include "output/filereplace.h"
#include "output/parsedtransactionview.h"
#include "output/typedinput.h"
#include "output/viewformats.h"
#include "output/workbookwriter.h"

#include <QFileInfo>

namespace {

const QString kSheetName = QStringLiteral("Sheet1");

TWorkbookFormat formatFor(const QString& filename, TCSVTarget target)
{
    const QString suffix = QFileInfo(filename).suffix();
    if (suffix.compare(u"xls", Qt::CaseInsensitive) == 0)
        return TWorkbookFormat::Xls;
    if (suffix.compare(u"xlsx", Qt::CaseInsensitive) == 0)
        return TWorkbookFormat::Xlsx;
    return target == CSVTarget::XLS ? TWorkbookFormat::Xls : TWorkbookFormat::Xlsx;
}

bool writeCell(IWorkbookWriter& book, int row, int col, const TTypedCell& cell)
{
    switch (cell.kind) {
    case TTypedCell::Kind::Blank:
        return true;
    case TTypedCell::Kind::Text:
        return book.WriteText(row, col, cell.text);
    case TTypedCell::Kind::Number:
    case TTypedCell::Kind::Date:
        return book.WriteNumber(row, col, cell.number, cell.numberFormat);
    }
    return false;
}

bool writeHeader(IWorkbookWriter& book)
{
    const QStringList& header = TParsedTransactionView::Header();
    for (int col = 0; col < header.size(); ++col) {
        if (!book.WriteText(0, col, header[col]))
            return false;
    }
    return true;
}

bool writeRows(IWorkbookWriter& book, const TTransactionRefs& tlist)
{
    const QString dateSeparator = ViewFormatState::DateSeparator();
    QStringList values;
    int row = 1;
    for (const TParsedTransaction* T : tlist) {
        if (!T)
            continue;
        TParsedTransactionView::Row(*T, true, values);
        const QString& datePattern = ViewFormatState::Current().date;
        for (int col = 0; col < values.size(); ++col) {
            const TColumnKind kind = TParsedTransactionView::ColumnKind(col);
            if (!writeCell(book, row, col, TypedCell(values[col], kind, datePattern, dateSeparator)))
                return false;
        }
        ++row;
    }
    return true;
}

} // namespace

bool TCSVHelper::CreateExcel(TCSVTarget CSVTarget, const TTransactionRefs& tlist, const QString& filename)
{
    const TCurrentFormatsGuard keepGridFormats;
    const TWorkbookFormat format = formatFor(filename, CSVTarget);
    return WriteFileReplacing(filename, [&](const QString& tempPath) {
        std::unique_ptr<IWorkbookWriter> book = format == TWorkbookFormat::Xls
            ? NewXlsWriter(tempPath, kSheetName)
            : NewXlsxWriter(tempPath, kSheetName);
        return book && writeHeader(*book) && writeRows(*book, tlist) && book->Finish();
    });
}
