// Corrections typed into the grid, and undo and redo of every change the
// user makes to the rows: corrections, ticks, signs turned, the year.
//
// A change refers to its rows by their transactions, not by their places:
// the rows may be sorted between the change and its undo.

#include "app/converterworkflow.h"

#include "model/parsedtransaction.h"
#include "output/columntitles.h"
#include "recognition/datehelper.h"

namespace {

// Gives each field its own bit, so one number in FEdited can mark several corrected fields: fields
// with the values 0 and 2 together make 1 + 4 = 5.
unsigned Bit(TEditField field)
{
    return 1u << unsigned(field);
}

} // namespace

// The places are right only until the rows are next sorted, added or removed, so callers build the
// index afresh for each change.
std::unordered_map<const TParsedTransaction*, int> TConverterWorkflow::RowIndex() const
{
    std::unordered_map<const TParsedTransaction*, int> index;
    index.reserve(FRows.size());
    for (std::size_t i = 0; i < FRows.size(); ++i)
        index.emplace(FRows[i].transaction, int(i));
    return index;
}

// Each transaction carries its own tick value, so one call can restore a mixed set. Transactions
// that no longer have a row are skipped, and if none is left the balances are not worked out
// again.
void TConverterWorkflow::ApplyTicks(const TTicks& ticks)
{
    const auto index = RowIndex();
    std::vector<int> done;
    for (const auto& [t, ticked] : ticks) {
        const auto at = index.find(t);
        if (at == index.end())
            continue;
        FRows[size_t(at->second)].ticked = ticked;
        done.push_back(at->second);
    }
    NotifyRowsChanged(done);
    if (!done.empty())
        RecheckBalances();
}

// Turning a sign twice gives it back: the same step undoes and redoes.
void TConverterWorkflow::ApplyFlip(const std::vector<TParsedTransaction*>& turned, bool splits)
{
    const auto index = RowIndex();
    std::vector<int> done;
    for (TParsedTransaction* t : turned) {
        const auto at = index.find(t);
        if (at == index.end())
            continue;
        TTransactionRow& row = FRows[size_t(at->second)];
        t->SetAmount(-t->Amount());
        row.amountTurned = !row.amountTurned;
        if (splits) {
            for (const auto& split : t->Splits())
                split->SetAmount(-split->Amount());
            row.splitsTurned = !row.splitsTurned;
        }
        // The cells are made from the transaction, so this has to follow the turning of both the
        // amount and the splits.
        if (FMakesCells)
            row.cells = FOutput->ViewRow(*t);
        done.push_back(at->second);
    }
    NotifyRowsChanged(done);
    if (!done.empty())
        RecheckBalances();
}

// Finds the field by the column's title, not its number, so it holds for any order of columns. A
// column without a title, or with one not in the table, cannot be edited.
std::optional<TEditField> TConverterWorkflow::EditFieldOfColumn(int column) const
{
    const QString title = Header().value(column);
    if (title.isEmpty())
        return std::nullopt;
    const std::pair<TColumnTitle, TEditField> editable[] = { { TColumnTitle::Date, TEditField::Date },
        { TColumnTitle::Description, TEditField::Description }, { TColumnTitle::Amount, TEditField::Amount },
        { TColumnTitle::DocCheckNo, TEditField::CheckNumber } };
    for (const auto& [column, field] : editable) {
        if (ColumnTitle(column) == title)
            return field;
    }
    return std::nullopt;
}

// Fills either the number or the text, depending on the field, together with the whole mask of
// corrected fields. EditRow compares two such values, and ApplyEdit writes one back.
TConverterWorkflow::TFieldValue TConverterWorkflow::FieldValue(
    const TParsedTransaction& t, TEditField field) const
{
    TFieldValue v;
    const auto edited = FEdited.find(&t);
    v.edited = edited == FEdited.end() ? 0 : edited->second;
    switch (field) {
    case TEditField::Date:
        v.number = t.Date();
        break;
    case TEditField::Amount:
        v.number = t.Amount();
        break;
    case TEditField::Description:
        v.text = t.RawMemo();
        break;
    case TEditField::CheckNumber:
        v.text = t.CheckNum();
        break;
    }
    return v;
}

