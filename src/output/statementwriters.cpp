#include "output/statementwriters.h"

#include "output/camtwriter.h"
#include "output/filereplace.h"
#include "output/journalwriter.h"
#include "output/ofxwriter.h"
#include "output/qifwriter.h"
#include "output/textencoding.h"

QByteArray StatementFormatBytes(TCSVTarget target, const TExportBatch& batch, const TExportOptions& options)
{
    switch (target) {
    case CSVTarget::OFX:
    case CSVTarget::QFX: {
        QByteArray bytes;
        const QString text = OfxText(batch, options, target == CSVTarget::QFX ? TOfxFlavour::Qfx : TOfxFlavour::Ofx);
        return EncodeInCodePage(text, "WINDOWS-1252", bytes) ? bytes : QByteArray();
    }
    case CSVTarget::QIF:
        return QifText(batch, options).toUtf8();
    case CSVTarget::CAMT053:
        return CamtXml(batch, options);
    case CSVTarget::HledgerJournal:
        return HledgerJournal(batch, options).toUtf8();
    case CSVTarget::Beancount:
        return BeancountJournal(batch, options).toUtf8();
    default:
        return {};
    }
}

bool WriteStatementFormat(
    TCSVTarget target, const TExportBatch& batch, const TExportOptions& options, const QString& fileName)
{
    if (!IsStatementFormat(target))
        return false;
    const QByteArray bytes = StatementFormatBytes(target, batch, options);
    // OFX always holds its header and CAMT.053 its document: empty means
    // the code page or the XML writer failed.
    if (bytes.isEmpty() && (target == CSVTarget::OFX || target == CSVTarget::QFX || target == CSVTarget::CAMT053))
        return false;
    return WriteFileReplacing(fileName, bytes);
}
