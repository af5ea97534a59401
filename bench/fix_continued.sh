#!/usr/bin/env bash
# Times the fix (--fix-from with --diff) and the translation of a source of
# one logical line continued over N physical lines, each with a literal to
# change: their cost must grow with the source, not with its square.
#
# Usage: bench/fix_continued.sh [QUORVANE [N...]]
#   QUORVANE is the binary to measure (else a Release build in build-bench/
#   is made); N the counts of continued lines (5000 10000 20000 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=bench/common.sh
source "$root/bench/common.sh"
given_or_built "${1:-}"
if (($# > 0)); then shift; fi
counts=("$@")
((${#counts[@]} > 0)) || counts=(5000 10000 20000)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wrold->world\n' >"$work/fixes.txt"
printf 'msgid "wrold"\nmsgstr "world"\n' >"$work/t.po"
export DICPATH="$root/tests/dictionary"
for n in "${counts[@]}"; do
  {
    printf 'PRINT "a"'
    for ((i = 0; i < n; i++)); do printf ' + _\r\n  "wrold"'; done
    printf '\r\n'
  } >"$work/C.BAS"
  (cd "$work" && /usr/bin/time -f "$n lines, --fix-from --diff: %e s, %M KiB" \
    "$quorvane" --check --lang=qv_TEST --fix-from=fixes.txt --diff C.BAS >/dev/null)
  (cd "$work" && /usr/bin/time -f "$n lines, --translate -o: %e s, %M KiB" \
    "$quorvane" --translate=t.po -o out.bas C.BAS)
done
