// Turning tables into transactions: table set-up (signs, reversal, check
// tables), the cells of a row, and the end of a row (continuation lines, the
// drop rules, the year correction).

#include "pdfparser/emission/emission.h"

#include "pdfparser/emission/balancesigns.h"
#include "pdfparser/emission/gridorder.h"
#include "pdfparser/emission/signsurvey.h"

#include "model/descriptioncleanup.h"
#include "model/parsedaccount.h"
#include "model/parsedtransaction.h"
#include "pdfparser/elements/page.h"
#include "pdfparser/tables/completetable.h"
#include "pdfparser/knowledge/vocabulary.h"
#include "recognition/datehelper.h"
#include "services/log/applog.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Where a row's elements lie on its page, for a preview to show it.
void AddBoxes(TParsedTransaction::TSource& source, const TLine& row)
{
    for (const TTextElement* e : row.Texts) {
        if (!source.HasBox()) {
            source.BoxLeft = e->Left;
            source.BoxTop = e->Top;
            source.BoxRight = e->Right();
            source.BoxBottom = e->Bottom();
            continue;
        }
        source.BoxLeft = std::min(source.BoxLeft, e->Left);
        source.BoxTop = std::min(source.BoxTop, e->Top);
        source.BoxRight = std::max(source.BoxRight, e->Right());
        source.BoxBottom = std::max(source.BoxBottom, e->Bottom());
    }
}

} // namespace

namespace {

// The second and third transactions of a row are read only when their
// columns lie right of the first transaction's (at least the third title,
// respectively the sixth).
constexpr int kSecondSetAfter = 2;
constexpr int kThirdSetAfter = 5;
// Log separators: "line" and 35 "=", "pt.free" and 33 "!".
constexpr int kLineRuleWidth = 35;
constexpr int kFreeRuleWidth = 33;

enum TTransactionTypeCode { kTypeDebit = 1, kTypeCredit = 2 };

const TKeywordList& DebitTypeWords()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("DIRECT DEBIT","DEBIT","DR","DB","D","0","AF","DŽBITO","D_BITO","DBITO","DÉBITO")"));
    return list;
}

const TKeywordList& CreditTypeWords()
{
    static const TKeywordList list(QString::fromUtf8(
        R"("CREDIT","CR","KREDIT","C","1","BIJ","CRŽDITO","CR_DITO","CRDITO","CRÉDITO")"));
    return list;
}

const TKeywordList& NotBalanceLines()
{
    static const TKeywordList list(QStringLiteral(R"("CREDIT BALANCE","DEBIT BALANCE","SERVICE")"));
    return list;
}

const TKeywordList& TotalWords()
{
    static const TKeywordList list(QStringLiteral(R"("NIL","TOTAL","LESSTHAN")"));
    return list;
}

// Two amounts closer than half a cent are the same printed amount.
constexpr double kCentTolerance = 0.005;

QString DateText(double day)
{
    const QDate d = TDateHelper::ToQDate(day);
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MMM/dd")) : QStringLiteral("0");
}

// MoneyText and DateText make texts for the log only: their callers ask
// LogEnabled() first, so that a run without a log does not format every
// row's amount and date.
QString MoneyText(double v)
{
    return QString::number(v, 'f', 2);
}

QString JoinedWithBlank(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return b;
    return a + QLatin1Char(' ') + b;
}

std::unique_ptr<TParsedTransaction> NewTransaction()
{
    return std::make_unique<TParsedTransaction>(TParsedAccount::GetAccountLabel(QString(), QString(), QString()), QString());
}

bool SideActive(const TSideColumns& side, int after)
{
    return side.Date > after && side.Amount > after
        && (side.Check > after || side.Description > after || side.Type > after || side.Reference > after);
}

// The transactions one row makes.
struct TRowTransactions {
    std::unique_ptr<TParsedTransaction> t;
    std::unique_ptr<TParsedTransaction> u;
    std::unique_ptr<TParsedTransaction> v;
    // The row's date came from the row before or from a made-up cell.
    bool inherited = false;
};

// The page each table row starts on. Rows refer to their pages' elements,
// so one pass over the pages' elements finds them all. A row's first cell
// with text stands for the row (the empty cells a table makes up for a
// row belong to no page).
using TRowPages = std::unordered_map<const TLine*, int>;

