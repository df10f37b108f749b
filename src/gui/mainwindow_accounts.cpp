// The "Map Accounts:" panel at the top of the output column: a heading and
// one group per account with its target number and type.

#include "gui/mainwindow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

void TfmMain::AccountMappingCleared()
{
    for (QWidget* group : std::as_const(FAccountGroups))
        group->deleteLater();
    FAccountGroups.clear();
    if (AccountMappingLabel)
        AccountMappingLabel->deleteLater();
    AccountMappingLabel = nullptr;
}

void TfmMain::AccountSlotsAdded(const std::vector<TAccountSlot>& added)
{
    for (const TAccountSlot& slot : added)
        AddAccountGroup(slot);
}

namespace {

// Room for a group's title in the output column (its frame and margins
// taken off).
constexpr int kGroupTitleWidth = 220;

} // namespace

void TfmMain::AddAccountGroup(const TAccountSlot& slot)
{
    QWidget* column = FAccountLayout->parentWidget();
    if (!AccountMappingLabel) {
        AccountMappingLabel = new QLabel(FTexts.MapAccounts, column);
        AccountMappingLabel->setObjectName(QStringLiteral("AccountMappingLabel"));
        FAccountLayout->addWidget(AccountMappingLabel);
    }
    // A long account name is cut with "..." rather than widening the whole
    // column; the tool tip has it in full.
    auto* group = new QGroupBox(column);
    group->setTitle(group->fontMetrics().elidedText(slot.caption, Qt::ElideRight, kGroupTitleWidth));
    if (group->title() != slot.caption)
        group->setToolTip(slot.caption);
    group->setObjectName(QStringLiteral("AccountGroup%1").arg(slot.slot));
    auto* form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setVerticalSpacing(4);

    auto* number = new QComboBox(group);
    number->setObjectName(QStringLiteral("edAccountNumber%1").arg(slot.slot));
    number->setEditable(true);
    number->addItems(slot.offered);
    number->setCurrentText(slot.number);
    number->lineEdit()->setAlignment(Qt::AlignRight);
    // The type list offers nothing yet: the statement's own type is used.
    auto* type = new QComboBox(group);
    type->setObjectName(QStringLiteral("cbAccountType%1").arg(slot.slot));
    auto* nameLabel = new QLabel(FTexts.AccountName, group);
    nameLabel->setObjectName(QStringLiteral("laAccountName"));
    auto* typeLabel = new QLabel(FTexts.AccountType, group);
    typeLabel->setObjectName(QStringLiteral("laAccountType"));
    form->addRow(nameLabel, number);
    form->addRow(typeLabel, type);

    TParsedAccount* account = slot.account;
    connect(number, &QComboBox::currentTextChanged, this,
        [this, account](const QString& text) { FWorkflow->MappingAccountChange(account, text); });
    FAccountLayout->addWidget(group);
    FAccountGroups << group;
}
