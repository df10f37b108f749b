#!/usr/bin/python3
"""Writes the small PDF files that the extraction tests read.

Run with Debian's interpreter (it sees python3-reportlab):

    /usr/bin/python3 tests/data/pdf/make_fixtures.py [OUTPUT_FOLDER]

The output folder defaults to the folder of this script. reportlab runs in
its invariant mode, so the same script writes byte-identical files every
time (no dates, no random document id, a fixed encryption seed) and the
committed PDFs only change when this script does.

Each file is named after what it shows; the comments at each writer say
which layout property the tests lean on. Coordinates are PDF points with
the origin at the bottom-left corner.
"""

import os
import random
import sys

import reportlab
from reportlab import rl_config

# Must be set before the canvas and encryption modules are imported: both
# read it at import time.
rl_config.invariant = 1

from reportlab.lib.pagesizes import A4, landscape, letter  # noqa: E402
from reportlab.lib.utils import ImageReader  # noqa: E402
from reportlab.lib import pdfencrypt  # noqa: E402
from reportlab.pdfgen import canvas  # noqa: E402

from PIL import Image  # noqa: E402

# The password of protected.pdf; the tests answer the password prompt with it.
FIXTURE_PASSWORD = "ledger-fixture"

FONT = "Helvetica"
BOLD = "Helvetica-Bold"


def new_canvas(path, pagesize=letter, encrypt=None):
    # Written beside the target and renamed into place by finish().
    c = canvas.Canvas(path + ".tmp", pagesize=pagesize, invariant=1, pageCompression=0,
                      encrypt=encrypt)
    c.ll_target = path
    c.setTitle(os.path.basename(path))
    c.setAuthor("Ledgerlift tests")
    c.setCreator("make_fixtures.py")
    return c


def finish(c):
    c.showPage()
    c.save()
    os.replace(c.ll_target + ".tmp", c.ll_target)


def write_bytes(path, data):
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def text(c, x, y, s, font=FONT, size=10):
    c.setFont(font, size)
    c.drawString(x, y, s)


def right_text(c, x, y, s, font=FONT, size=10):
    c.setFont(font, size)
    c.drawRightString(x, y, s)


# --- statement.pdf ----------------------------------------------------------
# A one-column statement: a bank name, an account line, the column titles and
# six transactions. Cells of one row are at least 2 em apart, the words of a
# description one normal word space apart: the block engine must keep each
# description in one piece and every cell apart.
STATEMENT_ROWS = [
    ("11/03/2026", "Coffee shop Main Street", "-4.50", "1,995.50"),
    ("11/05/2026", "Salary ACME Corp", "2,500.00", "4,495.50"),
    ("11/09/2026", "Rent payment", "-1,200.00", "3,295.50"),
    ("11/15/2026", "Card payment Groceries", "-86.20", "3,209.30"),
    ("11/21/2026", "Transfer to savings", "-500.00", "2,709.30"),
    ("11/28/2026", "Interest", "1.25", "2,710.55"),
]


def statement_page(c, top=720):
    text(c, 72, top, "First Example Bank", BOLD, 16)
    text(c, 72, top - 22, "Account Statement", FONT, 11)
    text(c, 72, top - 38, "Account number 12-3456-7890", FONT, 10)
    y = top - 80
    text(c, 72, y, "Date", BOLD)
    text(c, 150, y, "Description", BOLD)
    right_text(c, 430, y, "Amount", BOLD)
    right_text(c, 530, y, "Balance", BOLD)
    for date, memo, amount, balance in STATEMENT_ROWS:
        y -= 16
        text(c, 72, y, date)
        text(c, 150, y, memo)
        right_text(c, 430, y, amount)
        right_text(c, 530, y, balance)


def make_statement(folder):
    c = new_canvas(os.path.join(folder, "statement.pdf"))
    statement_page(c)
    finish(c)


# --- two_columns.pdf --------------------------------------------------------
# Two tables side by side (deposits on the left half, withdrawals on the
# right), each with its own date, description and amount cells. The gap
# between the left table's amounts and the right table's dates is 4 em: the
# columns must not run together.
DEPOSITS = [
    ("11/02", "Salary", "2,500.00"),
    ("11/16", "Refund shop", "35.90"),
    ("11/30", "Interest", "1.25"),
]
WITHDRAWALS = [
    ("11/04", "Rent", "1,200.00"),
    ("11/12", "Phone bill", "45.00"),
    ("11/20", "Fuel station", "62.10"),
]


