// The whole PDF path, extraction, page walk and emission, through one
// engine: the input is written to a file and handed to the statement parser
// as the program does with a statement the user chose; then the balance
// check of what was found and the check of the file's index.
#include "fuzzentries.h"

#include "model/accountregistry.h"
#include "model/parsedtransaction.h"
#include "pdfparser/balance/balancestatement.h"
#include "pdfparser/engines/pdfengineerror.h"
#include "pdfparser/engines/pdffilecheck.h"
#include "pdfparser/extraction/pdflibraries.h"
#include "pdfparser/parsedstatement.h"
#include "recognition/clock.h"
#include "recognition/regional.h"
#include "recognition/datehelper.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace {

int ParseWith(std::uint8_t engine, const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("statement.pdf"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    // The walk learns the year and the date order from the statement; each
    // input starts from the same state.
    TRecognitionContext start(Regional(), Today());
    TDateHelper::SetPreferredDateFormat(start, QStringLiteral("m/d/y"));
    Accounts().Clear();
    {
        TParseRequest request;
        request.FileName = path;
        request.PDFLibrary = engine;
        // A protected file is tried once with a wrong password, then given
        // up, as when the user cancels the prompt. The parse also checks
        // the printed balances against the rows, as the program does next.
        int asked = 0;
        request.Password = [&asked](const QString&) -> std::optional<QString> {
            if (asked++ > 0)
                return std::nullopt;
            return QStringLiteral("wrong");
        };
        try {
            ParseStatement(request, start);
        } catch (const EPdfError&) {
            // A damaged file is an expected answer, not a fault.
        }
    }
    // The look at the file's own index that tells a damaged file.
    CheckPdfFile(path);
    Accounts().Clear();
    return 0;
}

} // namespace

int FuzzPdfMuPdf(const std::uint8_t* data, std::size_t size)
{
    return ParseWith(kMuPDFLibrary, data, size);
}

int FuzzPdfPoppler(const std::uint8_t* data, std::size_t size)
{
    return ParseWith(kPopplerLibrary, data, size);
}

int FuzzPdfIndex(const std::uint8_t* data, std::size_t size)
{
    CheckPdfBytes(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
