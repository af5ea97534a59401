#!/usr/bin/env bash
# Peak memory and time of the writers of sources and templates: the fix
# (--fix-from, with and without --diff), the template (--po) and the
# translation (--translate), on the shapes that cost them most: one long
# logical line, a long translation, a source of many short changes, and
# continued lines. Each run's peak RSS is shown against the bound the check
# keeps, 1.25 times the longest logical line plus 16 MiB.
#
# Usage: bench/writer_memory.sh [QUORVANE [SCALE]]
#   QUORVANE is the binary to measure (else a Release build in build-bench/
#   is made); SCALE divides the sizes (1 unless given: 47 MB, 100 MB, 24 MB).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=bench/common.sh
source "$root/bench/common.sh"
given_or_built "${1:-}"
if (($# > 0)); then shift; fi
scale=${1:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DICPATH="$root/tests/dictionary"
printf 'wrold->world\n' >"$work/fixes.txt"
mib=$((1024 * 1024))

# repeat TEXT BYTES: TEXT repeated to BYTES bytes, on standard output.
repeat() { (set +o pipefail; yes "$1" | tr -d '\n' | head -c "$2"); }

# measure LABEL LONGEST_LINE ARGS...: runs the tool in the scratch folder
# and prints its time, its peak RSS and the bound.
measure() {
  local label=$1 longest=$2
  shift 2
  local bound=$(((longest + longest / 4 + 16 * mib) / 1024))
  local status=0
  (cd "$work" && /usr/bin/time -o time.txt -f '%e %M' "$quorvane" "$@" >out.txt 2>err.txt) ||
    status=$?
  read -r seconds kib < <(tail -n 1 "$work/time.txt")
  last_kib=$kib
  local verdict=within
  ((kib <= bound)) || verdict=OVER
  printf '%-44s %7.2f s %9d KiB  bound %9d KiB  %s (status %d)\n' \
    "$label" "$seconds" "$kib" "$bound" "$verdict" "$status"
}

# One logical line of 47 MB: a literal of words with a typo every 4 KiB.
long=$((47 * mib / scale))
{
  printf '10 PRINT "'
  repeat "$(printf 'hello world %.0s' {1..340})wrold " "$long"
  printf '"\r\n'
} >"$work/L.BAS"
measure "one line of $((long / mib)) MiB, --fix-from --diff" "$long" \
  --check --lang=qv_TEST --fix-from=fixes.txt --diff L.BAS
measure "one line of $((long / mib)) MiB, --po" "$long" --po -o L.pot L.BAS
measure "one line of $((long / mib)) MiB, --fix-from" "$long" \
  --check --lang=qv_TEST --fix-from=fixes.txt --no-backup L.BAS
rm -f "$work/L.BAS" "$work/L.pot"

# A translation of 100 MB for a literal of a short source.
big=$((100 * mib / scale))
printf '10 PRINT "wrold"\r\n' >"$work/T.BAS"
{
  printf 'msgid "wrold"\nmsgstr "'
  repeat 'world ' "$big"
  printf '"\n'
} >"$work/T.po"
measure "a msgstr of $((big / mib)) MiB, --translate" "$big" --translate=T.po -o T.out T.BAS
rm -f "$work/T.po" "$work/T.out"

# A source of 24 MB, a change on every line of it.
lines=$((1200000 / scale))
awk -v n="$lines" 'BEGIN { for (i = 1; i <= n; i++) printf "%d PRINT \"wrold\"\r\n", i }' \
  >"$work/M.BAS"
printf 'msgid "wrold"\nmsgstr "world"\n' >"$work/M.po"
measure "$lines changes in $(($(stat -c %s "$work/M.BAS") / mib)) MiB, --fix-from --diff" 30 \
  --check --lang=qv_TEST --fix-from=fixes.txt --diff M.BAS
measure "$lines literals, --translate" 30 --translate=M.po -o M.out M.BAS
measure "$lines literals, --po" 30 --po -o M.pot M.BAS
measure "$lines changes, --fix-from" 30 \
  --check --lang=qv_TEST --fix-from=fixes.txt --no-backup M.BAS
rm -f "$work"/M.*

# Continued lines: one logical line over N physical lines, each with a
# change; the cost must grow with N, not with its square.
for n in 5000 10000 20000; do
  {
    printf 'PRINT "a"'
    for ((i = 0; i < n; i++)); do printf ' + _\r\n  "wrold"'; done
    printf '\r\n'
  } >"$work/C.BAS"
  size=$(stat -c %s "$work/C.BAS")
  measure "$n continued lines, --fix-from --diff" "$size" \
    --check --lang=qv_TEST --fix-from=fixes.txt --diff C.BAS
  printf 'msgid "wrold"\nmsgstr "world"\n' >"$work/C.po"
  measure "$n continued lines, --translate" "$size" --translate=C.po -o C.out C.BAS
done

# A project word file of 20 MB, read unasked by the check of a short
# source beside it: its time and memory must grow with its size, a few
# times it at most. One of 200 MB is refused (over 64 MiB).
for megabytes in 20 200; do
  mkdir -p "$work/words"
  awk -v n=$((megabytes * mib / scale)) 'BEGIN {
    srand(7); size = 0
    for (i = 0; size < n; i++) {
      w = ""; len = 4 + int(rand() * 8)
      for (j = 0; j < len; j++) w = w sprintf("%c", 97 + int(rand() * 26))
      if (i % 3 == 1) w = toupper(substr(w, 1, 1)) substr(w, 2)
      print w; size += len + 1
    }
  }' >"$work/words/.quorvane-words"
  printf '10 PRINT "hello world"\r\n' >"$work/words/W.BAS"
  size=$(stat -c %s "$work/words/.quorvane-words")
  measure "a words file of $((size / mib)) MiB, --check" 0 --check --lang=qv_TEST words/W.BAS
  printf '%44s %d KiB of words, %.1f times\n' '' $((size / 1024)) \
    "$(awk -v k="$last_kib" -v s="$size" 'BEGIN { print k * 1024 / s }')"
  rm -rf "$work/words"
done
