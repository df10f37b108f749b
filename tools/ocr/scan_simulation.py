#!/usr/bin/python3
"""Simulated scans: how well statements read from page images only.

    scan_simulation.py --tool PROGRAM [--corpus DIR] [--fixtures DIR]
                       [--report FILE] [--dpi 200,300] [--engine 0]
                       [--jobs N] [--only NAME,...] [--check]

Every statement (the corpus's DIR/<name>.pdf with DIR/<name>.expected.csv
and its manifest's date order and year; the fixtures' DIR/<name>/statement.pdf
with expected.csv) is converted by PROGRAM (ledgerlift-transactions) twice
over: once from its text layer (--ocr never), and once per resolution from a
simulated scan of it. The scan: each page drawn in grey at that resolution
(mutool draw), tilted by 1 to 2 degrees either way, blurred, given noise, and
saved as JPEG page images in a PDF without text (Pillow), all from a seed
made of the statement's name, so every run makes the same scans. Both
results are paired with the expected transactions (tools/corpus/corpusmatch.py).

Per statement and resolution the report (Markdown, --report) gives the
recall and precision of the scan, its matched transactions against the
text layer's, sign errors, amount errors (a missed and an extra
transaction of the same date whose descriptions agree: a misread amount),
whether each amount error was caught (the balance check, where the
statement prints balances, fails; else as many as "doubtful amount" lines
on standard error list),
and the seconds per page.

Goals, checked with --check (exit status 1 when one is missed): the scans
together match at least 97 % of what the text layers match, no sign error
the text layer does not make, and every amount error caught.

Exit status 77 and "skipped" when neither folder exists.
"""

import argparse
import concurrent.futures
import csv
import hashlib
import io
import os
import random
import subprocess
import sys
import tempfile
import time
from collections import Counter

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus"))

import corpusmatch  # noqa: E402

from PIL import Image, ImageChops, ImageFilter  # noqa: E402

EXIT_SKIPPED = 77
TIMEOUT_SECONDS = 600
GOAL_SHARE = 0.97
BALANCE_OK = "Balances check: OK"
DOUBTFUL = "doubtful amount"
NOISE_SIGMA = 18
NOISE_UNIFORMS = 4


class Statement:
    def __init__(self, name, pdf, expected, date_order="", year=""):
        self.name = name
        self.pdf = pdf
        self.expected = expected
        self.date_order = date_order
        self.year = year


