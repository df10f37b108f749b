#!/usr/bin/python3
"""Writes the small statements that the converter workflow tests load.

Run with Debian's interpreter (it sees python3-reportlab):

    /usr/bin/python3 tests/data/workflow/make_workflow_fixtures.py [OUTPUT_FOLDER]

The output folder defaults to the folder of this script. reportlab runs in
its invariant mode, so the files are byte-identical on every run.

- ambiguous_dates.pdf: every date reads both ways (day and month both 12 or
  less), so the preferred input date order alone decides the month; the
  tests prove a re-parse used the new order.
- leap_day.pdf: a transaction on 29 February 2024, for the year change into
  a common year.
"""

import os
import sys

from reportlab import rl_config

rl_config.invariant = 1

from reportlab.lib.pagesizes import letter  # noqa: E402
from reportlab.pdfgen import canvas  # noqa: E402

FONT = "Helvetica"
BOLD = "Helvetica-Bold"

AMBIGUOUS_ROWS = [
    ("01/02/2024", "Coffee shop", "-4.50", "995.50"),
    ("03/04/2024", "Salary ACME", "2,500.00", "3,495.50"),
    ("05/06/2024", "Rent payment", "-1,200.00", "2,295.50"),
    ("07/08/2024", "Book store", "-23.99", "2,271.51"),
]

LEAP_ROWS = [
    ("02/27/2024", "Fuel station", "-45.00", "955.00"),
    ("02/29/2024", "Leap day dinner", "-60.00", "895.00"),
    ("03/01/2024", "Refund shop", "35.90", "930.90"),
]


def statement(path, bank, rows):
    c = canvas.Canvas(path + ".tmp", pagesize=letter, invariant=1, pageCompression=0)
    c.setTitle(os.path.basename(path))
    c.setAuthor("Ledgerlift tests")
    c.setCreator("make_workflow_fixtures.py")
    c.setFont(BOLD, 16)
    c.drawString(72, 720, bank)
    c.setFont(FONT, 11)
    c.drawString(72, 698, "Account Statement")
    y = 640
    c.setFont(BOLD, 10)
    c.drawString(72, y, "Date")
    c.drawString(150, y, "Description")
    c.drawRightString(430, y, "Amount")
    c.drawRightString(530, y, "Balance")
    c.setFont(FONT, 10)
    for date, memo, amount, balance in rows:
        y -= 16
        c.drawString(72, y, date)
        c.drawString(150, y, memo)
        c.drawRightString(430, y, amount)
        c.drawRightString(530, y, balance)
    c.showPage()
    c.save()
    os.replace(path + ".tmp", path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    statement(os.path.join(folder, "ambiguous_dates.pdf"), "Third Example Bank", AMBIGUOUS_ROWS)
    statement(os.path.join(folder, "leap_day.pdf"), "Fourth Example Bank", LEAP_ROWS)


if __name__ == "__main__":
    main()
