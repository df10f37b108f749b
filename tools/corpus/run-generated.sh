#!/usr/bin/env bash
# The generated corpus through the corpus harness:
#
#     run-generated.sh TOOL OUTDIR REPORT FAMILY_BASELINE TOTAL_BASELINE [COUNT] [--raise-baseline]
#
# Writes COUNT statements (default 300) with tests/data/generated/make_generated.py
# into OUTDIR (anew each time, so the set is always the generator's own),
# then measures TOOL (ledgerlift-transactions) on them with both engines,
# writing REPORT and failing when a layout family falls below its figure in
# FAMILY_BASELINE or a total below TOTAL_BASELINE (--raise-baseline raises
# both instead). Exit status 77 ("skipped") without reportlab.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
tool=$1 out=$2 report=$3 baseline=$4 totals=$5 count=${6:-300}
shift $(( $# < 6 ? $# : 6 ))
python=/usr/bin/python3
if ! "$python" -c 'import reportlab' 2>/dev/null; then
  echo "generated corpus: skipped (no reportlab for $python)"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out"
"$python" "$here/tests/data/generated/make_generated.py" "$out" --count "$count" >/dev/null
# A figure is only worth its expected files: the generator's output is
# checked against its own PDF text first.
"$python" "$here/tests/data/generated/score_generated.py" "$out" --check-only
exec "$python" "$here/tools/corpus/ledgerlift_corpus.py" --corpus "$out" --tool "$tool" --report "$report" \
  --family-baseline "$baseline" --baseline "$totals" --jobs "$(nproc)" "$@"