def read_txns(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    txns = []
    for r in rows:
        cents = corpusmatch.parse_cents(r.get("amount") or "")
        if cents is None:
            continue
        txns.append(corpusmatch.Txn(when=corpusmatch.parse_date(r.get("date") or ""), cents=cents,
                                    description=r.get("description") or "",
                                    post_date=corpusmatch.parse_date(r.get("post_date") or "")))
    return txns


def corpus_statements(folder):
    with open(os.path.join(folder, "manifest.tsv"), newline="", encoding="utf-8") as f:
        manifest = list(csv.DictReader(f, delimiter="\t"))
    return [Statement("corpus/" + r["name"], os.path.join(folder, r["name"] + ".pdf"),
                      read_txns(os.path.join(folder, r["name"] + ".expected.csv")),
                      r.get("date_order", ""), r.get("year", "")) for r in manifest]


def fixture_statements(folder):
    out = []
    for name in sorted(os.listdir(folder)):
        pdf = os.path.join(folder, name, "statement.pdf")
        expected = os.path.join(folder, name, "expected.csv")
        if os.path.isfile(pdf) and os.path.isfile(expected):
            txns = read_txns(expected)
            years = Counter(t.when.year for t in txns if t.when)
            year = str(years.most_common(1)[0][0]) if years else ""
            out.append(Statement("fixture/" + name, pdf, txns, "", year))
    return out


class Conversion:
    def __init__(self, txns=None, balance="", doubtful=0, error="", seconds=0.0):
        self.txns = txns or []
        self.balance = balance
        self.doubtful = doubtful
        self.error = error
        self.seconds = seconds


def convert(tool, pdf, engine, statement, ocr, date_order):
    cmd = [tool, pdf, "--engine", str(engine), "--balances", "--ocr", ocr]
    if date_order:
        cmd += ["--date-order", date_order]
    if statement.year:
        cmd += ["--year", statement.year]
    env = dict(os.environ)
    env.setdefault("OMP_THREAD_LIMIT", "1")
    start = time.monotonic()
    try:
        done = subprocess.run(cmd, capture_output=True, timeout=TIMEOUT_SECONDS, env=env)
    except subprocess.TimeoutExpired:
        return Conversion(error="timed out")
    seconds = time.monotonic() - start
    stderr = done.stderr.decode("utf-8", "replace")
    if done.returncode != 0:
        return Conversion(error="exit %d %s" % (done.returncode, stderr.strip()[:80]), seconds=seconds)
    rows = list(csv.DictReader(io.StringIO(done.stdout.decode("utf-8", "replace"))))
    txns = [corpusmatch.Txn(when=corpusmatch.parse_date(r["date"]), cents=corpusmatch.parse_cents(r["amount"]),
                            description=r.get("description", ""))
            for r in rows if corpusmatch.parse_cents(r.get("amount", "")) is not None]
    balance = next((line.strip() for line in stderr.splitlines()
                    if line.startswith("Balances check") or line.startswith("no balances found")), "")
    doubtful = sum(1 for line in stderr.splitlines() if DOUBTFUL in line)
    return Conversion(txns, balance, doubtful, seconds=seconds)


def seed_of(name, dpi):
    return int(hashlib.sha256(("%s@%d" % (name, dpi)).encode()).hexdigest()[:12], 16)


def degrade(path, dpi, rng):
    """One page image tilted, blurred and noisy, as a scanner leaves it."""
    page = Image.open(path).convert("L")
    angle = rng.uniform(1.0, 2.0) * rng.choice((-1, 1))
    page = page.rotate(angle, resample=Image.BICUBIC, expand=False, fillcolor=255)
    page = page.filter(ImageFilter.GaussianBlur(radius=0.5 * dpi / 200.0))
    page = ImageChops.add(page, seeded_noise(page.size, NOISE_SIGMA, rng), scale=1.0, offset=-128)
    return page, angle


def seeded_noise(size, sigma, rng):
    """Grey noise about 128 with deviation `sigma`, drawn from `rng` alone.
    (Pillow's effect_noise draws from the C library's generator, which no
    seed reaches and which the parallel conversions share, so the same
    statement was scanned differently from one run to the next.) The mean
    of four uniform images is close to normal; its deviation is scaled to
    `sigma` by a lookup table."""
    count = size[0] * size[1]
    mean = None
    for k in range(NOISE_UNIFORMS):
        layer = Image.frombytes("L", size, rng.randbytes(count))
        mean = layer if mean is None else ImageChops.blend(mean, layer, 1.0 / (k + 1))
    spread = 255.0 / (12 ** 0.5) / (NOISE_UNIFORMS ** 0.5)
    return mean.point(lambda v: max(0, min(255, int(round(128 + (v - 127.5) * sigma / spread)))))


def make_scan(statement, dpi, folder):
    """The statement as an image-only PDF at `dpi`; its path, the number of
    pages and the tilts."""
    prefix = os.path.join(folder, "page")
    subprocess.run(["mutool", "draw", "-q", "-r", str(dpi), "-c", "gray", "-o", prefix + "%d.png", statement.pdf],
                   check=True, capture_output=True, timeout=TIMEOUT_SECONDS)
    names = sorted((n for n in os.listdir(folder) if n.startswith("page") and n.endswith(".png")),
                   key=lambda n: int(n[4:-4]))
    rng = random.Random(seed_of(statement.name, dpi))
    pages, angles = [], []
    for n in names:
        page, angle = degrade(os.path.join(folder, n), dpi, rng)
        pages.append(page)
        angles.append(angle)
    out = os.path.join(folder, "scan.pdf")
    pages[0].save(out, "PDF", resolution=float(dpi), save_all=True, append_images=pages[1:], quality=85)
    return out, len(pages), angles


def amount_errors(result, expected, found):
    """Missed and extra transactions of the same date with agreeing
    descriptions: an amount read wrongly. (expected, found) pairs."""
    errors = []
    used = set()
    for i in result.missed:
        e = expected[i]
        for j in result.extra:
            f = found[j]
            if j in used or e.when != f.when:
                continue
            if corpusmatch.similarity(e.description, f.description) >= 0.5:
                errors.append((e, f))
                used.add(j)
                break
    return errors


def best_text_reading(tool, engine, statement):
    orders = [statement.date_order] if statement.date_order else ["M/D/Y", "D/M/Y"]
    best = None
    for order in orders:
        c = convert(tool, statement.pdf, engine, statement, "never", order)
        r = corpusmatch.match(statement.expected, c.txns)
        if best is None or r.matched > best[1].matched:
            best = (order, r, c)
    return best


def run_statement(tool, engine, statement, dpis):
    order, text_result, text_conv = best_text_reading(tool, engine, statement)
    out = {"name": statement.name, "expected": len(statement.expected), "text": text_result,
           "text_balance": text_conv.balance, "scans": []}
    for dpi in dpis:
        with tempfile.TemporaryDirectory(prefix="ll-scan-") as folder:
            try:
                scan, pages, angles = make_scan(statement, dpi, folder)
            except (subprocess.SubprocessError, OSError) as e:
                out["scans"].append({"dpi": dpi, "error": str(e)[:80]})
                continue
            c = convert(tool, scan, engine, statement, "auto", order)
        r = corpusmatch.match(statement.expected, c.txns)
        errors = amount_errors(r, statement.expected, c.txns)
        # The balance check catches an error only where the statement prints
        # balances to check against ("no balances found" catches nothing);
        # otherwise only the doubtful-amount list does.
        checked = c.balance.startswith("Balances check") and not c.balance.startswith(BALANCE_OK)
        caught = len(errors) if checked else min(c.doubtful, len(errors))
        out["scans"].append({"dpi": dpi, "result": r, "conversion": c, "pages": pages,
                             "angles": angles, "amount_errors": errors, "caught": caught,
                             "sign_extra": max(0, r.sign_errors - text_result.sign_errors),
                             "seconds_per_page": c.seconds / max(pages, 1)})
    return out


def pct(x):
    return "%.1f %%" % (100.0 * x)


def write_report(path, runs, dpis, engine, elapsed):
    lines = ["# Reading scanned statements", "",
             "Written by `tools/ocr/scan_simulation.py` (the `scan_simulation` test, label `ocr`).",
             "Every statement of the corpus and of the fixtures, drawn in grey at each resolution,",
             "tilted by 1 to 2 degrees, blurred, given noise and saved as JPEG page images in a PDF",
             "without text, then converted with engine %d; against the same statement read from its" % engine,
             "text layer. \"amount errors\" are missed and extra rows of one date whose descriptions",
             "agree; \"caught\" counts those the balance check or the doubtful-amount list reports.", ""]
    lines.append("## Totals")
    lines.append("")
    lines.append("| resolution | expected | text layer matched | scan matched | share of text layer | "
                 "recall | precision | sign errors (beyond text layer) | amount errors | caught | s/page |")
    lines.append("|---|---|---|---|---|---|---|---|---|---|---|")
    totals = {}
    for dpi in dpis:
        exp = text = matched = found = sign = amount = caught = pages = 0
        secs = 0.0
        for run in runs:
            scan = next((s for s in run["scans"] if s["dpi"] == dpi and "result" in s), None)
            if scan is None:
                continue
            r = scan["result"]
            exp += r.expected
            text += run["text"].matched
            matched += r.matched
            found += r.found
            sign += scan["sign_extra"]
            amount += len(scan["amount_errors"])
            caught += scan["caught"]
            pages += scan["pages"]
            secs += scan["conversion"].seconds
        share = matched / text if text else 1.0
        totals[dpi] = (share, sign, amount, caught)
        lines.append("| %d dpi | %d | %d | %d | %s | %s | %s | %d | %d | %d | %.2f |" % (
            dpi, exp, text, matched, pct(share), pct(matched / exp if exp else 1.0),
            pct(matched / found if found else 1.0), sign, amount, caught, secs / pages if pages else 0))
    lines += ["", "Measured in %.0f s of wall time." % elapsed, ""]
    lines.append("## Per statement")
    lines.append("")
    lines.append("| statement | dpi | expected | text layer | scan | recall | precision | sign+ | amount errors "
                 "(caught) | balances | tilts | s/page |")
    lines.append("|---|---|---|---|---|---|---|---|---|---|---|---|")
    for run in runs:
        for scan in run["scans"]:
            if "result" not in scan:
                lines.append("| %s | %d | %d | %d | %s | | | | | | | |" % (
                    run["name"], scan["dpi"], run["expected"], run["text"].matched, scan["error"]))
                continue
            r = scan["result"]
            c = scan["conversion"]
            lines.append("| %s | %d | %d | %d | %d | %s | %s | %d | %d (%d) | %s | %s | %.2f |" % (
                run["name"], scan["dpi"], run["expected"], run["text"].matched, r.matched, pct(r.recall),
                pct(r.precision), scan["sign_extra"], len(scan["amount_errors"]), scan["caught"],
                (c.error or c.balance or "-").replace("|", "/")[:60],
                " ".join("%+.1f" % a for a in scan["angles"]), scan["seconds_per_page"]))
    lines += ["", "## Amount errors", ""]
    for run in runs:
        for scan in run["scans"]:
            for e, f in scan.get("amount_errors", []):
                lines.append("- %s at %d dpi: %s %.2f read as %.2f (%s)" % (
                    run["name"], scan["dpi"], e.when, e.cents / 100.0, f.cents / 100.0, e.description[:40]))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return totals


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tool", required=True)
    ap.add_argument("--corpus")
    ap.add_argument("--fixtures")
    ap.add_argument("--report")
    ap.add_argument("--dpi", default="200,300")
    ap.add_argument("--engine", type=int, default=0)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--only", default="")
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    statements = []
    if args.corpus and os.path.isdir(args.corpus):
        statements += corpus_statements(args.corpus)
    if args.fixtures and os.path.isdir(args.fixtures):
        statements += fixture_statements(args.fixtures)
    if not statements:
        print("skipped: no corpus and no fixtures")
        return EXIT_SKIPPED
    if args.only:
        wanted = set(args.only.split(","))
        statements = [s for s in statements if s.name.split("/", 1)[1] in wanted]
    dpis = [int(d) for d in args.dpi.split(",") if d]
    start = time.monotonic()
    done = []

    def one(statement):
        run = run_statement(args.tool, args.engine, statement, dpis)
        done.append(statement.name)
        print("%d/%d %s" % (len(done), len(statements), statement.name), file=sys.stderr, flush=True)
        return run

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        runs = list(pool.map(one, statements))
    elapsed = time.monotonic() - start
    report = args.report or os.devnull
    totals = write_report(report, runs, dpis, args.engine, elapsed)
    ok = True
    for dpi, (share, sign, amount, caught) in totals.items():
        print("scan simulation %d dpi: %s of the text layer's matches, %d sign errors beyond it, "
              "%d amount errors, %d caught" % (dpi, pct(share), sign, amount, caught))
        ok = ok and share >= GOAL_SHARE and sign == 0 and caught >= amount
    return 0 if ok or not args.check else 1


if __name__ == "__main__":
    sys.exit(main())
