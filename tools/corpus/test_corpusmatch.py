#!/usr/bin/python3
"""Tests of the corpus harness's pairing, near misses, similarity and baseline."""

import os
import sys
import tempfile
import unittest
from datetime import date

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import corpusmatch as cm
import families  # noqa: E402
import ledgerlift_corpus as lc  # noqa: E402


def T(when, amount, text="", post=None):
    return cm.Txn(when=date.fromisoformat(when), cents=round(amount * 100), description=text,
                  post_date=date.fromisoformat(post) if post else None)


class MatchTest(unittest.TestCase):
    CASES = [
        # (what, expected, found, matched, sign, year, missed, extra)
        ("identical lists pair fully",
         [T("2024-01-02", -5, "A"), T("2024-01-03", 7, "B")],
         [T("2024-01-02", -5, "A"), T("2024-01-03", 7, "B")], 2, 0, 0, 0, 0),
        ("each found transaction is used once",
         [T("2024-01-02", -5), T("2024-01-02", -5)],
         [T("2024-01-02", -5)], 1, 0, 0, 1, 0),
        ("an amount off by a cent does not pair",
         [T("2024-01-02", -5.00)], [T("2024-01-02", -5.01)], 0, 0, 0, 1, 1),
        ("the posting date counts as a right date",
         [T("2024-01-02", -5, post="2024-01-04")], [T("2024-01-04", -5)], 1, 0, 0, 0, 0),
        ("the transaction date is preferred over another row's posting date",
         [T("2024-01-04", -5, post="2024-01-06"), T("2024-01-02", -5, post="2024-01-04")],
         [T("2024-01-04", -5), T("2024-01-02", -5)], 2, 0, 0, 0, 0),
        ("one row's posting date is the next row's transaction date",
         [T("2024-10-15", -10.11, "Amazon Palo Alto CA", post="2024-10-16"),
          T("2024-10-16", -10.11, "7-Eleven Palo Alto CA", post="2024-10-17")],
         [T("2024-10-16", -10.11, "Amazon"), T("2024-10-17", -10.11, "7-Eleven")], 2, 0, 0, 0, 0),
        ("other sign on the same day is a sign error",
         [T("2024-01-02", -5)], [T("2024-01-02", 5)], 0, 1, 0, 0, 0),
        ("other sign on another day is no sign error",
         [T("2024-01-02", -5)], [T("2024-01-03", 5)], 0, 0, 0, 1, 1),
        ("a zero amount has no other sign",
         [T("2024-01-02", 0)], [T("2024-01-03", 0)], 0, 0, 0, 1, 1),
        ("same month, day and amount in another year is a year error",
         [T("2024-12-30", -5)], [T("2023-12-30", -5)], 0, 0, 1, 0, 0),
        ("a year error on the posting date",
         [T("2024-12-30", -5, post="2025-01-02")], [T("2024-01-02", -5)], 0, 0, 1, 0, 0),
        ("nothing found",
         [T("2024-01-02", -5)], [], 0, 0, 0, 1, 0),
    ]

    def test_cases(self):
        for what, expected, found, matched, sign, year, missed, extra in self.CASES:
            with self.subTest(what=what):
                r = cm.match(expected, found)
                self.assertEqual((r.matched, r.sign_errors, r.year_errors, len(r.missed), len(r.extra)),
                                 (matched, sign, year, missed, extra))

    def test_duplicates_pair_by_description(self):
        expected = [T("2024-01-02", -5, "COFFEE"), T("2024-01-02", -5, "BOOKS")]
        found = [T("2024-01-02", -5, "BOOKS"), T("2024-01-02", -5, "COFFEE")]
        r = cm.match(expected, found)
        self.assertEqual(r.pairs, [(0, 1), (1, 0)])
        self.assertEqual(r.similarity, 1.0)

    def test_near_misses_name_their_pairs(self):
        r = cm.match([T("2024-01-02", -5), T("2024-12-30", -7)], [T("2023-12-30", -7), T("2024-01-02", 5)])
        self.assertEqual((r.sign_pairs, r.year_pairs), ([(0, 1)], [(1, 0)]))

    def test_precision_recall(self):
        r = cm.match([T("2024-01-02", -5), T("2024-01-03", -6)],
                     [T("2024-01-02", -5), T("2024-01-09", -1), T("2024-01-09", -2), T("2024-01-09", -3)])
        self.assertAlmostEqual(r.recall, 0.5)
        self.assertAlmostEqual(r.precision, 0.25)

    def test_empty_statement(self):
        r = cm.match([], [])
        self.assertEqual((r.precision, r.recall), (1.0, 1.0))
        self.assertEqual(cm.match([], [T("2024-01-02", 1)]).precision, 0.0)


class SimilarityTest(unittest.TestCase):
    CASES = [
        ("same words, other spacing and case", "ACH CREDIT  Stripe", "ach credit stripe", 1.0),
        ("punctuation splits words", "SEPA-Gutschrift", "SEPA Gutschrift", 1.0),
        ("no common word", "COFFEE", "BOOKS", 0.0),
        ("half of the words", "A B", "A C", 0.5),
        ("repeated words count as often as they occur", "A A", "A", 2 / 3),
        ("both empty", "", "", 1.0),
        ("one empty", "A", "", 0.0),
    ]

    def test_cases(self):
        for what, a, b, value in self.CASES:
            with self.subTest(what=what):
                self.assertAlmostEqual(cm.similarity(a, b), value)


