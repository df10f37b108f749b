#!/usr/bin/python3
"""Measures the statement parser on a folder of real statements.

    ledgerlift_corpus.py --corpus DIR --tool PROGRAM [--report FILE]
                         [--baseline FILE] [--family-baseline FILE]
                         [--raise-baseline] [--engines 0,1] [--jobs N]

For every row of DIR/manifest.tsv the statement DIR/<name>.pdf is converted
by PROGRAM (ledgerlift-transactions: FILE.pdf --engine N --date-order ORDER
--year YEAR --balances, transactions as CSV on standard output) with each
engine, and the result is compared with DIR/<name>.expected.csv
(corpusmatch.py says how). When the program also writes a balance check line
to standard error ("Balances check: ..." or "no balances found"), the line is
kept and a statement whose line is
"Balances check: OK" counts as reconciled (dates outside the period,
reported after it, do not change that).

Writes a Markdown report (--report) and prints one summary line. With
--baseline the exit status is 1 when a total of an engine falls below the
baseline file's figure; --raise-baseline writes the figures that went up into
the baseline (it never lowers one). A manifest with a `features` column (a
generated corpus, tests/data/generated) also gets figures per layout family
(families.py), in the report and, with --family-baseline, against a baseline
per engine and family in the same way. --jobs runs that many conversions at
a time. Exit status 77 and the word "skipped"
when DIR does not exist; 2 on wrong arguments or a missing manifest.
"""

import argparse
import concurrent.futures
import csv
import io
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import corpusmatch  # noqa: E402
import families  # noqa: E402

ENGINES = {0: "MuPDF", 1: "Poppler"}
EXIT_SKIPPED = 77
# A statement of a few pages parses in well under a second; a minute means a hang.
CONVERT_TIMEOUT_SECONDS = 60
BALANCE_OK = "Balances check: OK"
# Figures of the baseline, with the number of decimals they are kept with.
BASELINE_FIELDS = (("matched", 0), ("precision", 4), ("recall", 4), ("similarity", 4), ("reconciled", 0))


def read_manifest(folder):
    with open(os.path.join(folder, "manifest.tsv"), newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def rows_to_txns(rows):
    txns = []
    for r in rows:
        cents = corpusmatch.parse_cents(r.get("amount") or "")
        if cents is None:
            continue
        balance = corpusmatch.parse_cents(r.get("balance") or "")
        txns.append(corpusmatch.Txn(
            when=corpusmatch.parse_date(r.get("date") or ""),
            cents=cents,
            description=r.get("description") or "",
            post_date=corpusmatch.parse_date(r.get("post_date") or ""),
            balance_cents=balance))
    return txns


def read_expected(folder, name):
    with open(os.path.join(folder, name + ".expected.csv"), newline="", encoding="utf-8") as f:
        return rows_to_txns(csv.DictReader(f))


class Conversion:
    def __init__(self, txns, balance_line="", error=""):
        self.txns = txns
        self.balance_line = balance_line
        self.error = error


def balance_line_of(stderr_text):
    for line in stderr_text.splitlines():
        if line.startswith("Balances check") or line.startswith("no balances found"):
            return line.strip()
    return ""


# The words the parser uses in its check line for a reading other than the
# one asked for: "Balances check: OK (read with engine 1)", "Balances check:
# OK (2 accounts, read as a card statement)".
READING_WORDS = ("read with", "read as", "turned")


def reading_of(balance_line):
    """Which reading reconciled: "as asked", the parser's words for another
    one, or "-" when the statement did not reconcile."""
    if not balance_line.startswith(BALANCE_OK):
        return "-"
    rest = balance_line[len(BALANCE_OK):]
    if rest.startswith(" (") and ")" in rest:
        for part in rest[2:rest.index(")")].split(", "):
            if any(word in part for word in READING_WORDS):
                return part
    return "as asked"


def convert(tool, pdf, engine, row):
    cmd = [tool, pdf, "--engine", str(engine), "--balances"]
    if row.get("date_order"):
        cmd += ["--date-order", row["date_order"]]
    if row.get("year"):
        cmd += ["--year", row["year"]]
    # Pages read from their image run Tesseract, whose OpenMP threads must
    # be limited before the program starts (the program restarts itself for
    # that; the tool does not).
    env = dict(os.environ)
    env.setdefault("OMP_THREAD_LIMIT", "1")
    try:
        done = subprocess.run(cmd, capture_output=True, timeout=CONVERT_TIMEOUT_SECONDS, env=env)
    except subprocess.TimeoutExpired:
        return Conversion([], error="timed out")
    stdout = done.stdout.decode("utf-8", "replace")
    stderr = done.stderr.decode("utf-8", "replace")
    if done.returncode != 0:
        first = stderr.strip().splitlines()[:1]
        return Conversion([], error="exit %d %s" % (done.returncode, first[0] if first else ""))
    return Conversion(rows_to_txns(csv.DictReader(io.StringIO(stdout))), balance_line_of(stderr))


class StatementRun:
    def __init__(self, name, result, conversion, expected, verified):
        self.name = name
        self.result = result
        self.conversion = conversion
        self.expected = expected
        self.verified = verified

    @property
    def reconciled(self):
        return self.conversion.balance_line.startswith(BALANCE_OK)

    @property
    def reading(self):
        return reading_of(self.conversion.balance_line)


def run_statement(folder, tool, engine, row):
    name = row["name"]
    expected = read_expected(folder, name)
    conversion = convert(tool, os.path.join(folder, name + ".pdf"), engine, row)
    return StatementRun(name, corpusmatch.match(expected, conversion.txns), conversion, expected,
                        row.get("verified", ""))


def run_engine(folder, tool, engine, manifest, jobs=1):
    """The manifest's statements through one engine, in manifest order; `jobs`
    conversions at a time (each is a process of its own)."""
    if jobs <= 1:
        return [run_statement(folder, tool, engine, row) for row in manifest]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(lambda row: run_statement(folder, tool, engine, row), manifest))


