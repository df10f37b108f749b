#include "output/outputtargets.h"

#include <QHash>

namespace {

struct TTargetList {
    QStringList names;
    QHash<QString, int> positions;
};

const TTargetList& targets()
{
    static const TTargetList list = [] {
        TTargetList l;
        l.names = {
            QStringLiteral("Regular CSV"),
            QStringLiteral("XLSX Excel"),
            QStringLiteral("XLS Excel"),
            QStringLiteral("CSV Quickbooks Online"),
            QStringLiteral("CSV Xero"),
            QStringLiteral("Quicken Mac (CSV Mint)"),
            QStringLiteral("POSH"),
            QStringLiteral("Clipboard"),
            QStringLiteral("OFX"),
            QStringLiteral("QFX"),
            QStringLiteral("QIF"),
            QStringLiteral("CAMT.053"),
            QStringLiteral("hledger / Ledger journal"),
            QStringLiteral("Beancount"),
        };
        for (int i = 0; i < l.names.size(); ++i)
            l.positions.insert(l.names[i], i);
        return l;
    }();
    return list;
}

} // namespace

const QStringList& CSVTargetNames()
{
    return targets().names;
}

int CSVTargetIndex(const QString& name)
{
    return targets().positions.value(name, -1);
}

void FillCSVTargets(QStringList* list)
{
    const TTargetList& t = targets();
    if (list)
        *list = t.names;
}

bool IsStatementFormat(TCSVTarget target)
{
    return target >= CSVTarget::OFX && target < CSVTarget::Count;
}
