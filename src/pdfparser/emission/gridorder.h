#pragma once
// Checks printed as a grid, two or three (number, date, amount) groups per
// line, are read line by line: first group, second, third, next line. Most
// banks fill such a grid down the columns (1001 and 1002 in the first group,
// 1003 and 1004 in the second); the statement then means the order of the
// groups, one after the other. The order is told by the grid itself: filled
// down, every group's check numbers (or, without numbers, its dates) run on
// where the group before ends.

#include "model/parsedtransaction.h"

#include <cstddef>
#include <memory>
#include <vector>

using TGridRows = std::vector<std::unique_ptr<TParsedTransaction>>;

// Puts rows[first..] group by group when the grid is filled down; `groups`
// gives each of those rows' group (0 for the first), in the order they were
// read. Returns whether the rows were put in another order.
bool OrderGridDownColumns(TGridRows& rows, std::size_t first, const std::vector<int>& groups);