def totals_of(runs):
    total = corpusmatch.MatchResult()
    for r in runs:
        total.add(r.result)
    return total


def figures(runs):
    t = totals_of(runs)
    return {"matched": t.matched, "precision": t.precision, "recall": t.recall,
            "similarity": t.similarity, "reconciled": sum(1 for r in runs if r.reconciled)}


def pct(x):
    return "%.1f%%" % (100.0 * x)


def summary_line(by_engine):
    parts = []
    for engine, runs in by_engine.items():
        t = totals_of(runs)
        f = figures(runs)
        parts.append("%s matched %d/%d (found %d) recall %s precision %s sign %d year %d similarity %.3f "
                     "reconciled %d/%d" % (ENGINES.get(engine, str(engine)), t.matched, t.expected, t.found,
                                           pct(t.recall), pct(t.precision), t.sign_errors, t.year_errors,
                                           t.similarity, f["reconciled"], len(runs)))
    return "corpus: " + "; ".join(parts)


def table_row(cells):
    return "| " + " | ".join(str(c).replace("|", "\\|") for c in cells) + " |"


def describe(t):
    when = t.when.isoformat() if t.when else "(no date)"
    return "%s %.2f %s" % (when, t.cents / 100.0, t.description[:50])


def engine_section(engine, runs):
    lines = ["## %s (engine %d)" % (ENGINES.get(engine, str(engine)), engine), "",
             table_row(["statement", "expected", "found", "matched", "precision", "recall", "sign errors",
                        "year errors", "description similarity", "balances", "reading"]),
             table_row(["---"] * 11)]
    for r in runs:
        m = r.result
        balances = r.conversion.error or r.conversion.balance_line or "-"
        lines.append(table_row([r.name, m.expected, m.found, m.matched, pct(m.precision), pct(m.recall),
                                m.sign_errors, m.year_errors, "%.3f" % m.similarity, balances, r.reading]))
    t = totals_of(runs)
    lines.append(table_row(["**total**", t.expected, t.found, t.matched, pct(t.precision), pct(t.recall),
                            t.sign_errors, t.year_errors, "%.3f" % t.similarity,
                            "%d reconcile" % figures(runs)["reconciled"],
                            "%d in another reading" % sum(1 for r in runs if r.reading not in ("-", "as asked"))]))
    lines += ["", "### Unpaired transactions and near misses (first %d of each kind)" % DETAIL_ROWS, ""]
    for r in runs:
        m = r.result
        if not (m.missed or m.extra or m.sign_pairs or m.year_pairs):
            continue
        lines.append("- **%s**: %d missed, %d extra, %d sign errors, %d year errors"
                     % (r.name, len(m.missed), len(m.extra), m.sign_errors, m.year_errors))
        for i in m.missed[:DETAIL_ROWS]:
            lines.append("  - missed: %s" % describe(r.expected[i]))
        for j in m.extra[:DETAIL_ROWS]:
            lines.append("  - extra: %s" % describe(r.conversion.txns[j]))
        for kind, pairs in (("sign", m.sign_pairs), ("year", m.year_pairs)):
            for i, j in pairs[:DETAIL_ROWS]:
                lines.append("  - %s: expected %s, found %s" % (kind, describe(r.expected[i]),
                                                                 describe(r.conversion.txns[j])))
    lines.append("")
    return lines


DETAIL_ROWS = 5


def report_text(folder, by_engine, family_sections=()):
    lines = ["# Accuracy on the statement corpus", "",
             "Written by `tools/corpus/ledgerlift_corpus.py` over `%s`." % os.path.basename(os.path.normpath(folder)),
             "", "Summary: " + summary_line(by_engine), "",
             "## How it is measured", "",
             "Expected and found transactions are paired by date and amount (to the cent), each used once;",
             "where the statement prints a posting date too, either date counts. Precision = matched / found,",
             "recall = matched / expected. Of the rest, a *sign error* is a pair with the same date and",
             "magnitude but the other sign, a *year error* one with the same month, day and amount but",
             "another year. *Description similarity* is the mean over matched pairs of the Dice coefficient",
             "of the word tokens (upper-cased, split at every character that is not a letter or digit,",
             "counted as multisets): 2 x common / (expected + found) tokens; 1.0 when both are empty.",
             "*Balances* is the parser's own balance check of the converted statement (its first line);",
             "*reading* says which reading of the statement reconciled: the one asked for, or the one the",
             "parser took instead when that one did not (another engine, the other kind, a table's signs).", ""]
    for engine, runs in by_engine.items():
        lines += engine_section(engine, runs)
    for section in family_sections:
        lines += section
    return "\n".join(lines)


