"""Figures per layout family of a generated corpus.

A generated statement's manifest row lists the choices it was drawn from in
its `features` column: `key=value` pairs separated by ";" ("lang=de;
columns=debit-credit;order=newest;..."). Every pair is a family, and a
statement belongs to one family per key. Totals per family show what a
single corpus-wide figure hides: a rule that gains on one layout and loses
on another moves the two families apart, whatever the total does.

The baseline is kept per engine and family (recall and precision, four
decimals): a family below its figure fails the run, so a gain in one family
cannot pay for a loss in another. Families that are not perfect are listed
in the report with the statement of the family that lost the most rows.
"""

import csv
import os

import corpusmatch

FAMILY_FIELDS = (("recall", 4), ("precision", 4))


def features_of(row):
    """The `key=value` families of a manifest row (none without the column)."""
    text = (row.get("features") or "").strip()
    return [f.strip() for f in text.split(";") if "=" in f]


class Family:
    def __init__(self, name):
        self.name = name
        self.total = corpusmatch.MatchResult()
        self.statements = 0
        self.worst = None
        self.worst_lost = -1

    def add(self, run):
        self.total.add(run.result)
        self.statements += 1
        lost = (run.result.expected - run.result.matched) + (run.result.found - run.result.matched)
        if lost > self.worst_lost:
            self.worst, self.worst_lost = run, lost

    def figures(self):
        return {"recall": self.total.recall, "precision": self.total.precision}


def families_of(runs, manifest):
    """{family name: Family} over the runs of one engine, in name order."""
    features = {row["name"]: features_of(row) for row in manifest}
    out = {}
    for run in runs:
        for name in features.get(run.name, []):
            out.setdefault(name, Family(name)).add(run)
    return dict(sorted(out.items()))


def pct(x):
    return "%.1f%%" % (100.0 * x)


def table_row(cells):
    return "| " + " | ".join(str(c).replace("|", "\\|") for c in cells) + " |"


def report_lines(engine_name, families):
    """The report's family table of one engine, then the families that are
    not perfect, each with the statement that lost the most rows."""
    lines = ["## Families, %s" % engine_name, "",
             table_row(["family", "statements", "expected", "found", "matched", "recall", "precision"]),
             table_row(["---"] * 7)]
    for f in families.values():
        t = f.total
        lines.append(table_row([f.name, f.statements, t.expected, t.found, t.matched, pct(t.recall),
                                pct(t.precision)]))
    failing = [f for f in families.values() if f.total.recall < 1.0 or f.total.precision < 1.0]
    lines += ["", "### Families not read in full, %s (%d)" % (engine_name, len(failing)), ""]
    for f in sorted(failing, key=lambda f: (f.total.recall, f.total.precision)):
        w = f.worst
        lines.append("- **%s**: recall %s, precision %s; example %s (%d expected, %d found, %d matched)"
                     % (f.name, pct(f.total.recall), pct(f.total.precision), w.name, w.result.expected,
                        w.result.found, w.result.matched))
    lines.append("")
    return lines


def read_baseline(path):
    """{(engine, family): {figure: value}}; empty when the file does not exist."""
    if not path or not os.path.exists(path):
        return {}
    with open(path, newline="", encoding="utf-8") as f:
        rows = [r for r in csv.DictReader((ln for ln in f if not ln.startswith("#")), delimiter="\t")]
    return {(r["engine"], r["family"]): {k: float(r[k]) for k, _ in FAMILY_FIELDS if r.get(k)} for r in rows}


def below_baseline(by_engine_families, baseline):
    """Texts naming every family figure below its baseline."""
    falls = []
    for engine, families in by_engine_families.items():
        for name, family in families.items():
            now = family.figures()
            for key, decimals in FAMILY_FIELDS:
                floor = baseline.get((engine, name), {}).get(key)
                if floor is not None and round(now[key], decimals) < round(floor, decimals):
                    falls.append("%s %s %s %.*f < baseline %.*f (example %s)"
                                 % (engine, name, key, decimals, now[key], decimals, floor,
                                    family.worst.name if family.worst else "-"))
    return falls


def raised_baseline_text(by_engine_families, baseline):
    """The baseline with every figure that went up (and every new family)
    raised; none is lowered."""
    lines = ["# The generated corpus fails when a family falls below these figures (raise only).",
             "\t".join(["engine", "family"] + [k for k, _ in FAMILY_FIELDS])]
    keys = set(baseline)
    for engine, families in by_engine_families.items():
        keys.update((engine, name) for name in families)
    for engine, name in sorted(keys):
        family = by_engine_families.get(engine, {}).get(name)
        now = family.figures() if family else {}
        old = baseline.get((engine, name), {})
        cells = [engine, name]
        for key, decimals in FAMILY_FIELDS:
            value = max(round(now.get(key, float("-inf")), decimals), old.get(key, float("-inf")))
            cells.append("%.*f" % (decimals, value))
        lines.append("\t".join(cells))
    return "\n".join(lines) + "\n"