class ParseTest(unittest.TestCase):
    def test_amounts(self):
        for text, cents in [("-1,234.50", -123450), ("12.3", 1230), ("0.005", 0), ("", None), ("x", None)]:
            with self.subTest(text=text):
                self.assertEqual(cm.parse_cents(text), cents)

    def test_balance_line(self):
        self.assertEqual(lc.balance_line_of("trace\nBalances check: OK\n"), "Balances check: OK")
        self.assertEqual(lc.balance_line_of("no balances found\n"), "no balances found")
        self.assertEqual(lc.balance_line_of("other\n"), "")
        # Several accounts: the summary line comes first.
        self.assertEqual(lc.balance_line_of("Balances check: OK (2 accounts)\naccount 1: Balances check: OK\n"),
                         "Balances check: OK (2 accounts)")

    def test_reading(self):
        for line, reading in [("Balances check: OK", "as asked"),
                              ("Balances check: OK; year 2026 assumed: the statement prints none", "as asked"),
                              ("Balances check: OK (2 accounts)", "as asked"),
                              ("Balances check: OK (read with engine 1)", "read with engine 1"),
                              ("Balances check: OK (2 accounts, read as a card statement)",
                               "read as a card statement"),
                              ("Balances check: OK (signs of rows 5-8 turned)", "signs of rows 5-8 turned"),
                              ("Balances check: off by 12.00", "-"),
                              ("no balances found", "-")]:
            with self.subTest(line=line):
                self.assertEqual(lc.reading_of(line), reading)


class FakeRun:
    def __init__(self, matched, expected, found, reconciled, name="s"):
        self.result = cm.MatchResult(expected=expected, found=found, matched=matched, similarity_sum=matched * 0.5)
        self.reconciled = reconciled
        self.name = name


class FamilyTest(unittest.TestCase):
    MANIFEST = [{"name": "a", "features": "lang=de;order=newest"},
                {"name": "b", "features": "lang=en-US; order=oldest"},
                {"name": "c", "features": ""}]

    def test_features_and_families(self):
        self.assertEqual(families.features_of(self.MANIFEST[1]), ["lang=en-US", "order=oldest"])
        self.assertEqual(families.features_of({"name": "x"}), [])
        runs = [FakeRun(5, 10, 5, False, "a"), FakeRun(10, 10, 10, True, "b"), FakeRun(3, 3, 3, True, "c")]
        fams = families.families_of(runs, self.MANIFEST)
        self.assertEqual(list(fams), ["lang=de", "lang=en-US", "order=newest", "order=oldest"])
        self.assertEqual(fams["lang=de"].total.recall, 0.5)
        self.assertEqual(fams["lang=de"].worst.name, "a")
        self.assertEqual(fams["order=oldest"].statements, 1)
        text = "\n".join(families.report_lines("MuPDF", fams))
        self.assertIn("**lang=de**: recall 50.0%", text)
        self.assertNotIn("**lang=en-US**", text)

    def test_a_loss_in_one_family_fails_though_the_total_rises(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "families.tsv")
            before = [FakeRun(8, 10, 10, False, "a"), FakeRun(8, 10, 10, False, "b")]
            # German rows all found now, one more US row lost: the total goes up.
            after = [FakeRun(10, 10, 10, True, "a"), FakeRun(7, 10, 10, False, "b")]
            base = {"MuPDF": families.families_of(before, self.MANIFEST)}
            lc.write_atomically(path, families.raised_baseline_text(base, {}))
            baseline = families.read_baseline(path)
            self.assertEqual(families.below_baseline(base, baseline), [])
            falls = families.below_baseline({"MuPDF": families.families_of(after, self.MANIFEST)}, baseline)
            self.assertTrue(falls)
            self.assertTrue(all("lang=en-US" in f or "order=oldest" in f for f in falls), falls)
            # Raising keeps the old floor where a family fell.
            raised = families.raised_baseline_text({"MuPDF": families.families_of(after, self.MANIFEST)}, baseline)
            lc.write_atomically(path, raised)
            again = families.read_baseline(path)
            self.assertEqual(again[("MuPDF", "lang=en-US")], baseline[("MuPDF", "lang=en-US")])
            self.assertEqual(again[("MuPDF", "lang=de")]["recall"], 1.0)


class BaselineTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.folder.name, "baseline.tsv")

    def tearDown(self):
        self.folder.cleanup()

    def test_falls_below_and_raise_never_lowers(self):
        good = {0: [FakeRun(9, 10, 10, True)]}
        worse = {0: [FakeRun(8, 10, 10, False)]}
        lc.write_atomically(self.path, lc.raised_baseline_text(good, {}))
        baseline = lc.read_baseline(self.path)
        self.assertEqual(lc.below_baseline(good, baseline), [])
        falls = lc.below_baseline(worse, baseline)
        self.assertEqual(len(falls), 4, falls)  # matched, precision, recall, reconciled
        self.assertTrue(any("recall" in f for f in falls))
        lc.write_atomically(self.path, lc.raised_baseline_text(worse, baseline))
        self.assertEqual(lc.read_baseline(self.path), baseline)

    def test_report_keeps_its_notes(self):
        report = os.path.join(self.folder.name, "accuracy.md")
        self.assertEqual(lc.kept_notes(report), "")
        lc.write_atomically(report, "# old figures\n" + lc.NOTES_MARKER + "\n## Notes\nhand-written\n")
        kept = lc.kept_notes(report)
        self.assertTrue(kept.strip().startswith(lc.NOTES_MARKER))
        self.assertIn("hand-written", kept)
        self.assertNotIn("old figures", kept)

    def test_missing_baseline_has_no_floor(self):
        self.assertEqual(lc.below_baseline({0: [FakeRun(0, 10, 10, False)]}, lc.read_baseline(self.path)), [])

    def test_missing_corpus_is_skipped(self):
        code = lc.main(["--corpus", os.path.join(self.folder.name, "none"), "--tool", "x"])
        self.assertEqual(code, lc.EXIT_SKIPPED)


if __name__ == "__main__":
    unittest.main()