TRowPages FindRowPages(const TCompleteTableList& tables, const TPageList& pages)
{
    std::unordered_map<const TTextElement*, const TLine*> rowOf;
    for (const std::unique_ptr<TCompleteTable>& table : tables) {
        for (const std::unique_ptr<TLine>& row : table->Lines) {
            const auto cell = std::find_if(
                row->Texts.begin(), row->Texts.end(), [](const TTextElement* e) { return !e->Value().isEmpty(); });
            if (cell != row->Texts.end())
                rowOf.emplace(*cell, row.get());
        }
    }
    TRowPages out;
    if (rowOf.empty())
        return out;
    for (const std::unique_ptr<TPage>& page : pages) {
        for (const std::unique_ptr<TTextElement>& e : page->Texts) {
            const auto found = rowOf.find(e.get());
            if (found != rowOf.end())
                out.emplace(found->second, page->Number);
        }
    }
    return out;
}

class TEmitter {
public:
    TEmitter(const TParseState& state, TTransactionList& out, const TRowPages& rowPages)
        : FState(state)
        , FOut(out)
        , FRowPages(rowPages)
    {
    }

    // A card statement's printed signs are the issuer's (purchases plain,
    // payments with a minus) unless most signed amounts over all its tables
    // are negative: then they are the holder's (purchases with a minus, as
    // a bank account would print them), and the signs stay as printed.
    void LearnCardSides(const TCompleteTableList& tables);

    void EmitTable(TCompleteTable& table, int index);

private:
    bool IsCreditCard() const { return FState.StatementType == StatementTypeCreditCard; }

    void SetUpTable(TCompleteTable& table);
    void ApplyBankRules(TCompleteTable& table) const;
    static void LogHeader(const TCompleteTable& table);
    void SurveySigns(TCompleteTable& table);
    bool MixedTable() const;

    void EmitRow(const TCompleteTable& table, const TLine& row);
    void ApplyCell(const TCompleteTable& table, TRowTransactions& r, const TTextElement& e, int k);
    void DateCell(TRowTransactions& r, const TTextElement& e, const char* label);
    double SignedAmount(const TCompleteTable& table, const TTextElement& e) const;
    static double BalanceValue(const TCompleteTable& table, const TTextElement& e);
    static void CheckCell(TParsedTransaction& t, const TTextElement& e);
    static void DescriptionCell(TParsedTransaction& t, const TTextElement& e);
    static void TypeCell(TParsedTransaction& t, const TTextElement& e);
    static void FeedSide(const TCompleteTable& table, std::unique_ptr<TParsedTransaction>& side,
        const TSideColumns& columns, const TTextElement& e, int k, const char* label);

    void FinishRow(const TCompleteTable& table, TRowTransactions& r);
    bool IsUsable(const TParsedTransaction& t, bool inherited) const;
    bool IsSectionTotal(const TParsedTransaction& t) const;
    static void Finalise(const TCompleteTable& table, TParsedTransaction& t);
    void FinishSide(std::unique_ptr<TParsedTransaction>& side, int group);

    const TParseState& FState;
    TTransactionList& FOut;
    const TRowPages& FRowPages;
    // A card statement prints its amounts from the holder's side.
    bool FCardHolderSide = false;
    // Where the row being emitted is printed.
    TParsedTransaction::TSource FSource;
    int FTableIndex = -1;
    // The most recent date of a date cell, across tables.
    double FLastDate = 0;
    TColumnMap FMap;
    // The transaction last appended from the current table.
    TParsedTransaction* FPrevious = nullptr;
    // Where the current table's transactions begin in FOut.
    std::size_t FTableStart = 0;
    // The amount of the current table's last dropped total line (0: none).
    double FDroppedTotal = 0;
    // The signs and marks of the current table's amount column.
    TSignSurvey FSurvey;
    // The group (0: the row's first transaction) of each transaction
    // appended from the current table.
    std::vector<int> FGroups;
};

void TEmitter::EmitTable(TCompleteTable& table, int index)
{
    FTableIndex = index;
    if (table.skip) {
        LogText("skip");
        return;
    }
    SetUpTable(table);
    FTableStart = FOut.size();
    FDroppedTotal = 0;
    FGroups.clear();
    for (const std::unique_ptr<TLine>& row : table.Lines)
        EmitRow(table, *row);
    if (OrderGridDownColumns(FOut, FTableStart, FGroups))
        LogText("grid read down its columns");
    TurnSignsByRunningBalance(FOut, FTableStart, FOut.size());
}

