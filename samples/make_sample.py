#!/usr/bin/python3
"""Writes samples/sample-statement.pdf: a small, made-up checking-account
statement used by README's run command. Deterministic (invariant=1), so
running it again gives the same bytes."""
import os
from reportlab.lib.pagesizes import letter
from reportlab.pdfgen import canvas

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "sample-statement.pdf")

ROWS = [
    ("03/01", "Opening balance", "", "", "2,450.00"),
    ("03/02", "POS PURCHASE GREENLEAF GROCERY #1142", "", "82.17", "2,367.83"),
    ("03/04", "PAYROLL DEPOSIT NORTHWIND LTD", "1,925.40", "", "4,293.23"),
    ("03/07", "CHECK 1051", "", "600.00", "3,693.23"),
    ("03/11", "ONLINE TRANSFER TO SAVINGS REF 88213", "", "250.00", "3,443.23"),
    ("03/15", "ATM WITHDRAWAL MAIN ST BRANCH", "", "60.00", "3,383.23"),
    ("03/19", "CITY WATER UTILITY AUTOPAY", "", "41.35", "3,341.88"),
    ("03/23", "REFUND HARBOR HARDWARE", "18.99", "", "3,360.87"),
    ("03/28", "MONTHLY SERVICE FEE", "", "5.00", "3,355.87"),
]


def main():
    c = canvas.Canvas(OUT, pagesize=letter, invariant=1)
    w, h = letter
    c.setFont("Helvetica-Bold", 14)
    c.drawString(50, h - 60, "Riverside Community Bank")
    c.setFont("Helvetica", 10)
    c.drawString(50, h - 80, "Checking Account Statement")
    c.drawString(50, h - 95, "Account Number: 000123456789")
    c.drawString(50, h - 110, "Statement Period: 03/01/2026 to 03/31/2026")
    y = h - 150
    c.setFont("Helvetica-Bold", 10)
    for x, title in ((50, "Date"), (100, "Description"), (370, "Deposits"),
                     (440, "Withdrawals"), (520, "Balance")):
        c.drawString(x, y, title)
    c.setFont("Helvetica", 10)
    for date, desc, dep, wd, bal in ROWS:
        y -= 18
        c.drawString(50, y, date)
        c.drawString(100, y, desc)
        if dep:
            c.drawRightString(420, y, dep)
        if wd:
            c.drawRightString(495, y, wd)
        c.drawRightString(565, y, bal)
    y -= 30
    c.drawString(50, y, "Closing balance 3,355.87")
    c.showPage()
    c.save()


if __name__ == "__main__":
    main()
