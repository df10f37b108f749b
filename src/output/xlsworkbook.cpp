// XLS (Excel 97-2003): the BIFF8 stream of TBiff8Workbook stored as the
// "Workbook" stream of an OLE2 compound file, which libgsf writes.

#include "output/biff8workbook.h"
#include "output/workbookwriter.h"

#include <QFile>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>

namespace {

// Streams shorter than this would go into the compound file's mini stream,
// which some readers of the Workbook stream do not expect; padding after the
// last EOF record is ignored by every reader.
constexpr qsizetype kMinWorkbookStream = 4096;

// Unreferences a GObject when it goes out of scope.
template <typename T> struct TGObjectRef {
    T* p = nullptr;
    ~TGObjectRef()
    {
        if (p)
            g_object_unref(p);
    }
};

// The compound file holding `stream` as "Workbook"; empty on failure.
QByteArray compoundFile(const QByteArray& stream)
{
    TGObjectRef<GsfOutput> sink { gsf_output_memory_new() };
    TGObjectRef<GsfOutfile> ole { gsf_outfile_msole_new(sink.p) };
    if (!ole.p)
        return QByteArray();
    TGObjectRef<GsfOutput> child { gsf_outfile_new_child(ole.p, "Workbook", FALSE) };
    if (!child.p)
        return QByteArray();
    const bool written = gsf_output_write(child.p, static_cast<size_t>(stream.size()),
                             reinterpret_cast<const guint8*>(stream.constData()))
        != FALSE;
    const bool childClosed = gsf_output_close(child.p) != FALSE;
    const bool oleClosed = gsf_output_close(GSF_OUTPUT(ole.p)) != FALSE;
    if (!written || !childClosed || !oleClosed)
        return QByteArray();
    const auto size = static_cast<qsizetype>(gsf_output_size(sink.p));
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.p));
    if (!bytes || size <= 0)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(bytes), size);
}

class TXlsWriter final : public IWorkbookWriter {
public:
    TXlsWriter(QString path, QString sheetName)
        : FPath(std::move(path))
        , FSheetName(std::move(sheetName))
    {
    }

    bool WriteText(int row, int col, const QString& text) override
    {
        return FBook.AddText(row, col, CellText(text));
    }

    bool WriteNumber(int row, int col, double value, const QString& numberFormat) override
    {
        return FBook.AddNumber(row, col, value, numberFormat);
    }

    bool Finish() override
    {
        QByteArray stream = FBook.Stream(FSheetName);
        if (stream.size() < kMinWorkbookStream)
            stream.append(QByteArray(kMinWorkbookStream - stream.size(), '\0'));
        const QByteArray file = compoundFile(stream);
        if (file.isEmpty())
            return false;
        QFile out(FPath);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        if (out.write(file) != file.size() || !out.flush())
            return false;
        out.close();
        return out.error() == QFileDevice::NoError;
    }

private:
    QString FPath;
    QString FSheetName;
    TBiff8Workbook FBook;
};

} // namespace

std::unique_ptr<IWorkbookWriter> NewXlsWriter(const QString& path, const QString& sheetName)
{
    return std::make_unique<TXlsWriter>(path, sheetName);
}
