#pragma once
// Process-wide state the output layer reads: the regional settings, the
// format texts and current formats of the layouts, the column titles, the
// account registry (Mint's account name) and the date recogniser. Every test
// starts from United States settings, the default formats and titles and an
// empty registry, and puts them back when it ends.

#include "model/accountregistry.h"
#include "model/parsedtransaction.h"
#include "output/columntitles.h"
#include "output/parsedtransactionview.h"
#include "recognition/datehelper.h"
#include "recognition/regional.h"

#include <QDate>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class OutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSavedRegional = Regional();
        SetRegional(TRegionalSettings::english());
        TParsedTransactionView::RestoreDefaultFormats();
        ResetColumnTitles();
        Accounts().Clear();
    }

    void TearDown() override
    {
        FOwned.clear();
        Accounts().Clear();
        ResetColumnTitles();
        TParsedTransactionView::RestoreDefaultFormats();
        SetRegional(FSavedRegional);
    }

    // Regional settings with "," as decimal and "." as thousands separator,
    // ";" as list separator and "." between date parts (German style).
    static TRegionalSettings commaDecimal()
    {
        TRegionalSettings r = TRegionalSettings::english();
        r.decimalSeparator = u',';
        r.thousandSeparator = u'.';
        r.listSeparator = u';';
        r.dateSeparator = QStringLiteral(".");
        r.shortDateFormat = QStringLiteral("dd.MM.yyyy");
        return r;
    }

    static double Day(int y, int m, int d) { return TDateHelper::DayCount(QDate(y, m, d)); }

    // The values of a test transaction, set by name: Tx().out(12.5).memo(..).
    class Tx {
    public:
        Tx& row(int v) { return set(FRow, v); }
        Tx& date(QDate v) { return set(FDate, v); }
        Tx& in(double v) { return set(FIn, v); }
        Tx& out(double v) { return set(FOut, v); }
        Tx& payee(const QString& v) { return set(FPayee, v); }
        Tx& memo(const QString& v) { return set(FMemo, v); }
        Tx& checkNum(const QString& v) { return set(FCheckNum, v); }
        Tx& reference(const QString& v) { return set(FReference, v); }
        Tx& balance(double v) { return set(FBalance, v); }
        Tx& category(const QString& v) { return set(FCategory, v); }

        int FRow = 1;
        QDate FDate = QDate(2024, 3, 7);
        double FIn = 0;
        double FOut = 0;
        QString FPayee;
        QString FMemo;
        QString FCheckNum;
        QString FReference;
        double FBalance = 0;
        QString FCategory;

    private:
        template <typename T, typename V> Tx& set(T& field, const V& v)
        {
            field = v;
            return *this;
        }
    };

    TParsedTransaction& Make(const Tx& d)
    {
        FOwned.push_back(std::make_unique<TParsedTransaction>());
        TParsedTransaction& T = *FOwned.back();
        T.SetRow(d.FRow);
        if (d.FDate.isValid())
            T.SetDate(TDateHelper::DayCount(d.FDate) + 13.0 / 24.0);
        T.SetAmountIn(d.FIn);
        T.SetAmountOut(d.FOut);
        T.SetPayee(d.FPayee);
        T.SetMemo(d.FMemo);
        T.SetCheckNum(d.FCheckNum);
        T.SetReference2(d.FReference);
        T.SetBalance(d.FBalance);
        if (!d.FCategory.isEmpty())
            T.SetRawCategory(d.FCategory);
        return T;
    }

    // Money out: 12.50 to a coffee shop, check 1045, on 7 March 2024.
    TParsedTransaction& MoneyOut()
    {
        return Make(Tx().row(1)
                        .date(QDate(2024, 3, 7))
                        .out(12.5)
                        .payee(QStringLiteral("Coffee Shop"))
                        .memo(QStringLiteral("POS PURCHASE 1234"))
                        .checkNum(QStringLiteral("1045"))
                        .reference(QStringLiteral("REF7"))
                        .balance(987.5));
    }

    // Money in: 1,234.56 salary on 15 March 2024.
    TParsedTransaction& MoneyIn()
    {
        return Make(Tx().row(2)
                        .date(QDate(2024, 3, 15))
                        .in(1234.56)
                        .payee(QStringLiteral("Acme Corp"))
                        .memo(QStringLiteral("PAYROLL"))
                        .balance(2222.06));
    }

    std::vector<const TParsedTransaction*> Refs() const
    {
        std::vector<const TParsedTransaction*> refs;
        for (const auto& t : FOwned)
            refs.push_back(t.get());
        return refs;
    }

private:
    TRegionalSettings FSavedRegional;
    std::vector<std::unique_ptr<TParsedTransaction>> FOwned;
};
