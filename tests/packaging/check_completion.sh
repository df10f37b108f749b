#!/usr/bin/env bash
# check_completion.sh COMPLETION_FILE: the bash completion of ledgerlift
# offers what the command line takes.
#
# The file is sourced into this shell and _ledgerlift is called the way
# bash calls it on Tab, with COMP_WORDS and COMP_CWORD set by hand, so no
# terminal is needed. Each case names the line being completed; the first
# wrong answer ends the check with status 1.

set -u

if (($# != 1)); then
    echo "usage: check_completion.sh COMPLETION_FILE" >&2
    exit 2
fi
completion=$1
if [[ ! -r $completion ]]; then
    echo "check_completion: cannot read $completion" >&2
    exit 1
fi
# A relative name must still work after the cd into the scratch folder.
completion=$(cd "$(dirname "$completion")" && pwd)/$(basename "$completion")

# shellcheck source=/dev/null
if ! source "$completion"; then
    echo "check_completion: sourcing $completion failed" >&2
    exit 1
fi
if ! declare -F _ledgerlift >/dev/null; then
    echo "check_completion: $completion defines no function _ledgerlift" >&2
    exit 1
fi
if [[ $(complete -p ledgerlift 2>/dev/null) != *"-F _ledgerlift"* ]]; then
    echo "check_completion: $completion does not register _ledgerlift for ledgerlift" >&2
    exit 1
fi

failures=0

# complete_line WORD...: completes the last WORD (empty for a line ending in
# a blank) and leaves the offers in COMPREPLY.
complete_line()
{
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _ledgerlift ledgerlift "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
}

offered()
{
    local want=$1 have
    for have in "${COMPREPLY[@]}"; do
        [[ $have == "$want" ]] && return 0
    done
    return 1
}

fail()
{
    echo "FAIL: $1 (offered: ${COMPREPLY[*]:-nothing})" >&2
    failures=$((failures + 1))
}

# expect_offers LINE WORD...: every WORD is among the offers.
expect_offers()
{
    local line=$1 want
    shift
    for want in "$@"; do
        offered "$want" || fail "'$line' does not offer '$want'"
    done
}

# expect_not_offered LINE WORD...: no WORD is among the offers.
expect_not_offered()
{
    local line=$1 unwanted
    shift
    for unwanted in "$@"; do
        offered "$unwanted" && fail "'$line' offers '$unwanted'"
    done
}

# (a) an option is completed from its beginning.
complete_line ledgerlift --ta
if [[ ${#COMPREPLY[@]} -ne 1 || ${COMPREPLY[0]} != --target ]]; then
    fail "'ledgerlift --ta' does not complete to --target alone"
fi
complete_line ledgerlift -
expect_offers "ledgerlift -" --target --date-format --input-dates --year --engine --log -h --help --version --

# (b) the targets by number, and by a name that stays one argument.
complete_line ledgerlift --target ''
expect_offers "ledgerlift --target " 0 1 2 3 4 5 6 7
expect_offers "ledgerlift --target " 'Regular\ CSV' 'Quicken\ Mac\ \(CSV\ Mint\)'
complete_line ledgerlift --target 'csv\ x'
expect_offers "ledgerlift --target csv\\ x" 'CSV\ Xero'
complete_line ledgerlift --target '"Quick'
expect_offers "ledgerlift --target \"Quick" 'Quicken Mac (CSV Mint)'
complete_line ledgerlift --target = ''
expect_offers "ledgerlift --target=" 0 7

# (c) the engines.
complete_line ledgerlift --engine ''
expect_offers "ledgerlift --engine " 0 1 MuPDF Poppler
expect_not_offered "ledgerlift --engine " 2

# (d) the input date orders, and output date formats the program takes.
complete_line ledgerlift --input-dates ''
expect_offers "ledgerlift --input-dates " M/D/Y D/M/Y Y/M/D
complete_line ledgerlift --date-format ''
expect_offers "ledgerlift --date-format " YYYY-MM-DD MM/DD/YYYY DD/MM/YYYY

# (e) statements and folders first, then the output too.
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
touch a.pdf B.PDF b.csv c.txt
mkdir folder
complete_line ledgerlift ''
expect_offers "ledgerlift " a.pdf B.PDF folder -
expect_not_offered "ledgerlift " c.txt
complete_line ledgerlift a.pdf ''
expect_offers "ledgerlift a.pdf " a.pdf b.csv -
expect_not_offered "ledgerlift a.pdf " c.txt
complete_line ledgerlift --target 4 a.pdf b
expect_offers "ledgerlift --target 4 a.pdf b" b.csv
complete_line ledgerlift --target 4 a.pdf B
expect_offers "ledgerlift --target 4 a.pdf B" B.PDF
complete_line ledgerlift setup ''
expect_offers "ledgerlift setup " c.txt
complete_line ledgerlift --log ''
expect_offers "ledgerlift --log " c.txt
expect_not_offered "ledgerlift --log " a.pdf b.csv

if ((failures > 0)); then
    echo "check_completion: $failures check(s) failed for $completion" >&2
    exit 1
fi
echo "check_completion: $completion offers the options, targets, engines, date orders and files"
exit 0