QString TConverterWorkflow::EditText(int row, TEditField field) const
{
    if (row < 0 || row >= RowCount())
        return {};
    const TParsedTransaction& t = *FRows[size_t(row)].transaction;
    switch (field) {
    case TEditField::Date:
        // A date of zero or less means the transaction has none, and the editor starts empty.
        return t.Date() > 0 ? TDateHelper::ToQDate(t.Date()).toString(Qt::ISODate) : QString();
    case TEditField::Amount:
        // Always two decimals and no thousands separators, whatever the locale: 1234.5 becomes
        // 1234.50.
        return QString::number(t.Amount(), 'f', 2);
    case TEditField::Description:
        return t.RawMemo();
    case TEditField::CheckNumber:
        return t.CheckNum();
    }
    return {};
}

// The one step behind a correction, its undo and its redo. It records nothing in the history
// itself, otherwise undoing would add new changes.
void TConverterWorkflow::ApplyEdit(TParsedTransaction* t, TEditField field, const TFieldValue& value)
{
    switch (field) {
    case TEditField::Date:
        t->SetDate(value.number);
        break;
    case TEditField::Amount:
        t->SetAmount(value.number);
        break;
    case TEditField::Description:
        t->SetRawMemo(value.text);
        break;
    case TEditField::CheckNumber:
        t->SetCheckNum(value.text);
        break;
    }
    // The mask is replaced as a whole. If the date was corrected first and then the amount,
    // undoing the amount brings back the mask with only the date's bit; undoing the date gives
    // zero and the entry goes, so FEdited lists only corrected transactions.
    if (value.edited)
        FEdited[t] = value.edited;
    else
        FEdited.erase(t);
    // The row is looked up now, because it may have moved since the correction was made.
    FillTransactionListItem(RowOf(t));
    RecheckBalances();
}

// Returns the message to show, or an empty string when the text was accepted, which includes text
// that changes nothing.
QString TConverterWorkflow::EditRow(int row, TEditField field, const QString& typed)
{
    if (FBusy)
        return QStringLiteral("A statement is being read.");
    if (row < 0 || row >= RowCount())
        return QStringLiteral("No such row.");
    TParsedTransaction* t = FRows[size_t(row)].transaction;
    // The row's own year comes first; the year option serves only rows without a date.
    const int year = t->Date() > 0 ? TDateHelper::ToQDate(t->Date()).year() : FOptions.year;
    const TEditValue read = ReadEdit(DescriptionContext(), field, typed, year);
    if (!read.ok)
        return read.error;
    const TFieldValue before = FieldValue(*t, field);
    TFieldValue after = before;
    after.number = read.number;
    after.text = read.text;
    after.edited |= Bit(field);
    // Retyping the same value neither marks the field as corrected nor adds an undo step.
    if (after.number == before.number && after.text == before.text)
        return {};
    ApplyEdit(t, field, after);
    // Both steps hold copies of the values but a bare pointer to the transaction, so the
    // transaction must outlive its history entries.
    FHistory.Push({ [this, t, field, before] { ApplyEdit(t, field, before); },
        [this, t, field, after] { ApplyEdit(t, field, after); } });
    return {};
}

bool TConverterWorkflow::IsEdited(int row, TEditField field) const
{
    if (row < 0 || row >= RowCount())
        return false;
    const auto edited = FEdited.find(FRows[size_t(row)].transaction);
    return edited != FEdited.end() && (edited->second & Bit(field)) != 0;
}

// Takes what ApplyYearState needs to restore everything a change of year touches. Transactions
// without a date are left out, so restoring does not alter them.
TConverterWorkflow::TYearState TConverterWorkflow::YearState()
{
    TYearState s;
    s.year = FOptions.year;
    s.yearSet = FYearSet;
    s.dates.reserve(FTransactions.size());
    for (const auto& t : FTransactions) {
        if (t->Date() > 0)
            s.dates.emplace_back(t.get(), t->Date());
    }
    // A copy of its own, so later changes to the current context do not reach the saved state.
    s.descriptions = std::make_shared<TRecognitionContext>(DescriptionContext());
    return s;
}

void TConverterWorkflow::ApplyYearState(const TYearState& state)
{
    FOptions.year = state.year;
    FYearSet = state.yearSet;
    for (const auto& [t, date] : state.dates)
        t->SetDate(date);
    // Copied again, not handed over, so that the same state can be applied each time the user
    // undoes or redoes.
    FDescriptions = std::make_unique<TRecognitionContext>(*state.descriptions);
    RepopulateItems();
    RecheckBalances();
    if (FListener)
        FListener->OptionsChanged();
}

// While a statement is being read the history is not touched, and the answer is false.
bool TConverterWorkflow::Undo()
{
    return !FBusy && FHistory.Undo();
}

bool TConverterWorkflow::Redo()
{
    return !FBusy && FHistory.Redo();
}
