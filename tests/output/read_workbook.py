#!/usr/bin/python3
"""Reads back a workbook written by Ledgerlift with an independent reader.

Usage: read_workbook.py FILE
XLSX files are read with openpyxl, XLS files with xlrd. Prints one JSON
object: {"reader": ..., "sheets": [names], "rows": [[cell, ...], ...]} for the
first sheet, where a cell is null (empty), {"t": "text", "v": str},
{"t": "num", "v": float, "fmt": str} or {"t": "date", "v": "YYYY-MM-DD",
"fmt": str}. Exits non-zero with a message on standard error when the file
cannot be read.
"""
import datetime
import json
import sys


def read_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    rows = []
    for row in sheet.iter_rows():
        cells = []
        for cell in row:
            v = cell.value
            if v is None:
                cells.append(None)
            elif isinstance(v, datetime.datetime):
                cells.append({"t": "date", "v": v.date().isoformat(), "fmt": cell.number_format})
            elif isinstance(v, (int, float)) and not isinstance(v, bool):
                cells.append({"t": "num", "v": float(v), "fmt": cell.number_format})
            else:
                cells.append({"t": "text", "v": str(v)})
        rows.append(cells)
    return {"reader": "openpyxl", "sheets": book.sheetnames, "rows": rows}


def read_xls(path):
    import xlrd
    book = xlrd.open_workbook(path, formatting_info=True)
    sheet = book.sheet_by_index(0)

    def fmt(cell):
        xf = book.xf_list[cell.xf_index]
        return book.format_map[xf.format_key].format_str

    rows = []
    for r in range(sheet.nrows):
        cells = []
        for cell in sheet.row(r):
            if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                cells.append(None)
            elif cell.ctype == xlrd.XL_CELL_DATE:
                d = xlrd.xldate.xldate_as_datetime(cell.value, book.datemode)
                cells.append({"t": "date", "v": d.date().isoformat(), "fmt": fmt(cell)})
            elif cell.ctype == xlrd.XL_CELL_NUMBER:
                cells.append({"t": "num", "v": float(cell.value), "fmt": fmt(cell)})
            elif cell.ctype == xlrd.XL_CELL_TEXT:
                cells.append({"t": "text", "v": cell.value})
            else:
                cells.append({"t": "other", "v": repr(cell.value)})
        rows.append(cells)
    return {"reader": "xlrd", "sheets": book.sheet_names(), "rows": rows}


def main():
    path = sys.argv[1]
    result = read_xls(path) if path.lower().endswith(".xls") else read_xlsx(path)
    json.dump(result, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    try:
        main()
    except Exception as e:  # the test shows the reader's complaint
        print("%s: %s" % (type(e).__name__, e), file=sys.stderr)
        sys.exit(1)
