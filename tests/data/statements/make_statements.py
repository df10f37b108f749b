#!/usr/bin/python3
"""Writes the statement PDFs that the parser's end-to-end tests read.

    /usr/bin/python3 tests/data/statements/make_statements.py [CASE ...]

Each folder beside this script holds one statement: statement.json (the
generator input: what is printed where), statement.pdf (written from it by
this script) and expected.csv (the transactions, written by hand from
statement.json, never copied from the parser's output; an optional sixth
column "account" names the account a row is filed under when the
statement prints an account heading). Without arguments
every folder that has a statement.json is written.

reportlab runs in its invariant mode, so the same input gives byte-identical
files. Run it with Debian's interpreter, which sees python3-reportlab.

statement.json:

    {"pagesize": "letter",
     "pages": [[ITEM, ...], ...]}

An ITEM is one of
    ["L", x, y, FONT, "text"]    text starting at x (points, origin bottom left)
    ["R", x, y, FONT, "text"]    text ending at x
    {"table": {"y": Y, "step": DY, "font": FONT,
               "columns": [["L", x], ["R", x], ...],
               "rows": [["cell", "", ...], ...]}}
                                 one row per line from Y downwards, DY apart;
                                 each non-empty cell drawn at its column;
                                 with "grid": [x, ...] (and "rule": width in
                                 points, default 1) the table is ruled: a
                                 level rule above each row and below the last,
                                 an upright rule at each x from top to bottom
    {"box": [x, y, w, h, GREY]}  a filled rectangle, lower left corner at x, y
                                 (points), GREY from 0 (black) to 1 (white)
    {"rule": [x1, y1, x2, y2, WIDTH]}
                                 a black line WIDTH points wide
FONT is "R" or "B" (Helvetica, Helvetica-Bold) or "U" (DejaVu Sans, for text
beyond Latin-1; Debian package fonts-dejavu-core) followed by the size: "R10".
"""

import json
import os
import sys

from reportlab import rl_config

# Must be set before the canvas module is imported.
rl_config.invariant = 1

from reportlab.lib.pagesizes import A4, letter  # noqa: E402
from reportlab.pdfbase import pdfmetrics  # noqa: E402
from reportlab.pdfbase.ttfonts import TTFont  # noqa: E402
from reportlab.pdfgen import canvas  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE_SIZES = {"letter": letter, "a4": A4}
FONTS = {"R": "Helvetica", "B": "Helvetica-Bold", "U": "DejaVuSans"}
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def set_font(c, font):
    if font[0] == "U" and "DejaVuSans" not in pdfmetrics.getRegisteredFontNames():
        pdfmetrics.registerFont(TTFont("DejaVuSans", DEJAVU))
    c.setFont(FONTS[font[0]], float(font[1:]))


def draw(c, align, x, y, font, text):
    set_font(c, font)
    if align == "L":
        c.drawString(x, y, text)
    elif align == "R":
        c.drawRightString(x, y, text)
    else:
        raise ValueError("unknown alignment " + align)


def draw_grid(c, table):
    """Rules between the rows and the columns: the level ones 0.7 of a step
    above each baseline (and 0.3 below the last), the upright ones at the
    grid's x positions from the top rule to the bottom one."""
    step = table["step"]
    xs = table["grid"]
    top = table["y"] + 0.7 * step
    bottom = table["y"] - (len(table["rows"]) - 1) * step - 0.3 * step
    c.setLineWidth(table.get("rule", 1))
    for i in range(len(table["rows"]) + 1):
        y = top - i * step
        c.line(xs[0], y, xs[-1], y)
    for x in xs:
        c.line(x, top, x, bottom)


def draw_table(c, table):
    if "grid" in table:
        draw_grid(c, table)
    y = table["y"]
    for row in table["rows"]:
        for (align, x), cell in zip(table["columns"], row):
            if cell:
                draw(c, align, x, y, table["font"], cell)
        y -= table["step"]


def write_case(folder):
    with open(os.path.join(folder, "statement.json"), encoding="utf-8") as f:
        layout = json.load(f)
    target = os.path.join(folder, "statement.pdf")
    c = canvas.Canvas(target + ".tmp", pagesize=PAGE_SIZES[layout.get("pagesize", "letter")],
                      invariant=1, pageCompression=0)
    c.setTitle(os.path.basename(folder))
    c.setAuthor("Ledgerlift tests")
    c.setCreator("make_statements.py")
    for page in layout["pages"]:
        for item in page:
            if isinstance(item, dict) and "box" in item:
                x, y, w, h, grey = item["box"]
                c.setFillGray(grey)
                c.rect(x, y, w, h, stroke=0, fill=1)
                c.setFillGray(0)
            elif isinstance(item, dict) and "rule" in item:
                x1, y1, x2, y2, width = item["rule"]
                c.setLineWidth(width)
                c.line(x1, y1, x2, y2)
            elif isinstance(item, dict):
                draw_table(c, item["table"])
            else:
                draw(c, *item)
        c.showPage()
    c.save()
    os.replace(target + ".tmp", target)


def main():
    names = sys.argv[1:] or sorted(
        d for d in os.listdir(HERE) if os.path.isfile(os.path.join(HERE, d, "statement.json")))
    for name in names:
        write_case(os.path.join(HERE, name))
        print("wrote", name)


if __name__ == "__main__":
    main()
