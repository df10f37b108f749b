#pragma once
// What a column title says about its column, remembered by title: every row
// of a table asks about the same few titles, and each answer cleans the
// title and searches several keyword lists.

#include <QString>

#include <cstdint>

struct TTitleKinds {
    // TCompleteTable::HeaderTextMap of the title.
    std::uint8_t code = 0;
    // TCompleteTable::IsAmountColumn and IsDateColumn of the title.
    bool amount = false;
    bool date = false;
};

// The kinds of `title`; they depend on its text alone.
TTitleKinds TitleKinds(const QString& title);
