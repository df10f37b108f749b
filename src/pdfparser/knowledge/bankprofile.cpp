/*
 * Answers which parsing flags apply to a bank by scanning a table that is built on the first call
 * and then stays unchanged. BankProfile compares the Bank field of the rows with the code asked
 * for and hands out a reference into the table, or to a shared default profile when no row
 * matches. TParseState::Profile() asks again at each call, so a newly detected bank takes effect
 * at the next question.
 */
#include "pdfparser/knowledge/bankprofile.h"

#include <algorithm>
#include <vector>

namespace {

// One row per bank with a layout of its own, flags named.
std::vector<TBankProfile> BuildProfiles()
{
    using B = TBank;
    // A row states the flags that are on; those left out keep the false given in TBankProfile.
    // Designated initialisers must follow the order of the struct's fields, so moving a field
    // there can stop rows here from compiling. The order of the rows is free, but a bank needs a
    // single row, since the search stops at the first match. The Unknown row keeps
    // BankMayBeRefined on before a bank is detected.
    return {
        { .Bank = B::Unknown, .BankMayBeRefined = true },
        { .Bank = B::RBC, .BankMayBeRefined = true, .ValuesPrintedTwice = true,
            .ShiftingDescriptionColumn = true },
        { .Bank = B::TDCanada, .BankMayBeRefined = true, .CheckSectionHasOwnHeader = true,
            .CreditSectionHasOwnHeader = true },
        { .Bank = B::TDCanadaCards, .AlwaysCard = true, .RowsStartAtDates = true, .TitlePairKeepsTable = true,
            .NoAssembledSectionTitles = true, .IgnoresDebitTitles = true, .ActivityDescriptionTitle = true,
            .AmountTitleBoundsHeader = true, .FullHeaderWithoutBalance = true },
        { .Bank = B::HSBC, .PaymentTypeStartsRow = true },
        { .Bank = B::CapitalOne, .IgnoresDebitTitles = true,
            .IgnoresCreditTitles = true, .NumbersNotChecks = true, .RowStartsWithNumberAndDate = true,
            .AmountEndsRow = true, .ValueBeyondHeaderRight = true, .LowerLineStartsRow = true },
        { .Bank = B::Chase, .NewHeaderPerSection = true, .HeaderSearchInCheckTablesOnly = true,
            .TotalsKeepTable = true, .DebitSectionHasOwnHeader = true, .CheckSectionHasOwnHeader = true,
            .CreditSectionHasOwnHeader = true, .OneDateColumn = true },
        { .Bank = B::TD, .FullHeaderWithoutBalance = true, .LowerLineStartsRow = true },
        { .Bank = B::AmericanExpress, .TotalsKeepTable = true, .IgnoresDebitTitles = true,
            .IgnoresCreditTitles = true, .DebitSectionHasOwnHeader = true, .CheckSectionHasOwnHeader = true },
        { .Bank = B::NCB, .BalanceTitleOpensHeader = true },
        { .Bank = B::BBT, .NewHeaderPerSection = true, .DebitSectionHasOwnHeader = true,
            .CheckSectionHasOwnHeader = true, .CreditSectionHasOwnHeader = true },
        { .Bank = B::BanqueDeSavoie, .ShortDottedDates = true },
        { .Bank = B::RBCCards, .AlwaysCard = true, .NoAssembledSectionTitles = true,
            .KeptHeaderDropsSigns = true, .AmountTitleBoundsHeader = true, .PointedWordsNotTitles = true,
            .ValueBeyondHeaderRight = true },
        { .Bank = B::KeyBank, .NewHeaderPerSection = true, .TransfersKeepDebitFlag = true },
        { .Bank = B::BankOfAmerica, .DebitSectionHasOwnHeader = true, .CheckSectionHasOwnHeader = true,
            .CreditSectionHasOwnHeader = true, .NeverKeepsHeader = true },
        { .Bank = B::Citizens, .DebitSectionHasOwnHeader = true, .CheckSectionHasOwnHeader = true,
            .CreditSectionHasOwnHeader = true },
        { .Bank = B::FNB, .AlwaysBankAccount = true, .KeptHeaderDropsSigns = true, .AccountListsReversed = true },
        { .Bank = B::PNC, .CheckSectionHasOwnHeader = true, .KeptHeaderDropsSigns = true },
        { .Bank = B::Smile, .StatementInfoKeepsTable = true },
        { .Bank = B::Santander, .DebitSectionHasOwnHeader = true, .CheckSectionHasOwnHeader = true,
            .CreditSectionHasOwnHeader = true },
        { .Bank = B::AAdvantage, .UntitledTableDropsHeader = true, .TablesUnsigned = true },
        { .Bank = B::NavyFederal, .UntitledTableDropsHeader = true, .TablesUnsigned = true },
        { .Bank = B::BMO, .TablesUnsigned = true, .CardCreditsUnsigned = true },
        { .Bank = B::ABSA, .UntitledTableDropsHeader = true },
        { .Bank = B::BMOHarris, .NeverKeepsHeader = true },
        { .Bank = B::Barclays, .PageHeaderContinuesSection = true },
        { .Bank = B::TrueEarnings, .NoHeaderSearch = true, .NeverKeepsHeader = true },
        { .Bank = B::USBank, .NeverKeepsHeader = true },
    };
}

} // namespace

const TBankProfile& BankProfile(TBank bank)
{
    static const std::vector<TBankProfile> profiles = BuildProfiles();
    // Returned for a bank without a row: TBank::NAB (7) is not in the table, so its profile says
    // Bank Unknown with BankMayBeRefined off, unlike the row for Unknown itself. The bank's code
    // must therefore come from TParseState::BankCode, not from the profile.
    static const TBankProfile none;
    const auto found = std::find_if(
        profiles.begin(), profiles.end(), [bank](const TBankProfile& p) { return p.Bank == bank; });
    // Both branches name static objects, so the returned reference stays valid; a temporary here
    // would leave it dangling.
    return found != profiles.end() ? *found : none;
}
