// XLSX through libxlsxwriter. Constant-memory mode: each row goes to a
// temporary file as soon as the next one starts, so a long list costs no
// more memory than a short one.
//
// The library prints its own "[ERROR]" lines when a file cannot be made; they
// go to the log, and the caller tells the user once that the save failed.

#include "output/workbookwriter.h"

#include "output/stderrcapture.h"
#include "services/log/applog.h"

#include <QByteArray>
#include <QFile>
#include <QHash>

#include <xlsxwriter.h>

namespace {

void LogLibraryLines(const QByteArray& lines)
{
    if (!lines.trimmed().isEmpty())
        LogText("xlsx: ", QString::fromLocal8Bit(lines.trimmed()));
}

class TXlsxWriter final : public IWorkbookWriter {
public:
    TXlsxWriter(lxw_workbook* book, lxw_worksheet* sheet)
        : FBook(book)
        , FSheet(sheet)
    {
    }
    ~TXlsxWriter() override
    {
        // Not finished: free everything without writing the file.
        if (FBook)
            lxw_workbook_free(FBook);
    }
    TXlsxWriter(const TXlsxWriter&) = delete;
    TXlsxWriter& operator=(const TXlsxWriter&) = delete;

    bool WriteText(int row, int col, const QString& text) override
    {
        if (!FBook)
            return false;
        const QByteArray utf8 = CellText(text).toUtf8();
        return worksheet_write_string(FSheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                   utf8.constData(), nullptr)
            == LXW_NO_ERROR;
    }

    bool WriteNumber(int row, int col, double value, const QString& numberFormat) override
    {
        if (!FBook)
            return false;
        return worksheet_write_number(FSheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), value,
                   formatFor(numberFormat))
            == LXW_NO_ERROR;
    }

    bool Finish() override
    {
        if (!FBook)
            return false;
        // workbook_close writes the file and frees the workbook either way.
        TStandardErrorCapture capture;
        const lxw_error result = workbook_close(FBook);
        FBook = nullptr;
        LogLibraryLines(capture.Take());
        if (result != LXW_NO_ERROR)
            LogText("xlsx: the workbook was not written: ", lxw_strerror(result));
        return result == LXW_NO_ERROR;
    }

private:
    lxw_format* formatFor(const QString& numberFormat)
    {
        if (numberFormat.isEmpty())
            return nullptr;
        auto it = FFormats.constFind(numberFormat);
        if (it != FFormats.constEnd())
            return it.value();
        lxw_format* format = workbook_add_format(FBook);
        format_set_num_format(format, numberFormat.toUtf8().constData());
        FFormats.insert(numberFormat, format);
        return format;
    }

    lxw_workbook* FBook;
    lxw_worksheet* FSheet;
    QHash<QString, lxw_format*> FFormats; // owned by the workbook
};

} // namespace

std::unique_ptr<IWorkbookWriter> NewXlsxWriter(const QString& path, const QString& sheetName)
{
    lxw_workbook_options options {};
    options.constant_memory = LXW_TRUE;
    const QByteArray fileName = QFile::encodeName(path);
    const QByteArray name = sheetName.toUtf8();
    TStandardErrorCapture capture;
    lxw_workbook* book = workbook_new_opt(fileName.constData(), &options);
    lxw_worksheet* sheet = book ? workbook_add_worksheet(book, name.constData()) : nullptr;
    LogLibraryLines(capture.Take());
    if (!book)
        return nullptr;
    if (!sheet) {
        lxw_workbook_free(book);
        return nullptr;
    }
    return std::make_unique<TXlsxWriter>(book, sheet);
}

QString CellText(const QString& text)
{
    if (text.size() <= kMaxCellTextLength)
        return text;
    qsizetype cut = kMaxCellTextLength;
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut);
}