void TEmitter::SetUpTable(TCompleteTable& table)
{
    ApplyBankRules(table);
    LogHeader(table);
    QStringList titles;
    for (const TTextElement* title : table.Header.Texts)
        titles.append(title->Value());
    FMap = MapColumns(titles, table.checks);
    SurveySigns(table);
    if (IsCreditCard() && !FCardHolderSide)
        table.reversed = true;
    if (FMap.Check >= 0) {
        if (table.credits) {
            FMap.Check = -1;
        } else if (!MixedTable()) {
            // A check register: every row is money out.
            table.debits = true;
            table.checks = true;
        }
    }
    FPrevious = nullptr;
    LogText("debits:", table.debits, " credits:", table.credits, " checks:", table.checks, " reversed:",
        table.reversed);
}

void TEmitter::LearnCardSides(const TCompleteTableList& tables)
{
    if (!IsCreditCard())
        return;
    TSignCount count;
    for (const std::unique_ptr<TCompleteTable>& table : tables) {
        if (table->skip)
            continue;
        QStringList titles;
        for (const TTextElement* title : table->Header.Texts)
            titles.append(title->Value());
        const TSignCount one = CountUnmarkedSigns(*table, MapColumns(titles, table->checks).Amount);
        count.Negative += one.Negative;
        count.Positive += one.Positive;
    }
    FCardHolderSide = count.Negative > count.Positive;
    if (FCardHolderSide)
        LogText("card amounts printed from the holder's side:", count.Negative, "negative,", count.Positive,
            "positive");
}

void TEmitter::ApplyBankRules(TCompleteTable& table) const
{
    if (FState.Profile().AccountListsReversed && FState.StatementType == StatementTypeBankAccount)
        table.reversed = true;
    if (FState.Profile().CardCreditsUnsigned && FState.StatementType == StatementTypeCreditCard)
        table.credits = false;
}

void TEmitter::LogHeader(const TCompleteTable& table)
{
    if (!LogEnabled())
        return;
    LogText(table.HeaderText);
    LogText("=Header=");
    for (const TTextElement* title : table.Header.Texts)
        LogText(title->Left, ":", title->Value());
    LogText(table.Header.Texts.empty() ? "=Empty Header=" : "=Header End=");
}

// A signed amount column holding both signs is printed with its signs: the
// section's debit or credit meaning no longer applies.
void TEmitter::SurveySigns(TCompleteTable& table)
{
    FSurvey = SurveyAmountColumn(table, FMap.Amount);
    table.HasNegatives = FSurvey.Negatives;
    table.HasPositives = FSurvey.Positives;
    if (FSurvey.MixedSigns()) {
        table.credits = false;
        table.debits = false;
    }
}

// A table that shows money in beside its checks: a credit column, both plain
// signs, or credit marks. Its rows keep their own signs.
bool TEmitter::MixedTable() const
{
    return FMap.Credit >= 0 || FSurvey.MixedSigns() || FSurvey.CreditMarks > 0;
}

void TEmitter::EmitRow(const TCompleteTable& table, const TLine& row)
{
    if (LogEnabled())
        LogText("line", QString(kLineRuleWidth, QLatin1Char('=')));
    TRowTransactions r;
    r.t = NewTransaction();
    const auto page = FRowPages.find(&row);
    FSource = { page != FRowPages.end() ? page->second : 0, row.Top, FTableIndex };
    AddBoxes(FSource, row);
    r.t->SetSource(FSource);
    for (int k = 0; k < static_cast<int>(row.Texts.size()); ++k) {
        const TTextElement& e = *row.Texts[static_cast<size_t>(k)];
        LogText(e.Left, ":", e.Value());
        ApplyCell(table, r, e, k);
        if (SideActive(FMap.Second, kSecondSetAfter))
            FeedSide(table, r.u, FMap.Second, e, k, "Reference2:");
        if (SideActive(FMap.Third, kThirdSetAfter))
            FeedSide(table, r.v, FMap.Third, e, k, "Reference3:");
    }
    FinishRow(table, r);
}

