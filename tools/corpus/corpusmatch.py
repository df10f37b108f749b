"""Pairs the transactions a statement should give with those the parser found.

Both sides are lists of `Txn`. The pairing is by date and amount, each
transaction used at most once: an expected and a found transaction may pair
when their amounts are equal to the cent and the found date is the expected
transaction date or, where the statement prints one, its posting date
(either is a right answer). Of all pairs that may be made, those with the
most similar descriptions are made first (at equal similarity the
transaction date before the posting date), so rows of one amount on
neighbouring days - one row's posting date being the next row's
transaction date - pair with their own descriptions.

What stays unpaired is then looked at for two kinds of near miss, again each
transaction used once:

  sign error  same date (either expected date) and magnitude, other sign;
  year error  same month, day and amount, other year.

Description similarity is the Dice coefficient over word tokens: both texts
upper-cased, split at every character that is not a letter or a digit, and
counted as multisets; 2 * |common| / (|expected| + |found|). It is 1.0 for
the same words in any order or spacing, 0.0 for no common word, and 1.0 when
both are empty (the statement prints no description and none was found).
"""

import re
from collections import Counter
from dataclasses import dataclass, field
from datetime import date
from typing import List, Optional

_TOKEN = re.compile(r"[^\W_]+", re.UNICODE)


@dataclass
class Txn:
    when: Optional[date]
    cents: int
    description: str = ""
    post_date: Optional[date] = None
    balance_cents: Optional[int] = None


@dataclass
class MatchResult:
    expected: int = 0
    found: int = 0
    matched: int = 0
    sign_errors: int = 0
    year_errors: int = 0
    similarity_sum: float = 0.0
    # (expected index, found index) of every pair, in expected order.
    pairs: List[tuple] = field(default_factory=list)
    # (expected index, found index) of every sign error and year error.
    sign_pairs: List[tuple] = field(default_factory=list)
    year_pairs: List[tuple] = field(default_factory=list)
    # Indices of what stayed unpaired after the near-miss pass.
    missed: List[int] = field(default_factory=list)
    extra: List[int] = field(default_factory=list)

    @property
    def precision(self):
        return self.matched / self.found if self.found else 1.0 if not self.expected else 0.0

    @property
    def recall(self):
        return self.matched / self.expected if self.expected else 1.0

    @property
    def similarity(self):
        return self.similarity_sum / self.matched if self.matched else 0.0

    def add(self, other):
        """Adds another statement's counts to these (the pair lists are not kept)."""
        self.expected += other.expected
        self.found += other.found
        self.matched += other.matched
        self.sign_errors += other.sign_errors
        self.year_errors += other.year_errors
        self.similarity_sum += other.similarity_sum


def parse_cents(text):
    """'-1,234.50' or '12.3' -> signed cents; None when it is no amount."""
    t = text.strip().replace(",", "")
    if not t:
        return None
    try:
        return int(round(float(t) * 100))
    except ValueError:
        return None


def parse_date(text):
    try:
        return date.fromisoformat(text.strip())
    except ValueError:
        return None


def tokens(text):
    return Counter(m.group(0) for m in _TOKEN.finditer(text.upper()))


def similarity(expected, found):
    a, b = tokens(expected), tokens(found)
    total = sum(a.values()) + sum(b.values())
    if total == 0:
        return 1.0
    return 2.0 * sum((a & b).values()) / total


def _candidates(expected, found):
    """Every (score, expected index, found index) that may pair, best first.

    The score is the description similarity; at equal similarity the
    transaction date goes before the posting date and the printed order
    decides the rest, so the outcome does not depend on the sort's luck.
    """
    out = []
    for i, e in enumerate(expected):
        for j, f in enumerate(found):
            if f.cents != e.cents or f.when is None:
                continue
            if f.when == e.when:
                on_date = 1
            elif f.when == e.post_date:
                on_date = 0
            else:
                continue
            out.append((-similarity(e.description, f.description), -on_date, i, j))
    out.sort()
    return out


def _pair(expected, found, result):
    used_e, used_f = set(), set()
    for neg_sim, _, i, j in _candidates(expected, found):
        if i in used_e or j in used_f:
            continue
        used_e.add(i)
        used_f.add(j)
        result.pairs.append((i, j))
        result.matched += 1
        result.similarity_sum += -neg_sim
    return used_e, used_f


def _near_miss(expected, found, used_e, used_f, close):
    pairs = []
    for i, e in enumerate(expected):
        if i in used_e:
            continue
        for j, f in enumerate(found):
            if j not in used_f and close(e, f):
                used_e.add(i)
                used_f.add(j)
                pairs.append((i, j))
                break
    return pairs


def _same_day(e, f):
    return f.when is not None and f.when in (e.when, e.post_date)


def _sign_error(e, f):
    return e.cents != 0 and f.cents == -e.cents and _same_day(e, f)


def _year_error(e, f):
    if f.when is None or f.cents != e.cents:
        return False
    for d in (e.when, e.post_date):
        if d is not None and (d.month, d.day) == (f.when.month, f.when.day) and d.year != f.when.year:
            return True
    return False


def match(expected, found):
    result = MatchResult(expected=len(expected), found=len(found))
    used_e, used_f = _pair(expected, found, result)
    result.pairs.sort()
    near_e, near_f = set(used_e), set(used_f)
    result.sign_pairs = _near_miss(expected, found, near_e, near_f, _sign_error)
    result.year_pairs = _near_miss(expected, found, near_e, near_f, _year_error)
    result.sign_errors = len(result.sign_pairs)
    result.year_errors = len(result.year_pairs)
    result.missed = [i for i in range(len(expected)) if i not in near_e]
    result.extra = [j for j in range(len(found)) if j not in near_f]
    return result
