#include "pdfparser/emission/signsurvey.h"

#include "pdfparser/knowledge/vocabulary.h"

const TKeywordList& TotalWord()
{
    static const TKeywordList list(QStringLiteral(R"("TOTAL")"));
    return list;
}

TAmountMark TSignSurvey::UnmarkedMeaning() const
{
    if (Negatives)
        return TAmountMark::None;
    if (CreditMarks > 0 && DebitMarks == 0)
        return TAmountMark::Debit;
    if (DebitMarks > 0 && CreditMarks == 0)
        return TAmountMark::Credit;
    return TAmountMark::None;
}

bool IsSummaryRow(const TLine& row)
{
    for (const TTextElement* e : row.Texts) {
        if (!e->isText())
            continue;
        if (MatchesIn(e->Value(), Sections::BalancePhrases(), TMatchMode::Starts)
            || MatchesIn(e->Value(), TotalWord(), TMatchMode::Contains))
            return true;
    }
    return false;
}

TSignSurvey SurveyAmountColumn(const TCompleteTable& table, int amountColumn)
{
    TSignSurvey survey;
    if (amountColumn < 0)
        return survey;
    const auto column = static_cast<size_t>(amountColumn);
    for (const std::unique_ptr<TLine>& row : table.Lines) {
        if (column >= row->Texts.size())
            continue;
        const TTextElement* e = row->Texts[column];
        if (!e->isAmount())
            continue;
        const TAmountMark mark = AmountMark(e->Value());
        const double v = e->AmountValue();
        // Only what the survey has not seen yet can change it: the row's
        // words are read only then.
        const bool news = (mark == TAmountMark::Credit && survey.CreditMarks == 0)
            || (mark == TAmountMark::Debit && survey.DebitMarks == 0)
            || (mark == TAmountMark::None && ((v < 0 && !survey.Negatives) || (v > 0 && !survey.Positives)));
        if (!news || IsSummaryRow(*row))
            continue;
        if (mark == TAmountMark::Credit)
            survey.CreditMarks = 1;
        else if (mark == TAmountMark::Debit)
            survey.DebitMarks = 1;
        else if (v < 0)
            survey.Negatives = true;
        else
            survey.Positives = true;
    }
    return survey;
}

TSignCount CountUnmarkedSigns(const TCompleteTable& table, int amountColumn)
{
    TSignCount count;
    if (amountColumn < 0)
        return count;
    const auto column = static_cast<size_t>(amountColumn);
    for (const std::unique_ptr<TLine>& row : table.Lines) {
        if (column >= row->Texts.size())
            continue;
        const TTextElement* e = row->Texts[column];
        if (!e->isAmount() || AmountMark(e->Value()) != TAmountMark::None || e->AmountValue() == 0
            || IsSummaryRow(*row))
            continue;
        (e->AmountValue() < 0 ? count.Negative : count.Positive)++;
    }
    return count;
}
