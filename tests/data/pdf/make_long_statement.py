#!/usr/bin/python3
"""Writes a long made-up bank statement for measuring extraction speed.

    /usr/bin/python3 tests/data/pdf/make_long_statement.py PAGES OUTPUT.pdf

Each Letter page carries a page header, the column titles and 40 rows of
date, description (two to five words), amount and balance, so the work per
page is the same on every page and time should grow with the page count.
The output is deterministic (reportlab's invariant mode, a seeded random
generator). It is not kept in the repository: write it to /tmp.

Measure with, for example:

    /usr/bin/time -v build/tools/ledgerlift-dump /tmp/long200.pdf --engine 0 --summary
"""

import os
import random
import sys

from reportlab import rl_config

rl_config.invariant = 1

from reportlab.lib.pagesizes import letter  # noqa: E402
from reportlab.pdfgen import canvas  # noqa: E402

ROWS_PER_PAGE = 40
WORDS = ["Coffee", "shop", "Main", "Street", "Salary", "ACME", "Corp", "Rent", "payment", "Card",
         "Groceries", "Transfer", "to", "savings", "Fuel", "station", "Phone", "bill", "Refund",
         "Online", "order", "Pharmacy", "Books", "Insurance", "premium", "Water", "utility"]


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_long_statement.py PAGES OUTPUT.pdf")
    pages = int(sys.argv[1])
    target = sys.argv[2]
    rng = random.Random(pages)
    c = canvas.Canvas(target + ".tmp", pagesize=letter, invariant=1)
    balance = 10000.0
    day = 0
    for page in range(1, pages + 1):
        c.setFont("Helvetica-Bold", 14)
        c.drawString(72, 740, "Long Example Bank")
        c.setFont("Helvetica", 9)
        c.drawRightString(540, 740, "Page %d of %d" % (page, pages))
        y = 700
        c.setFont("Helvetica-Bold", 10)
        c.drawString(72, y, "Date")
        c.drawString(150, y, "Description")
        c.drawRightString(430, y, "Amount")
        c.drawRightString(530, y, "Balance")
        c.setFont("Helvetica", 10)
        for _ in range(ROWS_PER_PAGE):
            y -= 15
            day += 1
            amount = round(rng.uniform(-900, 900), 2)
            balance += amount
            memo = " ".join(rng.choice(WORDS) for _ in range(rng.randint(2, 5)))
            c.drawString(72, y, "%02d/%02d/2026" % (1 + (day // 28) % 12, 1 + day % 28))
            c.drawString(150, y, memo)
            c.drawRightString(430, y, "{:,.2f}".format(amount))
            c.drawRightString(530, y, "{:,.2f}".format(balance))
        c.showPage()
    c.save()
    os.replace(target + ".tmp", target)


if __name__ == "__main__":
    main()
