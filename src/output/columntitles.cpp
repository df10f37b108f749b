#include "output/columntitles.h"

#include <array>

namespace {

struct TTitleDefault {
    TColumnTitle id;
    const char16_t* text;
    int key; // language-file key; 0 when the title is not translated
};

// Defaults and language keys of every title, in TColumnTitle order.
constexpr std::array<TTitleDefault, kColumnTitleCount> kDefaults { {
    { TColumnTitle::RowNo, u"Row #", 10017 },
    { TColumnTitle::Date, u"Date", 10019 },
    { TColumnTitle::Amount, u"Amount", 10022 },
    { TColumnTitle::Withdrawal, u"Withdrawal", 10425 },
    { TColumnTitle::Deposit, u"Deposit", 10424 },
    { TColumnTitle::NamePayee, u"Name (Payee/r)", 10426 },
    { TColumnTitle::Description, u"Description", 0 },
    { TColumnTitle::DocCheckNo, u"Doc/Check #", 10062 },
    { TColumnTitle::Reference, u"Reference", 10427 },
    { TColumnTitle::Balance, u"Balance", 10068 },
    { TColumnTitle::Debit, u"Debit", 0 },
    { TColumnTitle::Credit, u"Credit", 0 },
    { TColumnTitle::Price, u"Price", 10080 },
    { TColumnTitle::Rate, u"Rate", 0 },
    { TColumnTitle::Quantity, u"Quantity of Shares", 10081 },
    { TColumnTitle::Commission, u"Commission", 10082 },
    { TColumnTitle::Split1, u"Split 1", 10428 },
    { TColumnTitle::Split2, u"Split 2", 10429 },
    { TColumnTitle::Split3, u"Split 3", 10430 },
    { TColumnTitle::Split4, u"Split 4", 10431 },
    { TColumnTitle::Split5, u"Split 5", 0 },
    { TColumnTitle::Split6, u"Split 6", 0 },
    { TColumnTitle::Split7, u"Split 7", 0 },
    { TColumnTitle::Split8, u"Split 8", 0 },
    { TColumnTitle::SettleDate, u"Settle Date", 0 },
    { TColumnTitle::TradeDate, u"Trade Date", 0 },
    { TColumnTitle::Initiated, u"Initiated", 0 },
} };

std::array<QString, kColumnTitleCount> defaultTitles()
{
    std::array<QString, kColumnTitleCount> titles;
    for (const TTitleDefault& d : kDefaults)
        titles[static_cast<int>(d.id)] = QString::fromUtf16(d.text);
    return titles;
}

std::array<QString, kColumnTitleCount>& titles()
{
    static std::array<QString, kColumnTitleCount> current = defaultTitles();
    return current;
}

int& version()
{
    static int v = 0;
    return v;
}

} // namespace

int ColumnTitlesVersion()
{
    return version();
}

QString ColumnTitle(TColumnTitle id)
{
    return titles()[static_cast<int>(id)];
}

bool SetColumnTitleByKey(int key, const QString& text)
{
    for (const TTitleDefault& d : kDefaults) {
        if (d.key != 0 && d.key == key) {
            QString& title = titles()[static_cast<int>(d.id)];
            if (title != text) {
                title = text;
                ++version();
            }
            return true;
        }
    }
    return false;
}

void ResetColumnTitles()
{
    titles() = defaultTitles();
    ++version();
}
