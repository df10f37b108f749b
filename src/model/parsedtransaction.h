#pragma once
// One transaction as a reader (the statement parser) found it, and everything
// the grid, the mappings and the writers read back from it.
//
// Ownership
// - Whoever holds a transaction owns it: the list the parser appends to
//   (std::vector<std::unique_ptr<TParsedTransaction>>), then the grid row the
//   list hands it to. Only that owner destroys it.
// - Account() is a back-reference to an account of the account registry and
//   not owned; the account keeps a non-owning pointer back. Each side clears
//   the other when it goes away: the transaction's destructor takes it out of
//   its account, and an account's destructor detaches its transactions (their
//   Account() becomes null). Neither pointer can dangle and nothing is freed
//   twice.
// - A transaction is in at most one account, and at most once. Every way of
//   moving it (AssignAccount, SwitchAccount, TParsedAccount::AddTransaction)
//   takes it out of its old account first.
// - Splits() owns the split lines. Split lines belong to no account.
//
// Writers have side effects that readers rely on: texts are stored through
// NormalizeText, nearly every writer sets the touched flag (a reader can tell
// whether it filled anything in), and the amount, memo and category writers
// record that a value was supplied. Dates are day counts (whole days since 30
// December 1899, see TDateHelper); 0 means no date.
//
// Unguarded, like the account registry it refers to: a transaction belongs
// to the thread of its account's registry.

#include <QString>

#include <memory>
#include <vector>

class TParsedAccount;

class TParsedTransaction {
public:
    // Every text empty, every number, date and flag 0/false, Rate 1, no
    // splits, no account.
    TParsedTransaction();
    // As above, then added to `anAccount` when it is not null.
    explicit TParsedTransaction(TParsedAccount* anAccount);
    // As above, then AssignAccount(anAccountLabel, aFileName).
    TParsedTransaction(const QString& anAccountLabel, const QString& aFileName);
    // Frees the split lines, then leaves the account.
    ~TParsedTransaction();

    TParsedTransaction(const TParsedTransaction&) = delete;
    TParsedTransaction& operator=(const TParsedTransaction&) = delete;

    // --- Account -----------------------------------------------------------
    TParsedAccount* Account() const { return FAccount; }
    // The first registry account whose label is `anAccountLabel` (a new one
    // for `aFileName` when none has it) becomes this transaction's account.
    TParsedAccount* AssignAccount(const QString& anAccountLabel, const QString& aFileName);
    // Moves the transaction to `anAccount`; null changes nothing and answers
    // null.
    TParsedAccount* SwitchAccount(TParsedAccount* anAccount);

    // --- Plain values ------------------------------------------------------
    int Row() const { return FRow; }
    void SetRow(int v) { touch(FRow, v); }
    int Id() const { return FId; }
    int TransactionId() const { return FTransactionId; }
    void SetTransactionId(int v) { touch(FTransactionId, v); }
    const QString& RawDate() const { return Rare().RawDate; }
    void SetRawDate(const QString& v) { touch(RareForWrite().RawDate, v); }

    double Date() const { return FDate; }
    // Also fills InitiatedDate while that is 0 and keeps the account's
    // MinDate/MaxDate up to date.
    void SetDate(double v);
    double SettleDate() const { return Rare().SettleDate; }
    void SetSettleDate(double v) { touch(RareForWrite().SettleDate, v); }
    double TradeDate() const { return Rare().TradeDate; }
    void SetTradeDate(double v) { touch(RareForWrite().TradeDate, v); }
    double InitiatedDate() const { return FInitiatedDate; }
    void SetInitiatedDate(double v) { touch(FInitiatedDate, v); }

    // 0 unknown, 1 debit (money out), 2 credit (money in).
    int TransactionType() const { return FTransactionType; }
    void SetTransactionType(int v) { touch(FTransactionType, v); }

    // Money in and money out as magnitudes; Amount is their difference.
    double AmountIn() const { return FAmountIn; }
    void SetAmountIn(double v);
    double AmountOut() const { return FAmountOut; }
    void SetAmountOut(double v);
    double Amount() const { return FAmountIn - FAmountOut; }
    // Positive: money in; zero or negative: money out. Clears the other side.
    void SetAmount(double v);

