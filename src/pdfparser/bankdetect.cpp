#include "pdfparser/bankdetect.h"

#include "services/log/applog.h"

#include <algorithm>

namespace {

TKeywordList Markers(const char* listText)
{
    return TKeywordList(QString::fromUtf8(listText));
}

// Web addresses are written without their dots (and hyphens): the matcher
// drops both from the statement text, so "www.anz.com.au" printed in a footer
// reads "WWWANZCOMAU" and contains the marker "wwwanzcom".
std::vector<TBankRow> BuildBankRows()
{
    using M = TMatchMode;
    return {
        { 15, { 0, 1 },
            Markers(R"("VISA Business Platinum Avion","ESSO VISA CLASSIC","RBC REWARDS VISA",)"
                    R"("RBC BUISNESS CASH BACK MASTERCARD","RBC Rewards","VISA PLATINUM")"),
            M::Contains },
        { 1, { 0 }, Markers(R"("RBC","ROYALBANKOFCANADA")"), M::Contains },
        { 35, { 0 }, Markers(R"("COMMONWEALTH")"), M::Contains },
        { 3, { 0, 2 }, Markers(R"("EMERALD")"), M::Contains },
        { 3, { 0 }, Markers(R"("TDCANADA","18009838472","TDSTM")"), M::Contains },
        { 2, { 0 }, Markers(R"("TDBANK","TDCANADA")"), M::Contains },
        { 30, { 0, 26 }, Markers(R"("BMOHARRIS","HARRISBANK")"), M::Contains },
        { 26, { 0 }, Markers(R"("BMO","Bank of Montreal")"), M::Contains },
        { 4, { 0 }, Markers(R"("HSBC")"), M::Contains },
        { 20, { 0 }, Markers(R"("fnbcoza","FNBBusiness")"), M::Contains }, // fnb.co.za
        { 6, { 0 }, Markers(R"("CHASE","JPMorgan Chase")"), M::Starts },
        { 5, { 0 }, Markers(R"("CAPITALONE")"), M::Contains },
        { 7, { 0 }, Markers(R"("NAB")"), M::Exact },
        { 8, { 0 }, Markers(R"("18662223456")"), M::Exact },
        { 9, { 0 }, Markers(R"("wwwanzcom")"), M::Contains }, // www.anz.com(.au)
        { 10, { 0 }, Markers(R"("American Express")"), M::Contains },
        { 21, { 0 }, Markers(R"("PNC")"), M::Contains },
        { 11, { 0 }, Markers(R"("NCB")"), M::Contains },
        { 12, { 0 }, Markers(R"("wellsfargocom")"), M::Contains }, // wellsfargo.com
        { 13, { 0 }, Markers(R"("BBT")"), M::Contains },
        { 16, { 0 }, Markers(R"("KEYBANK")"), M::Contains },
        { 17, { 0 }, Markers(R"("bank of america")"), M::Contains },
        { 18, { 0 }, Markers(R"("frostbankcom")"), M::Contains }, // frostbank.com
        { 19, { 0 }, Markers(R"("CITIZENS")"), M::Contains },
        { 22, { 0 }, Markers(R"("SMILE CURRENT ACCOUNT")"), M::Contains },
        { 24, { 0 }, Markers(R"("AAdvantage")"), M::Contains },
        { 27, { 0 }, Markers(R"("ABSA")"), M::Contains },
        { 25, { 0 }, Markers(R"("navyfederalorg")"), M::Contains }, // navyfederal.org
        { 23, { 0 }, Markers(R"("santander")"), M::Contains },
        { 14, { 0 }, Markers(R"("banquedesavoiefr")"), M::Contains }, // banque-de-savoie.fr
        { 29, { 0 }, Markers(R"("discover")"), M::Contains },
        { 31, { 0 }, Markers(R"("BARCLAYS")"), M::Contains },
        { 32, { 0 }, Markers(R"("TRUEEARNINGS")"), M::Contains },
        { 33, { 0 }, Markers(R"("usbankcom")"), M::Contains }, // usbank.com
        { 34, { 0 }, Markers(R"("Guilford")"), M::Contains },
    };
}

const TKeywordList& CreditCardMarkers()
{
    static const TKeywordList list = Markers(
        R"("Platinum Card","Total Credit Limit","Credit Card","MINIMUM PAYMENT","PAYMENT INFORMATION",)"
        R"("PAYMENT DUE DATE","CARD SERVICES","CREDIT LIMIT","VISA","SPARKBUSINESS","SPARK REWARDS",)"
        R"("MASTERCARD","AMERICAN EXPRESS","SKYMILES","EMERALD","CARDHOLDER","PLATEBNÍCH KARET",)"
        R"("Límite de crédito","Estado de Cuenta Platinum","VISA Business Platinum Avion",)"
        R"("ESSO VISA CLASSIC","RBC REWARDS VISA","RBC BUISNESS CASH BACK MASTERCARD","RBC Rewards",)"
        R"("VISA PLATINUM","your statements for interest charge information")");
    return list;
}

// A card marker beside one of these words does not make a card statement:
// bank-account statements print card terminals, payments to a credit card
// and debit cards too.
const TKeywordList& CreditCardVetoes()
{
    static const TKeywordList list = Markers(R"("TERMINAL","NEW","CREDITCARDPAYMENT","DEBIT")");
    return list;
}

const TKeywordList& BankAccountMarkers()
{
    static const TKeywordList list = Markers(
        R"("CHECKING","CHEQUING","Convenience Plus","CCD DEPOSIT","ELECTRONIC DEPOSITS","Cheque Acc",)"
        R"("Gold Business Account","Bank Charges","SAVINGSACCOUNT","DOCUMENTO",)"
        R"("PLATIMUN BUSINESS CHECKING")");
    return list;
}

bool IsCreditCardText(const QString& s)
{
    return MatchesIn(s, CreditCardMarkers(), TMatchMode::Contains)
        && !MatchesIn(s, CreditCardVetoes(), TMatchMode::Contains);
}

} // namespace

bool TBankRow::AppliesTo(int currentOption) const
{
    return std::find(appliesTo.begin(), appliesTo.end(), currentOption) != appliesTo.end();
}

const std::vector<TBankRow>& BankRows()
{
    static const std::vector<TBankRow> rows = BuildBankRows();
    return rows;
}

int DetermineBank(const QString& s, int currentOption)
{
    int result = currentOption;
    for (const TBankRow& row : BankRows()) {
        if (row.AppliesTo(currentOption) && MatchesIn(s, row.markers, row.mode)) {
            result = row.code;
            break;
        }
    }
    if (result > BankCodeUnknown)
        LogText("bank:", result);
    return result;
}

int DetermineType(const QString& s, int currentType)
{
    if (currentType != StatementTypeUnknown)
        return StatementTypeUnknown;
    if (IsCreditCardText(s))
        return StatementTypeCreditCard;
    if (MatchesIn(s, BankAccountMarkers(), TMatchMode::Contains))
        return StatementTypeBankAccount;
    return StatementTypeUnknown;
}

QString SectionCleanUp(const QString& s)
{
    const qsizetype blank = s.indexOf(u' ');
    if (blank < 0)
        return s;
    bool ok = false;
    const int count = QStringView(s).left(blank).toInt(&ok, 10);
    if (!ok || count <= 0)
        return s;
    return s.mid(blank + 1);
}
