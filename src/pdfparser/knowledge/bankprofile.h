#pragma once
// The banks whose layouts the parser knows by name, and what it does
// differently for each: one table of named flags (BankProfile) instead of
// bank numbers tested here and there in the walk, the tables and the
// emission.
//
// A flag describes a layout, not a bank: "the description column shifts",
// "a totals line does not end the table". The walk and the table logic ask
// the profile of the bank detected so far (TParseState::Profile()); a bank
// not named here, or none, has every flag off.

#include <QString>

// The banks the detection rules name (bankdetect.cpp). The numbers are the
// codes the log shows ("bank:4"); Unknown until a rule fires.
enum class TBank : int {
    Unknown = 0,
    RBC = 1,
    TDCanada = 2,
    TDCanadaCards = 3,
    HSBC = 4,
    CapitalOne = 5,
    Chase = 6,
    NAB = 7,
    TD = 8,
    ANZ = 9,
    AmericanExpress = 10,
    NCB = 11,
    WellsFargo = 12,
    BBT = 13,
    BanqueDeSavoie = 14,
    RBCCards = 15,
    KeyBank = 16,
    BankOfAmerica = 17,
    Frost = 18,
    Citizens = 19,
    FNB = 20,
    PNC = 21,
    Smile = 22,
    Santander = 23,
    AAdvantage = 24,
    NavyFederal = 25,
    BMO = 26,
    ABSA = 27,
    Discover = 29,
    BMOHarris = 30,
    Barclays = 31,
    TrueEarnings = 32,
    USBank = 33,
    Guilford = 34,
    Commonwealth = 35,
};

// The code as the log writes it.
inline int BankNumber(TBank bank)
{
    return static_cast<int>(bank);
}

struct TBankProfile {
    TBank Bank = TBank::Unknown;

    // --- what the statement is ------------------------------------------------
    // Detection goes on reading page text: the bank may still turn out to be
    // a more specific one (a bank's card arm).
    bool BankMayBeRefined = false;
    // The statement is always a card statement, or always a bank account.
    bool AlwaysCard = false;
    bool AlwaysBankAccount = false;

    // --- text repair ------------------------------------------------------------
    // Values printed twice over in one piece ("12.3412.34").
    bool ValuesPrintedTwice = false;
    // Dates printed "dd.mm" that must be read as "dd/mm".
    bool ShortDottedDates = false;

    // --- sections and tables ----------------------------------------------------
    // Every section starts with its own column titles (the header is not kept
    // from one section to the next).
    bool NewHeaderPerSection = false;
    // Column titles are looked for in check tables only.
    bool HeaderSearchInCheckTablesOnly = false;
    // Column titles are never looked for.
    bool NoHeaderSearch = false;
    // Rows under a header begin at a date only.
    bool RowsStartAtDates = false;
    // A header row repeated on a new page continues the section.
    bool PageHeaderContinuesSection = false;
    // Two titles in a row do not start a new table.
    bool TitlePairKeepsTable = false;
    // No section title is assembled from the page's text lines.
    bool NoAssembledSectionTitles = false;
    // A totals line does not end the table.
    bool TotalsKeepTable = false;
    // Statement information ("Account summary") does not close the table.
    bool StatementInfoKeepsTable = false;
    // A transfers section keeps the debit flag of the table before.
    bool TransfersKeepDebitFlag = false;
    // Debit and credit section titles do not open sections.
    bool IgnoresDebitTitles = false;
    bool IgnoresCreditTitles = false;
    // Debit, check and credit sections come with their own column titles.
    bool DebitSectionHasOwnHeader = false;
    bool CheckSectionHasOwnHeader = false;
    bool CreditSectionHasOwnHeader = false;
    // A new table never takes the column titles of the one before.
    bool NeverKeepsHeader = false;
    // A table opened without a section title drops the titles before.
    bool UntitledTableDropsHeader = false;
    // A table that keeps the titles of a table with rows loses its signs.
    bool KeptHeaderDropsSigns = false;
    // Tables carry no debit, credit or check flag.
    bool TablesUnsigned = false;

    // --- column titles and rows -------------------------------------------------
    // A header row may begin with the balance title.
    bool BalanceTitleOpensHeader = false;
    // "Activity" before "Description" (or an amount title) is one title.
    bool ActivityDescriptionTitle = false;
    // An amount title closes the header row on its right.
    bool AmountTitleBoundsHeader = false;
    // A header with every column kind is complete without a balance title.
    bool FullHeaderWithoutBalance = false;
    // A title holding a point (".") is no title.
    bool PointedWordsNotTitles = false;
    // Whole numbers in a check section are row numbers, not check numbers.
    bool NumbersNotChecks = false;
    // Only the first date of a headerless row is a date column.
    bool OneDateColumn = false;
    // A row may begin with a number that has the date glued to it.
    bool RowStartsWithNumberAndDate = false;
    // The amount of a row ends it.
    bool AmountEndsRow = false;
    // A value beyond the header's right edge belongs to a value column.
    bool ValueBeyondHeaderRight = false;
    // A line lower than the row's middle starts the next row.
    bool LowerLineStartsRow = false;
    // The description column shifts: text at its start begins a row.
    bool ShiftingDescriptionColumn = false;
    // A payment-type word begins a row.
    bool PaymentTypeStartsRow = false;

    // --- emission -----------------------------------------------------------------
    // Bank-account tables are listed newest first.
    bool AccountListsReversed = false;
    // Card tables carry no credit flag.
    bool CardCreditsUnsigned = false;
};

// The profile of `bank`; every flag off for a bank without one.
const TBankProfile& BankProfile(TBank bank);