    int Category() const { return FCategory; }
    void SetCategory(int v) { touch(FCategory, v); }
    double Rate() const { return FRate; }
    void SetRate(double v) { touch(FRate, v); }
    const QString& RawClass() const { return Rare().RawClass; }
    void SetRawClass(const QString& v) { touch(RareForWrite().RawClass, v); }
    const QString& ParentClass() const { return Rare().ParentClass; }
    void SetParentClass(const QString& v) { touch(RareForWrite().ParentClass, v); }
    const QString& IIFType() const { return Rare().IIFType; }
    void SetIIFType(const QString& v) { touch(RareForWrite().IIFType, v); }

    // The category as read. Writing it also sets MappedCategory and
    // HasCategory.
    const QString& RawJustCategory() const { return Rare().RawJustCategory; }
    void SetRawCategory(const QString& v);
    // Tags joined by " /": "Home, Trip ,Car" is stored as "Home /Trip /Car".
    const QString& RawTag() const { return Rare().RawTag; }
    void SetRawTag(const QString& v);
    const QString& RawMemo() const { return FRawMemo; }
    void SetRawMemo(const QString& v) { touchText(FRawMemo, v); }
    // The description line; writing it sets HasMemo.
    const QString& Memo() const { return FMemo; }
    void SetMemo(const QString& v);
    // Writing the payee also overwrites MappedPayee, undoing a mapping.
    const QString& Payee() const { return FPayee; }
    void SetPayee(const QString& v);
    const QString& RawName() const { return Rare().RawName; }
    void SetRawName(const QString& v) { touchText(RareForWrite().RawName, v); }
    const QString& NameType() const { return Rare().NameType; }
    void SetNameType(const QString& v) { touchText(RareForWrite().NameType, v); }
    // The unique transaction identifier.
    const QString& Reference() const { return FReference; }
    void SetReference(const QString& v) { touchText(FReference, v); }
    // The reference text that the grid and the Xero layout show.
    const QString& Reference2() const { return FReference2; }
    void SetReference2(const QString& v) { touchText(FReference2, v); }
    const QString& CheckNum() const { return FCheckNum; }
    void SetCheckNum(const QString& v) { touchText(FCheckNum, v); }
    // The debit/credit text as found in the source.
    const QString& TransType() const { return FTransType; }
    void SetTransType(const QString& v) { touch(FTransType, v); }
    int AlreadyAdded() const { return FAlreadyAdded; }
    void SetAlreadyAdded(int v) { touch(FAlreadyAdded, v); }

    // Running balance after this transaction (not the account's balance).
    double Balance() const { return FBalance; }
    void SetBalance(double v) { touch(FBalance, v); }
    const QString& Address() const { return Rare().Address; }
    void SetAddress(const QString& v) { touchText(RareForWrite().Address, v); }
    const QString& Address2() const { return Rare().Address2; }
    void SetAddress2(const QString& v) { touchText(RareForWrite().Address2, v); }
    const QString& Cleared() const { return Rare().Cleared; }
    void SetCleared(const QString& v) { touch(RareForWrite().Cleared, v); }
    const QString& Reimbursed() const { return Rare().Reimbursed; }
    void SetReimbursed(const QString& v) { touch(RareForWrite().Reimbursed, v); }

