#!/usr/bin/python3
"""Runs the transactions tool over statements written by make_generated.py and
prints, per feature value, the share of expected transactions it found.

    /usr/bin/python3 tests/data/generated/score_generated.py GENDIR TOOL [--engines 0,1] [--jobs 2]
    /usr/bin/python3 tests/data/generated/score_generated.py GENDIR --check-only

--check-only runs the check of the generator's own output alone (no TOOL)
and exits 1 when a statement fails it.

TOOL is ledgerlift-transactions (best a copy, so a rebuild cannot swap it
mid-run). A transaction counts as found when the tool reports a row with the
same date and the same amount in cents; each found row is used once. Found
rows that match nothing are counted as extra. Before scoring, each statement
is checked against its own text (pdftotext): every expected amount, date and
description must be printed, the balances must add up and the year must be
printed somewhere, so that a low figure points at the parser and not at the
generator.
"""

import argparse
import collections
import concurrent.futures
import csv
import io
import os
import re
import subprocess
import sys
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)


def cents(text):
    return int((Decimal(text) * 100).to_integral_value())


def read_expected(path):
    with open(path, encoding="utf-8") as fh:
        return list(csv.DictReader(fh))


def run_tool(tool, pdf, engine, order, year):
    cmd = [tool, pdf, "--engine", str(engine), "--date-order", order, "--year", year]
    try:
        out = subprocess.run(cmd, capture_output=True, timeout=120, check=False)
    except subprocess.TimeoutExpired:
        return None, "timeout"
    if out.returncode != 0:
        return None, "exit %d: %s" % (out.returncode, out.stderr.decode("utf-8", "replace")[:200])
    rows = list(csv.DictReader(io.StringIO(out.stdout.decode("utf-8", "replace"))))
    return rows, ""


def match(expected, found):
    pool = collections.Counter()
    for r in found:
        try:
            pool[(r["date"], cents(r["amount"]))] += 1
        except Exception:
            pass
    hits = 0
    for r in expected:
        key = (r["date"], cents(r["amount"]))
        if pool[key] > 0:
            pool[key] -= 1
            hits += 1
    return hits, sum(pool.values())


