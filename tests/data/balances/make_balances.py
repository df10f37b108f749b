#!/usr/bin/python3
"""Writes the small statements the balance check's tests read.

    /usr/bin/python3 tests/data/balances/make_balances.py

One base statement (period, opening and closing balance, a table with a
running balance) and variants of it, each <case>/statement.pdf (from <case>/statement.json) beside this script:

  reconciles      every balance agrees;
  dropped         the table lacks its third row (the balances still count it);
  flipped         the second row's debit is printed in the credit column
                  (the running balance shows it is money out);
  nobalances      no opening, closing or balance column;
  outside         balances agree, but the last row is dated 12 days after the
                  period;
  flows           no balances, but printed totals of money in and out (with
                  an item count between label and value) that agree;
  flowsdropped    the same totals over a table that lacks its third row.

reportlab runs in its invariant mode, so the same script gives byte-identical
files; run it with Debian's interpreter, which sees python3-reportlab. The
drawing helpers are those of ../statements/make_statements.py.
"""

import copy
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "statements"))

import make_statements  # noqa: E402  (sets reportlab's invariant mode)

COLUMNS = [["L", 60], ["L", 140], ["R", 390], ["R", 460], ["R", 540]]
# Date, description, debit, credit, balance: 1,000.00 + 2,500.00 - 45.30
# - 850.00 - 12.40 - 4.90 = 2,587.40.
ROWS = [
    ["01/05/2024", "Salary ACME", "", "2,500.00", "3,500.00"],
    ["01/08/2024", "Supermarket", "45.30", "", "3,454.70"],
    ["01/10/2024", "Rent", "850.00", "", "2,604.70"],
    ["01/15/2024", "Train ticket", "12.40", "", "2,592.30"],
    ["01/31/2024", "Bank fees", "4.90", "", "2,587.40"],
]


def statement(rows, balances=True, flows=False):
    page = [
        ["L", 60, 740, "B14", "Sixth Example Bank"],
        ["L", 60, 722, "R10", "Checking Account Statement"],
        ["L", 60, 706, "R10", "Statement Period: 01/01/2024 - 01/31/2024"],
    ]
    if balances:
        page += [["L", 60, 680, "R10", "Opening Balance"], ["R", 300, 680, "R10", "1,000.00"],
                 ["L", 60, 666, "R10", "Closing Balance"], ["R", 300, 666, "R10", "2,587.40"]]
    if flows:
        page += [["L", 60, 680, "R10", "Total Deposits & Credits"], ["R", 230, 680, "R10", "1"],
                 ["R", 300, 680, "R10", "2,500.00"],
                 ["L", 60, 666, "R10", "Withdrawals and other debits"], ["R", 230, 666, "R10", "4"],
                 ["R", 300, 666, "R10", "-912.60"]]
    titles = ["Date", "Description", "Debit", "Credit", "Balance" if balances else ""]
    body = [r if balances else r[:4] + [""] for r in rows]
    page += [
        ["L", 60, 630, "B11", "ACCOUNT ACTIVITY"],
        {"table": {"y": 610, "step": 14, "font": "B10", "columns": COLUMNS, "rows": [titles]}},
        {"table": {"y": 592, "step": 16, "font": "R10", "columns": COLUMNS, "rows": body}},
        ["R", 540, 50, "R8", "Page 1 of 1"],
    ]
    return {"pagesize": "letter", "pages": [page]}


def variants():
    flipped = copy.deepcopy(ROWS)
    flipped[1][2], flipped[1][3] = "", flipped[1][2]
    outside = copy.deepcopy(ROWS)
    outside[4][0] = "02/12/2024"
    return {
        "reconciles": statement(ROWS),
        "dropped": statement(ROWS[:2] + ROWS[3:]),
        "flipped": statement(flipped),
        "nobalances": statement(ROWS, balances=False),
        "outside": statement(outside),
        "flows": statement(ROWS, balances=False, flows=True),
        "flowsdropped": statement(ROWS[:2] + ROWS[3:], balances=False, flows=True),
    }


def main():
    for name, layout in variants().items():
        folder = os.path.join(HERE, name)
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "statement.json")
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            json.dump(layout, f, indent=1)
        os.replace(path + ".tmp", path)
        make_statements.write_case(folder)
        print("wrote", name)


if __name__ == "__main__":
    main()