    // --- Investments -------------------------------------------------------
    const QString& InvestmentAction() const { return Rare().InvestmentAction; }
    void SetInvestmentAction(const QString& v) { touch(RareForWrite().InvestmentAction, v); }
    // The only text writer that leaves the touched flag alone.
    const QString& RawInvestmentAction() const { return Rare().RawInvestmentAction; }
    void SetRawInvestmentAction(const QString& v) { RareForWrite().RawInvestmentAction = v; }
    const QString& SecurityName() const { return Rare().SecurityName; }
    void SetSecurityName(const QString& v) { touch(RareForWrite().SecurityName, v); }
    const QString& SecurityID() const { return Rare().SecurityID; }
    void SetSecurityID(const QString& v) { touch(RareForWrite().SecurityID, v); }
    const QString& Ticker() const { return Rare().Ticker; }
    void SetTicker(const QString& v) { touch(RareForWrite().Ticker, v); }
    const QString& SecurityType() const { return Rare().SecurityType; }
    void SetSecurityType(const QString& v) { touch(RareForWrite().SecurityType, v); }
    // The stored price, or when that is 0 and both Quantity and Amount are
    // not, (|Amount| - |Commission|) / |Quantity| to 4 decimal places.
    double Price() const;
    void SetPrice(double v) { touch(RareForWrite().Price, v); }
    double Quantity() const { return Rare().Quantity; }
    void SetQuantity(double v) { touch(RareForWrite().Quantity, v); }
    double Commission() const { return Rare().Commission; }
    void SetCommission(double v) { touch(RareForWrite().Commission, v); }
    double AmountTransferred() const { return Rare().AmountTransferred; }
    void SetAmountTransferred(double v) { touch(RareForWrite().AmountTransferred, v); }

    bool isTouched() const { return FTouched; }

    // --- Where the statement prints it --------------------------------------
    // The page number and the top (page units) of the row the parser read
    // this transaction from, and the index of its table among the parse's
    // tables; 0, 0 and -1 when it was not read from a page. Kept apart from
    // the touched flag: they say where a value came from, not what it is.
    struct TSource {
        int Page = 0;
        int Top = 0;
        int Table = -1;
        // The union of the row's elements' boxes, in page units (300 per
        // inch, from the page's top left corner); empty (Right < Left) when
        // not known.
        int BoxLeft = 0;
        int BoxTop = 0;
        int BoxRight = -1;
        int BoxBottom = -1;
        bool HasBox() const { return BoxRight >= BoxLeft && BoxBottom >= BoxTop; }
    };
    const TSource& Source() const { return FSource; }
    void SetSource(const TSource& v) { FSource = v; }

    // --- Splits ------------------------------------------------------------
    using TSplitList = std::vector<std::unique_ptr<TParsedTransaction>>;
    const TSplitList& Splits() const { return Rare().Splits; }
    // Takes ownership of `split` (taken out of its account, if any) and
    // answers it; null and this transaction itself are refused (null).
    TParsedTransaction* AddSplit(std::unique_ptr<TParsedTransaction> split);
    // Amount / MappedCategory of split `part` (from 0); 0 or empty when out
    // of range.
    double GetSplitAmounts(int part) const;
    QString GetSplitCategory(int part) const;
    bool SplitPart() const { return FSplitPart; }
    void SetSplitPart(bool v) { touch(FSplitPart, v); }
    bool SplitParent() const { return FSplitParent; }
    void SetSplitParent(bool v) { touch(FSplitParent, v); }

    double Fees() const { return Rare().Fees; }
    void SetFees(double v) { touch(RareForWrite().Fees, v); }
    double Markup() const { return Rare().Markup; }
    void SetMarkup(double v) { touch(RareForWrite().Markup, v); }
    const QString& OptionSellType() const { return Rare().OptionSellType; }
    void SetOptionSellType(const QString& v) { touch(RareForWrite().OptionSellType, v); }
    const QString& OptionBuyType() const { return Rare().OptionBuyType; }
    void SetOptionBuyType(const QString& v) { touch(RareForWrite().OptionBuyType, v); }
    bool IsAdjustment() const { return FIsAdjustment; }
    void SetIsAdjustment(bool v) { touch(FIsAdjustment, v); }
    const QString& Entry() const { return Rare().Entry; }
    void SetEntry(const QString& v) { touch(RareForWrite().Entry, v); }
    bool Billable() const { return FBillable; }
    void SetBillable(bool v) { touch(FBillable, v); }

    bool HasCategory() const { return FHasCategory; }
    bool HasMemo() const { return FHasMemo; }
    bool HasAmount() const { return FHasAmount; }