NOTES_MARKER = "<!-- notes: kept by ledgerlift_corpus.py -->"


def kept_notes(path):
    """The hand-written part of an earlier report: from NOTES_MARKER on."""
    try:
        with open(path, encoding="utf-8") as f:
            old = f.read()
    except OSError:
        return ""
    at = old.find(NOTES_MARKER)
    return "" if at < 0 else "\n" + old[at:]


def write_atomically(path, text):
    folder = os.path.dirname(os.path.abspath(path))
    fd, tmp = tempfile.mkstemp(dir=folder, prefix=".tmp-", suffix=os.path.basename(path))
    try:
        with os.fdopen(fd, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise


def read_baseline(path):
    """{engine name: {figure: value}}; empty when the file does not exist."""
    if not os.path.exists(path):
        return {}
    with open(path, newline="", encoding="utf-8") as f:
        rows = [r for r in csv.DictReader((ln for ln in f if not ln.startswith("#")), delimiter="\t")]
    return {r["engine"]: {k: float(r[k]) for k, _ in BASELINE_FIELDS if r.get(k)} for r in rows}


def rounded(value, decimals):
    return round(value, decimals)


def below_baseline(by_engine, baseline):
    """Texts naming every figure below its baseline."""
    falls = []
    for engine, runs in by_engine.items():
        name = ENGINES.get(engine, str(engine))
        now = figures(runs)
        for key, decimals in BASELINE_FIELDS:
            floor = baseline.get(name, {}).get(key)
            if floor is not None and rounded(now[key], decimals) < rounded(floor, decimals):
                falls.append("%s %s %s < baseline %s" % (name, key, rounded(now[key], decimals), floor))
    return falls


def raised_baseline_text(by_engine, baseline):
    lines = ["# The corpus harness fails when a total falls below these figures (raise only).",
             "\t".join(["engine"] + [k for k, _ in BASELINE_FIELDS])]
    for engine, runs in by_engine.items():
        name = ENGINES.get(engine, str(engine))
        now = figures(runs)
        old = baseline.get(name, {})
        cells = [name]
        for key, decimals in BASELINE_FIELDS:
            value = max(rounded(now[key], decimals), old.get(key, float("-inf")))
            cells.append(("%d" % value) if decimals == 0 else ("%.*f" % (decimals, value)))
        lines.append("\t".join(cells))
    return "\n".join(lines) + "\n"


def parse_args(argv):
    p = argparse.ArgumentParser(description="Statement parser accuracy on a corpus folder.")
    p.add_argument("--corpus", required=True)
    p.add_argument("--tool", required=True)
    p.add_argument("--report")
    p.add_argument("--baseline")
    p.add_argument("--raise-baseline", action="store_true")
    p.add_argument("--engines", default="0,1")
    p.add_argument("--family-baseline")
    p.add_argument("--jobs", type=int, default=1)
    return p.parse_args(argv)


def main(argv):
    args = parse_args(argv)
    if not os.path.isdir(args.corpus):
        print("corpus: skipped (no folder %s)" % args.corpus)
        return EXIT_SKIPPED
    if not os.path.exists(os.path.join(args.corpus, "manifest.tsv")):
        print("corpus: no manifest.tsv in %s" % args.corpus, file=sys.stderr)
        return 2
    manifest = read_manifest(args.corpus)
    engines = [int(e) for e in args.engines.split(",") if e.strip()]
    by_engine = {e: run_engine(args.corpus, args.tool, e, manifest, args.jobs) for e in engines}
    by_family = {ENGINES.get(e, str(e)): families.families_of(runs, manifest) for e, runs in by_engine.items()}
    sections = [families.report_lines(name, fams) for name, fams in by_family.items() if fams]
    if args.report:
        write_atomically(args.report, report_text(args.corpus, by_engine, sections) + kept_notes(args.report))
    print(summary_line(by_engine))
    falls = []
    if args.baseline:
        baseline = read_baseline(args.baseline)
        if args.raise_baseline:
            write_atomically(args.baseline, raised_baseline_text(by_engine, baseline))
        else:
            falls += below_baseline(by_engine, baseline)
    if args.family_baseline:
        family_baseline = families.read_baseline(args.family_baseline)
        if args.raise_baseline:
            write_atomically(args.family_baseline, families.raised_baseline_text(by_family, family_baseline))
        else:
            falls += families.below_baseline(by_family, family_baseline)
    for f in falls:
        print("corpus: below baseline: " + f, file=sys.stderr)
    return 1 if falls else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