// The cell at index `k` feeds the column whose title has that index.
void TEmitter::ApplyCell(const TCompleteTable& table, TRowTransactions& r, const TTextElement& e, int k)
{
    TParsedTransaction& t = *r.t;
    if (k == FMap.Date) {
        DateCell(r, e, "Date:");
    } else if (k == FMap.PostDate) {
        if (e.DateValue() > 0)
            DateCell(r, e, "Post Date:");
    } else if (k == FMap.Debit) {
        if (e.isAmount()) {
            t.SetAmountOut(std::fabs(e.AmountValue()));
            if (LogEnabled())
                LogText("Amount Out:", e.Value(), "::", MoneyText(t.AmountOut()));
        }
    } else if (k == FMap.Credit) {
        if (e.isAmount()) {
            t.SetAmountIn(std::fabs(e.AmountValue()));
            if (LogEnabled())
                LogText("Amount In:", e.Value(), "::", MoneyText(t.AmountIn()));
        }
    } else if (k == FMap.Amount) {
        if (e.isAmount()) {
            t.SetAmount(SignedAmount(table, e));
            if (LogEnabled())
                LogText("Amount:", e.Value(), "::", MoneyText(t.Amount()));
        }
    } else if (k == FMap.Check) {
        CheckCell(t, e);
    } else if (k == FMap.Description) {
        DescriptionCell(t, e);
    } else if (k == FMap.Reference) {
        t.SetReference2(e.Value());
        if (t.CheckNum().isEmpty())
            t.SetCheckNum(ExtractCheckNumber(t.RawMemo()));
        LogText("Reference/Check:", e.Value(), "::", t.Reference2());
        LogText("-Memo:", t.RawMemo());
        LogText("-Check:", t.CheckNum());
    } else if (k == FMap.Type) {
        TypeCell(t, e);
    } else if (k == FMap.Balance) {
        t.SetBalance(BalanceValue(table, e));
    }
}

// A date cell without a date (an empty cell, a wrapped line) gives the row
// the date of the row before.
void TEmitter::DateCell(TRowTransactions& r, const TTextElement& e, const char* label)
{
    TParsedTransaction& t = *r.t;
    const double d = e.DateValue();
    if (d > 0) {
        t.SetDate(d);
        FLastDate = d;
        r.inherited = e.IsArtificial();
    } else if (t.Date() == 0) {
        t.SetDate(FLastDate);
        r.inherited = true;
    }
    // The date is written out only for the log.
    if (LogEnabled())
        LogText(label, e.Value(), "::", DateText(t.Date()));
}

// A debit or credit mark printed with the amount says which way the money
// went on either kind of statement; so does the absence of the one mark a
// table prints. Without either, the table's direction and the kind of
// statement decide.
double TEmitter::SignedAmount(const TCompleteTable& table, const TTextElement& e) const
{
    double s = e.AmountValue();
    TAmountMark mark = AmountMark(e.Value());
    if (mark == TAmountMark::None && s >= 0)
        mark = FSurvey.UnmarkedMeaning();
    if (mark == TAmountMark::Credit)
        return std::fabs(s);
    if (mark == TAmountMark::Debit)
        return -std::fabs(s);
    if (IsCreditCard() && (table.debits || table.credits))
        return table.debits ? -std::fabs(s) : std::fabs(s);
    if (table.reversed)
        s = -s;
    else if (table.debits)
        s = -std::fabs(s);
    else if (table.credits && s < 0)
        s = std::fabs(s);
    return s;
}

// A balance marked "CR" or "DR" is in credit or overdrawn, in the account
// holder's view, on either kind of statement.
double TEmitter::BalanceValue(const TCompleteTable& table, const TTextElement& e)
{
    const double v = e.AmountValue();
    switch (AmountMark(e.Value())) {
    case TAmountMark::Credit:
        return std::fabs(v);
    case TAmountMark::Debit:
        return -std::fabs(v);
    case TAmountMark::None:
        break;
    }
    return table.reversed ? -v : v;
}

// "1043^ GROCERY": the check number, then a description after the marker.
void TEmitter::CheckCell(TParsedTransaction& t, const TTextElement& e)
{
    const QString& v = e.Value();
    int p = v.indexOf(QLatin1Char('^'));
    const int star = v.indexOf(QLatin1Char('*'));
    if (p >= 0 && star > p)
        p = star;
    if (p < 0) {
        t.SetCheckNum(CleanCheckNumber(v));
    } else {
        const QString after = v.mid(p + 1).trimmed();
        if (!after.isEmpty())
            t.SetRawMemo(JoinedWithBlank(t.RawMemo(), after));
        t.SetCheckNum(CleanCheckNumber(v.left(p)));
    }
    LogText("=Check:", v, "::", t.CheckNum());
    LogText("-Memo:", t.RawMemo());
}