def self_check(gendir, man):
    """Problems in the generator's own output for one statement (empty when sound)."""
    import make_generated as mg
    name = man["name"]
    problems = []
    text = subprocess.run(["pdftotext", "-layout", os.path.join(gendir, name + ".pdf"), "-"],
                          capture_output=True, check=True).stdout.decode("utf-8")
    flat = re.sub(r"\s+", " ", text)
    seed = int(name.split("-")[1])
    g = mg.Generator(seed).build()
    exp = read_expected(os.path.join(gendir, name + ".expected.csv"))
    if len(exp) != int(man["transactions"]):
        problems.append("row count differs from the manifest")
    if man["year"] not in text:
        problems.append("year not printed")
    rows = [row for tables in g.tables for _, rs, _ in tables for row in rs]
    for row, e in zip(rows, exp):
        if row.date.isoformat() != e["date"] or mg.plain_cents(row.cents) != e["amount"]:
            problems.append("expected row differs from the drawn row")
        if mg.number(row.cents, g.lg) not in text:
            problems.append("amount %s not printed" % e["amount"])
        if g.ds.format(row.date, g.lg) not in text:
            problems.append("date %s not printed" % e["date"])
        for word in e["description"].split(" "):
            if word not in flat:
                problems.append("description %r not printed" % e["description"])
                break
        if e["balance"] and mg.number(row.balance, g.lg) not in text:
            problems.append("balance %s not printed" % e["balance"])
    if g.f["kind"] == "bank" and g.f["accounts"] == 1:
        total = sum(cents(e["amount"]) for e in exp)
        if g.accounts[0].opening + total != g.accounts[0].closing:
            problems.append("balances do not add up")
        if man["opening"] and cents(man["closing"]) - cents(man["opening"]) != total:
            problems.append("manifest balances do not add up")
    if g.f["kind"] == "card" and g.f["accounts"] == 1 and man["opening"]:
        total = sum(cents(e["amount"]) for e in exp)
        if cents(man["closing"]) - cents(man["opening"]) != total:
            problems.append("card balances do not add up")
    if g.f["balance"] == "running" and g.f["kind"] == "bank":
        for a in g.accounts:
            bal = a.opening
            for row in a.rows:
                bal += row.cents
                if bal != row.balance:
                    problems.append("running balance off")
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("gendir")
    ap.add_argument("tool", nargs="?")
    ap.add_argument("--check-only", action="store_true")
    ap.add_argument("--engines", default="0,1")
    ap.add_argument("--jobs", type=int, default=2)
    args = ap.parse_args()
    with open(os.path.join(args.gendir, "manifest.tsv"), encoding="utf-8") as fh:
        manifest = list(csv.DictReader(fh, delimiter="\t"))

    import make_generated as mg
    mg.register_fonts()
    bad = {}
    for man in manifest:
        problems = self_check(args.gendir, man)
        if problems:
            bad[man["name"]] = sorted(set(problems))
    print("generator self-check: %d of %d statements with problems" % (len(bad), len(manifest)))
    for name, problems in sorted(bad.items()):
        print("  %s: %s" % (name, "; ".join(problems)))
    if args.check_only:
        return 1 if bad else 0
    if not args.tool:
        ap.error("TOOL is needed unless --check-only is given")

    engines = [int(e) for e in args.engines.split(",")]
    jobs = []
    for man in manifest:
        for engine in engines:
            jobs.append((man, engine))

    def work(job):
        man, engine = job
        pdf = os.path.join(args.gendir, man["name"] + ".pdf")
        found, err = run_tool(args.tool, pdf, engine, man["date_order"], man["year"])
        exp = read_expected(os.path.join(args.gendir, man["name"] + ".expected.csv"))
        if found is None:
            return man, engine, 0, 0, len(exp), err
        hits, extra = match(exp, found)
        return man, engine, hits, extra, len(exp), ""

    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for res in pool.map(work, jobs):
            results.append(res)

    errors = [(m["name"], e, err) for m, e, _, _, _, err in results if err]
    if errors:
        print("\ntool failures: %d" % len(errors))
        for name, e, err in errors[:20]:
            print("  %s engine %d: %s" % (name, e, err))

    # feature -> value -> engine -> [hits, expected, extra, statements, complete]
    table = collections.OrderedDict()
    overall = {e: [0, 0, 0, 0, 0] for e in engines}
    for man, engine, hits, extra, n, err in results:
        feats = [kv.split("=", 1) for kv in man["features"].split(";")]
        # Draws that live in the notes, shown below the features.
        notes = man["notes"]
        if man["kind"] == "card":
            feats.append(["(card signs)", "credits-marked" if "as the negative side" in notes
                          else "debits-marked"])
        font = re.search(r"font (\w+)", notes)
        if font:
            feats.append(["(font)", font.group(1)])
        acc = overall[engine]
        for slot in (acc,):
            slot[0] += hits
            slot[1] += n
            slot[2] += extra
            slot[3] += 1
            slot[4] += hits == n and extra == 0
        for key, value in feats:
            slot = table.setdefault(key, collections.OrderedDict()).setdefault(value, {}) \
                .setdefault(engine, [0, 0, 0, 0, 0])
            slot[0] += hits
            slot[1] += n
            slot[2] += extra
            slot[3] += 1
            slot[4] += hits == n and extra == 0

    def cell(slot):
        return "%5.1f%%" % (100.0 * slot[0] / slot[1]) if slot[1] else "  -  "

    head = "%-14s %-16s %5s" % ("feature", "value", "stmts")
    for e in engines:
        head += " | e%d found  exact extra" % e
    print("\n" + head)
    print("-" * len(head))

    def line(key, value, slots):
        out = "%-14s %-16s %5d" % (key, value, slots[engines[0]][3])
        for e in engines:
            s = slots[e]
            out += " | %s %5.1f%% %5d" % (cell(s), 100.0 * s[4] / s[3], s[2])
        return out

    print(line("all", "", overall))
    for key, values in table.items():
        for value in sorted(values, key=lambda v: (len(v), v)):
            print(line(key, value, values[value]))


if __name__ == "__main__":
    sys.exit(main())