def two_column_table(c, x, y, title, rows):
    text(c, x, y, title, BOLD, 11)
    y -= 18
    text(c, x, y, "Date", BOLD)
    text(c, x + 45, y, "Description", BOLD)
    right_text(c, x + 230, y, "Amount", BOLD)
    for date, memo, amount in rows:
        y -= 15
        text(c, x, y, date)
        text(c, x + 45, y, memo)
        right_text(c, x + 230, y, amount)


def make_two_columns(folder):
    c = new_canvas(os.path.join(folder, "two_columns.pdf"))
    text(c, 50, 740, "Second Example Bank", BOLD, 14)
    two_column_table(c, 50, 700, "Deposits", DEPOSITS)
    two_column_table(c, 320, 700, "Withdrawals", WITHDRAWALS)
    finish(c)


# --- gaps.pdf ---------------------------------------------------------------
# Two words drawn as separate strings at chosen gaps (in em of the 10 pt
# font): 0.05 em reads as one word, 0.45 em as two words with a blank, 3 em as
# two separate cells.
GAP_CASES = [
    ("Pay", "ment", 0.05),
    ("Coffee", "shop", 0.45),
    ("Rent", "Groceries", 3.0),
]


def make_gaps(folder):
    c = new_canvas(os.path.join(folder, "gaps.pdf"))
    size = 10
    y = 700
    for first, second, gap_em in GAP_CASES:
        text(c, 72, y, first, FONT, size)
        x2 = 72 + c.stringWidth(first, FONT, size) + gap_em * size
        text(c, x2, y, second, FONT, size)
        y -= 30
    finish(c)


# --- drawn_twice.pdf --------------------------------------------------------
# A title drawn twice at the same place (how some producers fake bold type),
# between other lines, so the page holds more than two elements when the
# copy arrives.
def make_drawn_twice(folder):
    c = new_canvas(os.path.join(folder, "drawn_twice.pdf"))
    text(c, 72, 720, "Third Example Bank", FONT, 12)
    text(c, 72, 700, "Account Summary", FONT, 12)
    text(c, 72, 700, "Account Summary", FONT, 12)
    text(c, 72, 680, "Closing balance", FONT, 10)
    right_text(c, 300, 680, "812.40", FONT, 10)
    finish(c)


# --- dashes.pdf -------------------------------------------------------------
# En and em dashes inside a description, as a range mark and as the minus
# sign of an amount; they come out as "-", and the amount keeps its sign.
def make_dashes(folder):
    c = new_canvas(os.path.join(folder, "dashes.pdf"))
    text(c, 72, 700, "Period 2026\u20132027")
    text(c, 72, 680, "Transfer \u2014 savings")
    right_text(c, 300, 680, "\u201325.00")
    finish(c)


# --- rotated.pdf ------------------------------------------------------------
# A block turned by 90 degrees along the left margin (as many statements print
# a form number there) beside ordinary lines.
def make_rotated(folder):
    c = new_canvas(os.path.join(folder, "rotated.pdf"))
    text(c, 100, 700, "Opening balance")
    right_text(c, 400, 700, "100.00")
    text(c, 100, 680, "Closing balance")
    right_text(c, 400, 680, "250.00")
    c.saveState()
    c.translate(40, 500)
    c.rotate(90)
    text(c, 0, 0, "Form 1234 Rev 05", FONT, 8)
    c.restoreState()
    finish(c)


# --- mixed_heights.pdf ------------------------------------------------------
# Text of different sizes on one baseline: 10 pt beside 11 pt (close enough
# to share a line) and 22 pt beside 9 pt (so different that the line is cut).
def make_mixed_heights(folder):
    c = new_canvas(os.path.join(folder, "mixed_heights.pdf"))
    text(c, 72, 700, "Payee", FONT, 10)
    text(c, 250, 700, "Amount due", FONT, 11)
    text(c, 72, 640, "Total", BOLD, 22)
    text(c, 250, 640, "see page 2", FONT, 9)
    finish(c)


# --- watermark.pdf ----------------------------------------------------------
# Rows set closer than their 12 pt font is tall (boxes of neighbouring lines
# overlap), under a huge word printed diagonally across them, as a sample
# statement's "SAMPLE" watermark is. The diagonal letters come out of an
# engine that only knows quarter turns as upright letters with boxes a
# quarter page tall.
def make_watermark(folder):
    c = new_canvas(os.path.join(folder, "watermark.pdf"))
    rows = [(700, "19.01.", "Credit transfer", "+ 154,00"), (689, None, "Reference T1505", None),
            (678, None, "CHILD BENEFIT", None), (660, "21.01.", "Direct debit", "- 125,80"),
            (649, None, "Mandate G55", None)]
    for y, date, words, amount in rows:
        if date:
            text(c, 72, y, date, FONT, 12)
        text(c, 140, y, words, FONT, 12)
        if amount:
            right_text(c, 520, y, amount, FONT, 12)
    c.saveState()
    c.setFillGray(0.85)
    c.translate(300, 520)
    c.rotate(35)
    text(c, 0, 0, "SAMPLE", BOLD, 150)
    c.restoreState()
    finish(c)