void TEmitter::DescriptionCell(TParsedTransaction& t, const TTextElement& e)
{
    t.SetRawMemo(JoinedWithBlank(t.RawMemo(), StripPaymentPrefixes(e.Context(), e.Value(), e.Wrapped())));
    if (t.CheckNum().isEmpty())
        t.SetCheckNum(ExtractCheckNumber(t.RawMemo()));
    LogText("=Memo:", e.Value(), "::", t.RawMemo());
    LogText("-Check:", t.CheckNum());
}

void TEmitter::TypeCell(TParsedTransaction& t, const TTextElement& e)
{
    if (e.Value().isEmpty())
        return;
    if (MatchesIn(e.Value(), DebitTypeWords(), TMatchMode::Exact))
        t.SetTransactionType(kTypeDebit);
    else if (MatchesIn(e.Value(), CreditTypeWords(), TMatchMode::Exact))
        t.SetTransactionType(kTypeCredit);
    t.SetTransType(e.Value());
    LogText("Memo1:", e.Value(), "::", t.TransType());
}

// A transaction printed beside the row's first one.
void TEmitter::FeedSide(const TCompleteTable& table, std::unique_ptr<TParsedTransaction>& side,
    const TSideColumns& columns, const TTextElement& e, int k, const char* label)
{
    if (!side)
        side = NewTransaction();
    if (k == columns.Date) {
        double d = 0;
        if (TDateHelper::ConvertDate(e.Context(), e.Value(), d, 0) && d > 0)
            side->SetDate(d);
    } else if (k == columns.Amount) {
        const double v = e.AmountValue();
        side->SetAmount(table.debits ? -std::fabs(v) : v);
    } else if (k == columns.Check) {
        side->SetCheckNum(CleanCheckNumber(e.Value()));
    } else if (k == columns.Description) {
        side->SetRawMemo(e.Value());
        if (side->CheckNum().isEmpty())
            side->SetCheckNum(ExtractCheckNumber(side->RawMemo()));
    } else if (k == columns.Reference) {
        side->SetReference2(e.Value());
        LogText(label, e.Value(), "::", side->Reference2());
    } else if (k == columns.Type) {
        side->SetTransType(e.Value());
    }
}

void TEmitter::FinishRow(const TCompleteTable& table, TRowTransactions& r)
{
    TParsedTransaction& t = *r.t;
    // A line with a date and words but no amount continues the description
    // of the transaction before it. A line that prints a running balance is
    // a balance line ("Ending Balance 1,548.09"), not a wrapped description.
    if (FPrevious != nullptr && !t.HasAmount() && t.Date() > 0 && !t.RawMemo().isEmpty() && t.Balance() == 0
        && !MatchesIn(t.RawMemo(), Sections::BalancePhrases(), TMatchMode::Starts))
        FPrevious->SetRawMemo(FPrevious->RawMemo() + QLatin1Char(' ') + t.RawMemo());
    // A printed amount of 0.00 on a dated row (a waived fee) is a transaction
    // all the same; without a date of its own it is a summary figure
    // ("Interest charged in 2024 0.00").
    const bool zeroRow = t.HasAmount() && t.Amount() == 0 && !r.inherited;
    if ((t.Amount() != 0 || zeroRow) && IsUsable(t, r.inherited)) {
        Finalise(table, t);
        FPrevious = r.t.get();
        FOut.push_back(std::move(r.t));
        FGroups.push_back(0);
    } else {
        if (t.Amount() != 0 && MatchesIn(t.RawMemo(), TotalWord(), TMatchMode::Contains))
            FDroppedTotal = std::fabs(t.Amount());
        if (LogEnabled())
            LogText("pt.free", QString(kFreeRuleWidth, QLatin1Char('!')));
        r.t.reset();
        FPrevious = nullptr;
    }
    FinishSide(r.u, 1);
    FinishSide(r.v, 2);
}

// The drop rules: balance and total lines, rows without words or date.
bool TEmitter::IsUsable(const TParsedTransaction& t, bool inherited) const
{
    const QString m = t.RawMemo() + t.CheckNum();
    const bool balanceLine = MatchesIn(m, Sections::BalancePhrases(), TMatchMode::Contains)
        && !MatchesIn(m, NotBalanceLines(), TMatchMode::Contains);
    const bool moneyColumn = FMap.Amount >= 0 || FMap.Debit >= 0 || FMap.Credit >= 0;
    if (balanceLine && inherited && moneyColumn)
        return false;
    if (MatchesIn(m, TotalWords(), TMatchMode::Exact))
        return false;
    if (inherited && m.isEmpty())
        return false;
    if (inherited && IsSectionTotal(t))
        return false;
    if (t.Date() <= 0)
        return false;
    return !(balanceLine && t.AmountIn() != 0 && t.AmountOut() != 0);
}

