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
    const QString& RawDate() const { return FRawDate; }
    void SetRawDate(const QString& v) { touch(FRawDate, v); }

    double Date() const { return FDate; }
    // Also fills InitiatedDate while that is 0 and keeps the account's
    // MinDate/MaxDate up to date.
    void SetDate(double v);
    double SettleDate() const { return FSettleDate; }
    void SetSettleDate(double v) { touch(FSettleDate, v); }
    double TradeDate() const { return FTradeDate; }
    void SetTradeDate(double v) { touch(FTradeDate, v); }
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
    const QString& RawClass() const { return FRawClass; }
    void SetRawClass(const QString& v) { touch(FRawClass, v); }
    const QString& ParentClass() const { return FParentClass; }
    void SetParentClass(const QString& v) { touch(FParentClass, v); }
    const QString& IIFType() const { return FIIFType; }
    void SetIIFType(const QString& v) { touch(FIIFType, v); }

    // The category as read. Writing it also sets MappedCategory and
    // HasCategory.
    const QString& RawJustCategory() const { return FRawJustCategory; }
    void SetRawCategory(const QString& v);
    // Tags joined by " /": "Home, Trip ,Car" is stored as "Home /Trip /Car".
    const QString& RawTag() const { return FRawTag; }
    void SetRawTag(const QString& v);
    const QString& RawMemo() const { return FRawMemo; }
    void SetRawMemo(const QString& v) { touchText(FRawMemo, v); }
    // The description line; writing it sets HasMemo.
    const QString& Memo() const { return FMemo; }
    void SetMemo(const QString& v);
    // Writing the payee also overwrites MappedPayee, undoing a mapping.
    const QString& Payee() const { return FPayee; }
    void SetPayee(const QString& v);
    const QString& RawName() const { return FRawName; }
    void SetRawName(const QString& v) { touchText(FRawName, v); }
    const QString& NameType() const { return FNameType; }
    void SetNameType(const QString& v) { touchText(FNameType, v); }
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
    const QString& Address() const { return FAddress; }
    void SetAddress(const QString& v) { touchText(FAddress, v); }
    const QString& Address2() const { return FAddress2; }
    void SetAddress2(const QString& v) { touchText(FAddress2, v); }
    const QString& Cleared() const { return FCleared; }
    void SetCleared(const QString& v) { touch(FCleared, v); }
    const QString& Reimbursed() const { return FReimbursed; }
    void SetReimbursed(const QString& v) { touch(FReimbursed, v); }

    // --- Investments -------------------------------------------------------
    const QString& InvestmentAction() const { return FInvestmentAction; }
    void SetInvestmentAction(const QString& v) { touch(FInvestmentAction, v); }
    // The only text writer that leaves the touched flag alone.
    const QString& RawInvestmentAction() const { return FRawInvestmentAction; }
    void SetRawInvestmentAction(const QString& v) { FRawInvestmentAction = v; }
    const QString& SecurityName() const { return FSecurityName; }
    void SetSecurityName(const QString& v) { touch(FSecurityName, v); }
    const QString& SecurityID() const { return FSecurityID; }
    void SetSecurityID(const QString& v) { touch(FSecurityID, v); }
    const QString& Ticker() const { return FTicker; }
    void SetTicker(const QString& v) { touch(FTicker, v); }
    const QString& SecurityType() const { return FSecurityType; }
    void SetSecurityType(const QString& v) { touch(FSecurityType, v); }
    // The stored price, or when that is 0 and both Quantity and Amount are
    // not, (|Amount| - |Commission|) / |Quantity| to 4 decimal places.
    double Price() const;
    void SetPrice(double v) { touch(FPrice, v); }
    double Quantity() const { return FQuantity; }
    void SetQuantity(double v) { touch(FQuantity, v); }
    double Commission() const { return FCommission; }
    void SetCommission(double v) { touch(FCommission, v); }
    double AmountTransferred() const { return FAmountTransferred; }
    void SetAmountTransferred(double v) { touch(FAmountTransferred, v); }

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
    const TSplitList& Splits() const { return FSplits; }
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

    double Fees() const { return FFees; }
    void SetFees(double v) { touch(FFees, v); }
    double Markup() const { return FMarkup; }
    void SetMarkup(double v) { touch(FMarkup, v); }
    const QString& OptionSellType() const { return FOptionSellType; }
    void SetOptionSellType(const QString& v) { touch(FOptionSellType, v); }
    const QString& OptionBuyType() const { return FOptionBuyType; }
    void SetOptionBuyType(const QString& v) { touch(FOptionBuyType, v); }
    bool IsAdjustment() const { return FIsAdjustment; }
    void SetIsAdjustment(bool v) { touch(FIsAdjustment, v); }
    const QString& Entry() const { return FEntry; }
    void SetEntry(const QString& v) { touch(FEntry, v); }
    bool Billable() const { return FBillable; }
    void SetBillable(bool v) { touch(FBillable, v); }

    bool HasCategory() const { return FHasCategory; }
    bool HasMemo() const { return FHasMemo; }
    bool HasAmount() const { return FHasAmount; }

    // --- Mapping -----------------------------------------------------------
    const QString& MappedPayee() const { return FMappedPayee; }
    void SetMappedPayee(const QString& v) { touchText(FMappedPayee, v); }
    const QString& InvItem() const { return FInvItem; }
    void SetInvItem(const QString& v) { touch(FInvItem, v); }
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

    int FRow = 0;
    int FId = 0;
    int FTransactionId = 0;
    QString FRawDate;
    double FDate = 0;
    double FSettleDate = 0;
    double FTradeDate = 0;
    double FInitiatedDate = 0;
    int FTransactionType = 0;
    double FAmountIn = 0;
    double FAmountOut = 0;
    int FCategory = 0;
    double FRate = 1.0;
    QString FRawClass;
    QString FParentClass;
    QString FIIFType;
    QString FRawJustCategory;
    QString FRawTag;
    QString FRawMemo;
    QString FMemo;
    QString FPayee;
    QString FRawName;
    QString FNameType;
    QString FReference;
    QString FReference2;
    QString FCheckNum;
    QString FTransType;
    int FAlreadyAdded = 0;
    TParsedAccount* FAccount = nullptr;
    double FBalance = 0;
    TSource FSource;
    QString FAddress;
    QString FAddress2;
    QString FCleared;
    QString FReimbursed;
    QString FInvestmentAction;
    QString FRawInvestmentAction;
    QString FSecurityName;
    QString FSecurityID;
    QString FTicker;
    QString FSecurityType;
    double FPrice = 0;
    double FQuantity = 0;
    double FCommission = 0;
    double FAmountTransferred = 0;
    bool FTouched = false;
    TSplitList FSplits;
    bool FSplitPart = false;
    bool FSplitParent = false;
    double FFees = 0;
    double FMarkup = 0;
    QString FOptionSellType;
    QString FOptionBuyType;
    bool FIsAdjustment = false;
    QString FEntry;
    bool FBillable = false;
    bool FHasCategory = false;
    bool FHasMemo = false;
    bool FHasAmount = false;
    QString FMappedPayee;
    QString FInvItem;
    QString FCurrency;
    QString FMappedCategory;
};