    // --- Mapping -----------------------------------------------------------
    const QString& MappedPayee() const { return FMappedPayee; }
    void SetMappedPayee(const QString& v) { touchText(FMappedPayee, v); }
    const QString& InvItem() const { return Rare().InvItem; }
    void SetInvItem(const QString& v) { touch(RareForWrite().InvItem, v); }
    // The transaction's own currency, else the account's, else empty.
    QString Currency() const;
    void SetCurrency(const QString& v) { touchText(FCurrency, v); }
    const QString& MappedCategory() const { return FMappedCategory; }
    void SetMappedCategory(const QString& v) { touch(FMappedCategory, v); }

    // --- Derived texts -----------------------------------------------------
    // Payee when it is not empty, else Memo.
    QString Description() const;
    QString DescriptionOriginal() const { return Description(); }
    // Memo and Reference2 joined by a blank, trimmed.
    QString Notes() const;

    // --- The account's values (empty, or 0, without an account) ------------
    QString FileName() const;
    QString AccountName() const;
    QString BankID() const;
    QString BranchID() const;
    QString AccountRawType() const;
    QString IntuBID() const;
    QString FinancialOrganization() const;
    QString FinancialOrganizationID() const;
    // The account's GetAccountID().
    QString AccountID() const;
    quint8 AccountType() const;
    quint8 FinalAccountType() const;
    int AccountOrderId() const;
    double AccountBalance() const;
    // The parent account's AccountName, AccountID, AccountRawType.
    QString ParentAccountName() const;
    QString ParentAccountID() const;
    QString ParentAccountType() const;

private:
    friend class TParsedAccount; // keeps FAccount in step with its list

    template <typename T> void touch(T& field, const T& value)
    {
        field = value;
        FTouched = true;
    }
    void touchText(QString& field, const QString& value);

    // The fields a statement row rarely or never fills (investment, option,
    // address and class fields, splits...) live apart and are made on the
    // first write: a long statement holds hundreds of thousands of rows, and
    // these would otherwise be most of each row's size. Reading one that was
    // never written gives its default from a shared empty record.
    struct TRareFields {
        QString RawDate;
        double SettleDate = 0;
        double TradeDate = 0;
        QString RawClass;
        QString ParentClass;
        QString IIFType;
        QString RawJustCategory;
        QString RawTag;
        QString RawName;
        QString NameType;
        QString Address;
        QString Address2;
        QString Cleared;
        QString Reimbursed;
        QString InvestmentAction;
        QString RawInvestmentAction;
        QString SecurityName;
        QString SecurityID;
        QString Ticker;
        QString SecurityType;
        double Price = 0;
        double Quantity = 0;
        double Commission = 0;
        double AmountTransferred = 0;
        TSplitList Splits;
        double Fees = 0;
        double Markup = 0;
        QString OptionSellType;
        QString OptionBuyType;
        QString Entry;
        QString InvItem;
    };
    const TRareFields& Rare() const { return FRare ? *FRare : NoRareFields(); }
    TRareFields& RareForWrite();
    static const TRareFields& NoRareFields();

    TParsedAccount* FAccount = nullptr;
    std::unique_ptr<TRareFields> FRare;
    double FDate = 0;
    double FInitiatedDate = 0;
    double FAmountIn = 0;
    double FAmountOut = 0;
    double FRate = 1.0;
    double FBalance = 0;
    int FRow = 0;
    int FId = 0;
    int FTransactionId = 0;
    int FTransactionType = 0;
    int FCategory = 0;
    int FAlreadyAdded = 0;
    TSource FSource;
    bool FTouched = false;
    bool FSplitPart = false;
    bool FSplitParent = false;
    bool FIsAdjustment = false;
    bool FBillable = false;
    bool FHasCategory = false;
    bool FHasMemo = false;
    bool FHasAmount = false;
    QString FRawMemo;
    QString FMemo;
    QString FPayee;
    QString FReference;
    QString FReference2;
    QString FCheckNum;
    QString FTransType;
    QString FMappedPayee;
    QString FCurrency;
    QString FMappedCategory;
};
