// The totals under the grid: the ticked rows' count and money, and each
// account's printed opening and closing against opening + net, a broken
// check leading to the first row that breaks.

#include "gui/mainwindow.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>

#include <cmath>

namespace {

const QString kAccountLink = QStringLiteral("account:");

QString Money(double value)
{
    // -0.00 reads as a fault where there is none.
    if (std::abs(value) < 0.005)
        value = 0;
    return QString::number(value, 'f', 2);
}

QString AccountLine(const TAccountTotals& a, std::size_t index)
{
    QStringList parts;
    if (a.hasOpening)
        parts << QStringLiteral("opening %1").arg(Money(a.opening));
    if (a.hasClosing)
        parts << QStringLiteral("closing %1").arg(Money(a.closing));
    if (a.hasOpening)
        parts << QStringLiteral("opening + net %1").arg(Money(a.opening + a.net));
    else
        parts << QStringLiteral("net %1").arg(Money(a.net));
    QString verdict;
    if (!a.hasBalances)
        verdict = QStringLiteral("no balances found");
    else if (a.reconciles)
        verdict = QStringLiteral("OK");
    else if (a.hasOpening && a.hasClosing)
        verdict = QStringLiteral("off by %1").arg(Money(a.opening + a.net - a.closing));
    else
        verdict = QStringLiteral("does not reconcile");
    if (a.hasBalances && !a.reconciles && a.firstBroken) {
        verdict += QStringLiteral(", <a href=\"%1%2\">first broken row %3</a>")
                       .arg(kAccountLink)
                       .arg(index)
                       .arg(a.firstBroken->Row());
    }
    return a.label.toHtmlEscaped() + QStringLiteral(": ") + parts.join(QStringLiteral(", ")).toHtmlEscaped()
        + QStringLiteral(" \u2014 ") + verdict;
}

} // namespace

QLabel* TfmMain::BuildTotals(QWidget* parent)
{
    laTotals = new QLabel(parent);
    laTotals->setObjectName(QStringLiteral("laTotals"));
    laTotals->setTextFormat(Qt::RichText);
    laTotals->setWordWrap(true);
    laTotals->setTextInteractionFlags(Qt::TextBrowserInteraction);
    laTotals->setOpenExternalLinks(false);
    laTotals->hide();
    connect(laTotals, &QLabel::linkActivated, this, &TfmMain::TotalsLinkActivated);
    return laTotals;
}

void TfmMain::ShowTotals()
{
    if (FWorkflow->RowCount() == 0) {
        laTotals->clear();
        laTotals->hide();
        return;
    }
    const TConverterWorkflow::TTickedTotals t = FWorkflow->TickedTotals();
    QStringList lines { QStringLiteral("Ticked: %1 \u00b7 money in %2 \u00b7 money out %3 \u00b7 net %4")
                            .arg(t.count)
                            .arg(Money(t.moneyIn), Money(t.moneyOut), Money(t.net)) };
    const std::vector<TAccountTotals>& accounts = FWorkflow->AccountTotals();
    for (std::size_t i = 0; i < accounts.size(); ++i)
        lines << AccountLine(accounts[i], i);
    laTotals->setText(lines.join(QStringLiteral("<br>")));
    laTotals->show();
}

void TfmMain::TotalsLinkActivated(const QString& link)
{
    if (!link.startsWith(kAccountLink))
        return;
    bool ok = false;
    const std::size_t index = link.mid(kAccountLink.size()).toULongLong(&ok);
    const std::vector<TAccountTotals>& accounts = FWorkflow->AccountTotals();
    if (!ok || index >= accounts.size())
        return;
    const int row = FWorkflow->RowOf(accounts[index].firstBroken);
    if (row < 0)
        return;
    const QModelIndex cell = lvImport->model()->index(row, 0);
    lvImport->selectionModel()->setCurrentIndex(
        cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvImport->scrollTo(cell, QAbstractItemView::PositionAtCenter);
    lvImport->setFocus(Qt::OtherFocusReason);
}
