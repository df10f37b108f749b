#include "app/mapping.h"

#include "app/payeesahead.h"

#include "app/settingskeys.h"
#include "app/storage.h"
#include "model/descriptioncleanup.h"
#include "model/parsedtransaction.h"

#include <QSet>

#include <algorithm>

void TMappingTables::Load(const TStorage& storage)
{
    QStringList lines;
    storage.Read(SettingsKeys::PayeeMapping, lines);
    payee = TMappingTable::FromLines(lines);
    lines.clear();
    storage.Read(SettingsKeys::PayeeCategoryMapping, lines);
    payeeCategory = TMappingTable::FromLines(lines);
    lines.clear();
    storage.Read(SettingsKeys::CategoryMapping, lines);
    category = TMappingTable::FromLines(lines);
}

void TMappingTables::Store(TStorage& storage)
{
    Cleanup();
    storage.Write(SettingsKeys::PayeeMapping, payee.ToLines());
    storage.Write(SettingsKeys::PayeeCategoryMapping, payeeCategory.ToLines());
    storage.Write(SettingsKeys::CategoryMapping, category.ToLines());
}

void TMappingTables::Cleanup()
{
    category.Cleanup();
    payeeCategory.Cleanup();
    payee.Cleanup();
}

namespace {

// The first half of ApplyNamesAndMemo: sets the memo and gives the name the
// payee is to be.
QString SetMemoAndTakeName(TParsedTransaction& t, const TNameOptions& options)
{
    QString memo = t.RawMemo();
    QString name = t.RawName();
    if (options.switchPayeeAndMemo)
        std::swap(memo, name);
    t.SetMemo(memo);
    if (t.Memo().isEmpty() && !t.Reference2().isEmpty())
        t.SetMemo(QStringLiteral("Reference ") + t.Reference2());
    return name;
}

// Does the payee come from the memo (the second half of ApplyNamesAndMemo)?
bool PayeeFromMemo(const QString& name, const TNameOptions& options)
{
    return name.isEmpty() && options.duplicateNameAsMemo;
}

void SetPayee(TRecognitionContext& ctx, TParsedTransaction& t, const QString& name, const TNameOptions& options,
    const TPayeesAhead& ahead)
{
    if (!name.isEmpty())
        t.SetPayee(name);
    else if (options.duplicateNameAsMemo)
        t.SetPayee(ahead.Payee(ctx, t.Memo()));
    else
        t.SetPayee(QString());
}

} // namespace

void ApplyNamesAndMemo(TRecognitionContext& ctx, TParsedTransaction& t, const TNameOptions& options)
{
    const QString name = SetMemoAndTakeName(t, options);
    SetPayee(ctx, t, name, options, TPayeesAhead());
}

void FillTransactionMapping(
    TRecognitionContext& ctx, TParsedTransaction& t, const TMappingTables& tables, const TNameOptions& options)
{
    ApplyNamesAndMemo(ctx, t, options);
    t.SetMappedPayee(MapValue(t.Payee(), tables.payee, t.Payee(), /*wholeValue=*/false));
    const QString fromPayee = MapValue(t.Payee(), tables.payeeCategory, t.RawJustCategory(), /*wholeValue=*/true);
    t.SetMappedCategory(MapValue(t.RawJustCategory(), tables.category, fromPayee, /*wholeValue=*/true));
    for (const auto& split : t.Splits())
        split->SetMappedCategory(MapValue(split->RawJustCategory(), tables.category, split->RawJustCategory(), /*wholeValue=*/true));
}

namespace {

void SortWithoutCase(QStringList& list)
{
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

// An input the table has already is skipped: AddRow refuses it, except an
// empty one.
void Offer(TMappingTable& table, const QString& input)
{
    if (input.isEmpty() && table.HasInput(input))
        return;
    table.AddRow(input, QString());
}

} // namespace

void FillPayeeCategoryMapping(TRecognitionContext& ctx, const std::vector<TParsedTransaction*>& transactions,
    TMappingTables& tables, const TNameOptions& options)
{
    tables.Cleanup();
    // Every memo first (a transaction's memo is its own business), so that
    // the payees taken from them can be worked out ahead, together.
    std::vector<QString> names(transactions.size());
    QStringList asked;
    for (std::size_t i = 0; i < transactions.size(); ++i) {
        if (!transactions[i])
            continue;
        names[i] = SetMemoAndTakeName(*transactions[i], options);
        if (PayeeFromMemo(names[i], options))
            asked.append(transactions[i]->Memo());
    }
    const TPayeesAhead ahead(ctx, asked);
    // Each text is offered once: offered again, a table refuses it (it holds
    // it, or the same text in another case, since its first offer), so the
    // repeats of a statement's payees are left out before the sort, which
    // keeps the first of every text in row order.
    QStringList payees, categories;
    QSet<QString> seenPayees, seenCategories;
    const auto keep = [](QStringList& list, QSet<QString>& seen, const QString& text) {
        if (!text.isEmpty() && !seen.contains(text)) {
            seen.insert(text);
            list.append(text);
        }
    };
    for (std::size_t i = 0; i < transactions.size(); ++i) {
        TParsedTransaction* t = transactions[i];
        if (!t)
            continue;
        SetPayee(ctx, *t, names[i], options, ahead);
        keep(payees, seenPayees, t->Payee());
        keep(categories, seenCategories, t->RawJustCategory());
    }
    SortWithoutCase(payees);
    SortWithoutCase(categories);
    for (const QString& p : payees) {
        Offer(tables.payeeCategory, p);
        Offer(tables.payee, p);
    }
    for (const QString& c : categories)
        Offer(tables.category, c);
}