# --- image_only.pdf ---------------------------------------------------------
# A scanned page: one picture, no text at all.
def make_image_only(folder):
    c = new_canvas(os.path.join(folder, "image_only.pdf"))
    img = Image.new("L", (64, 80), 255)
    for y in range(10, 70, 6):
        for x in range(8, 56):
            img.putpixel((x, y), 0)
    c.drawImage(ImageReader(img), 72, 400, width=320, height=400)
    finish(c)


# --- protected.pdf ----------------------------------------------------------
# Opening needs the user password FIXTURE_PASSWORD.
def make_protected(folder):
    enc = pdfencrypt.StandardEncryption(FIXTURE_PASSWORD, ownerPassword="owner-" + FIXTURE_PASSWORD,
                                        strength=128)
    c = new_canvas(os.path.join(folder, "protected.pdf"), encrypt=enc)
    text(c, 72, 700, "Protected Example Bank", BOLD, 14)
    text(c, 72, 670, "11/03/2026")
    text(c, 150, 670, "Coffee shop")
    right_text(c, 430, 670, "-4.50")
    finish(c)


# --- multipage.pdf ----------------------------------------------------------
# Three pages of different sizes: Letter, A4 landscape, A4.
def make_multipage(folder):
    c = new_canvas(os.path.join(folder, "multipage.pdf"))
    text(c, 72, 700, "Page one text")
    c.showPage()
    c.setPageSize(landscape(A4))
    text(c, 72, 500, "Page two text")
    c.showPage()
    c.setPageSize(A4)
    text(c, 72, 760, "Page three text")
    finish(c)


# --- bad input --------------------------------------------------------------
# Files that are not (whole) PDF documents. They are made from statement.pdf,
# so write that first.
def make_bad_inputs(folder):
    with open(os.path.join(folder, "statement.pdf"), "rb") as f:
        good = f.read()
    write_bytes(os.path.join(folder, "bad_empty.pdf"), b"")
    rng = random.Random(20261214)
    write_bytes(os.path.join(folder, "bad_random.pdf"), bytes(rng.randrange(256) for _ in range(4096)))
    # Cut in the middle of the page content: no cross-reference table, no
    # trailer, half a content stream.
    write_bytes(os.path.join(folder, "bad_truncated.pdf"), good[: len(good) // 2])
    # Every offset in the cross-reference table and the startxref value point
    # at the wrong bytes.
    xref = good.rindex(b"\nxref\n")
    head, tail = good[:xref], good[xref:]
    lines = tail.split(b"\n")
    broken = []
    for line in lines:
        if len(line) >= 18 and line.rstrip().endswith((b" n", b" f")):
            line = b"%010d" % 7 + line[10:]
        broken.append(line)
    tail = b"\n".join(broken)
    start = tail.rindex(b"startxref\n") + len(b"startxref\n")
    end = tail.index(b"\n", start)
    tail = tail[:start] + b"99" + tail[end:]
    write_bytes(os.path.join(folder, "bad_broken_xref.pdf"), head + tail)


# --- bad_first_page.pdf -----------------------------------------------------
# A page tree that promises two pages: the first branch claims one page but
# holds none, the second is a good page. Page 1 cannot be found; page 2 can.
# Written by hand: reportlab only writes sound files.
def make_bad_first_page(folder):
    content = b"BT /F1 10 Tf 72 700 Td (Second page text) Tj ET"
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        b"<< /Type /Pages /Parent 2 0 R /Kids [] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 5 0 R"
        b" /Resources << /Font << /F1 6 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    ]
    out = b"%PDF-1.4\n"
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    write_bytes(os.path.join(folder, "bad_first_page.pdf"), out)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(folder, exist_ok=True)
    make_statement(folder)
    make_two_columns(folder)
    make_gaps(folder)
    make_drawn_twice(folder)
    make_dashes(folder)
    make_rotated(folder)
    make_mixed_heights(folder)
    make_watermark(folder)
    make_image_only(folder)
    make_protected(folder)
    make_multipage(folder)
    make_bad_inputs(folder)
    make_bad_first_page(folder)
    print("reportlab", reportlab.Version, "wrote fixtures to", folder)


if __name__ == "__main__":
    main()