// A line without a date of its own that speaks of a total and whose amount
// is the sum of the rows right above it ("Total service fees -1.81" under
// fees of 0.40 and 1.41, "2 item(s) totaling 1.81") totals a section; it is no transaction, even
// when its words keep it off the balance lines ("SERVICE"). A purchase at a
// shop named "Total..." has its own amount, which is almost never the sum of
// the rows before it. A total line that repeats the amount of the total
// line dropped just before ("TOTAL 702.10", then "TOTAL AMOUNT DUE 702.10")
// is one too.
bool TEmitter::IsSectionTotal(const TParsedTransaction& t) const
{
    if (!MatchesIn(t.RawMemo(), TotalWord(), TMatchMode::Contains))
        return false;
    const double amount = std::fabs(t.Amount());
    if (FDroppedTotal > 0 && std::fabs(amount - FDroppedTotal) < kCentTolerance)
        return true;
    double sum = 0;
    for (std::size_t i = FOut.size(); i > FTableStart; --i) {
        sum += FOut[i - 1]->Amount();
        if (std::fabs(std::fabs(sum) - amount) < kCentTolerance)
            return true;
    }
    return false;
}

void TEmitter::Finalise(const TCompleteTable& table, TParsedTransaction& t)
{
    if (t.TransactionType() == kTypeDebit)
        t.SetAmount(-std::fabs(t.Amount()));
    else if (t.TransactionType() == kTypeCredit)
        t.SetAmount(std::fabs(t.Amount()));
    if (!t.TransType().isEmpty()) {
        t.SetRawMemo((t.RawMemo() + QLatin1Char(' ') + t.TransType()).trimmed());
        t.SetTransType(QString());
    }
    t.SetDate(CorrectYearForPeriod(t.Date(), table.fromdate, table.todate));
    if (t.RawMemo().isEmpty() && !t.CheckNum().isEmpty())
        t.SetRawMemo(QStringLiteral("Check #") + t.CheckNum());
    t.SetRawMemo(t.RawMemo());
}

void TEmitter::FinishSide(std::unique_ptr<TParsedTransaction>& side, int group)
{
    if (!side)
        return;
    if (side->Amount() == 0 || side->Date() <= 0) {
        side.reset();
        return;
    }
    if (!side->TransType().isEmpty()) {
        side->SetRawMemo((side->RawMemo() + QLatin1Char(' ') + side->TransType()).trimmed());
        side->SetTransType(QString());
    }
    if (side->RawMemo().isEmpty() && !side->CheckNum().isEmpty())
        side->SetRawMemo(QStringLiteral("Check #") + side->CheckNum());
    side->SetSource(FSource);
    FOut.push_back(std::move(side));
    FGroups.push_back(group);
}

} // namespace

double CorrectYearForPeriod(double date, double fromdate, double todate)
{
    if (fromdate <= 0 || todate <= 0 || date <= 0)
        return date;
    const QDate d = TDateHelper::ToQDate(date);
    const QDate from = TDateHelper::ToQDate(fromdate);
    const QDate to = TDateHelper::ToQDate(todate);
    if (!d.isValid() || !from.isValid() || !to.isValid())
        return date;
    int year = d.year();
    if (d.month() >= from.month())
        year = from.year();
    if (to.month() >= d.month())
        year = to.year();
    const QDate moved(year, d.month(), d.day());
    if (year == d.year() || !moved.isValid())
        return date;
    return TDateHelper::DayCount(moved) + (date - std::floor(date));
}

void EmitTransactions(TRecognitionContext& ctx, const TCompleteTableList& tables, const TParseState& state,
    TTransactionList& transactions, const TPageList* pages)
{
    if (TDateHelper::RescanNeeded(ctx))
        TDateHelper::SetConfirmedAsPreferredDateFormat(ctx);
    const TRowPages rowPages = pages ? FindRowPages(tables, *pages) : TRowPages();
    TEmitter emitter(state, transactions, rowPages);
    emitter.LearnCardSides(tables);
    for (std::size_t i = 0; i < tables.size(); ++i)
        emitter.EmitTable(*tables[i], static_cast<int>(i));
}
