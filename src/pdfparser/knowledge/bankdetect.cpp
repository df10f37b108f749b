#include "pdfparser/knowledge/bankdetect.h"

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
    using B = TBank;
    return {
        { B::RBCCards, { B::Unknown, B::RBC },
            Markers(R"("VISA Business Platinum Avion","ESSO VISA CLASSIC","RBC REWARDS VISA",)"
                    R"("RBC BUISNESS CASH BACK MASTERCARD","RBC Rewards","VISA PLATINUM")"),
            M::Contains },
        { B::RBC, { B::Unknown }, Markers(R"("RBC","ROYALBANKOFCANADA")"), M::Contains },
        { B::Commonwealth, { B::Unknown }, Markers(R"("COMMONWEALTH")"), M::Contains },
        { B::TDCanadaCards, { B::Unknown, B::TDCanada }, Markers(R"("EMERALD")"), M::Contains },
        { B::TDCanadaCards, { B::Unknown }, Markers(R"("TDCANADA","18009838472","TDSTM")"), M::Contains },
        { B::TDCanada, { B::Unknown }, Markers(R"("TDBANK","TDCANADA")"), M::Contains },
        { B::BMOHarris, { B::Unknown, B::BMO }, Markers(R"("BMOHARRIS","HARRISBANK")"), M::Contains },
        { B::BMO, { B::Unknown }, Markers(R"("BMO","Bank of Montreal")"), M::Contains },
        { B::HSBC, { B::Unknown }, Markers(R"("HSBC")"), M::Contains },
        { B::FNB, { B::Unknown }, Markers(R"("fnbcoza","FNBBusiness")"), M::Contains }, // fnb.co.za
        { B::Chase, { B::Unknown }, Markers(R"("CHASE","JPMorgan Chase")"), M::Starts },
        { B::CapitalOne, { B::Unknown }, Markers(R"("CAPITALONE")"), M::Contains },
        { B::NAB, { B::Unknown }, Markers(R"("NAB")"), M::Exact },
        { B::TD, { B::Unknown }, Markers(R"("18662223456")"), M::Exact },
        { B::ANZ, { B::Unknown }, Markers(R"("wwwanzcom")"), M::Contains }, // www.anz.com(.au)
        { B::AmericanExpress, { B::Unknown }, Markers(R"("American Express")"), M::Contains },
        { B::PNC, { B::Unknown }, Markers(R"("PNC")"), M::Contains },
        { B::NCB, { B::Unknown }, Markers(R"("NCB")"), M::Contains },
        { B::WellsFargo, { B::Unknown }, Markers(R"("wellsfargocom")"), M::Contains }, // wellsfargo.com
        { B::BBT, { B::Unknown }, Markers(R"("BBT")"), M::Contains },
        { B::KeyBank, { B::Unknown }, Markers(R"("KEYBANK")"), M::Contains },
        { B::BankOfAmerica, { B::Unknown }, Markers(R"("bank of america")"), M::Contains },
        { B::Frost, { B::Unknown }, Markers(R"("frostbankcom")"), M::Contains }, // frostbank.com
        { B::Citizens, { B::Unknown }, Markers(R"("CITIZENS")"), M::Contains },
        { B::Smile, { B::Unknown }, Markers(R"("SMILE CURRENT ACCOUNT")"), M::Contains },
        { B::AAdvantage, { B::Unknown }, Markers(R"("AAdvantage")"), M::Contains },
        { B::ABSA, { B::Unknown }, Markers(R"("ABSA")"), M::Contains },
        { B::NavyFederal, { B::Unknown }, Markers(R"("navyfederalorg")"), M::Contains }, // navyfederal.org
        { B::Santander, { B::Unknown }, Markers(R"("santander")"), M::Contains },
        { B::BanqueDeSavoie, { B::Unknown }, Markers(R"("banquedesavoiefr")"), M::Contains }, // banque-de-savoie.fr
        { B::Discover, { B::Unknown }, Markers(R"("discover")"), M::Contains },
        { B::Barclays, { B::Unknown }, Markers(R"("BARCLAYS")"), M::Contains },
        { B::TrueEarnings, { B::Unknown }, Markers(R"("TRUEEARNINGS")"), M::Contains },
        { B::USBank, { B::Unknown }, Markers(R"("usbankcom")"), M::Contains }, // usbank.com
        { B::Guilford, { B::Unknown }, Markers(R"("Guilford")"), M::Contains },
    };
}

} // namespace

bool TBankRow::AppliesTo(TBank currentOption) const
{
    return std::find(appliesTo.begin(), appliesTo.end(), currentOption) != appliesTo.end();
}

const std::vector<TBankRow>& BankRows()
{
    static const std::vector<TBankRow> rows = BuildBankRows();
    return rows;
}

TBank DetermineBank(const QString& s, TBank currentOption)
{
    TBank result = currentOption;
    for (const TBankRow& row : BankRows()) {
        if (row.AppliesTo(currentOption) && MatchesIn(s, row.markers, row.mode)) {
            result = row.code;
            break;
        }
    }
    if (result != TBank::Unknown)
        LogText("bank:", BankNumber(result));
    return result;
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
