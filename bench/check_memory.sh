#!/usr/bin/env bash
# Peak resident memory of the spell check (`--check /C`) and of extraction
# (`-q -o /dev/null F /C`) on sources of one long logical line, against the
# bound the docs give: 1.25 times the longest logical line and 16 MiB more.
# The shapes: a literal on each of 4 million continued lines (92 MB), and
# one line of 800,000 short literals (4.8 MB). The check runs with the
# tests' small dictionary and with en_US (a run over a one-line source,
# printed first, shows each dictionary's own memory; Hunspell's tables of
# en_US, some 7 MiB, are read only once a word needs them).
#
# Usage: bench/check_memory.sh [QUORVANE]
#   QUORVANE is the binary to measure (else a Release build in build-bench/
#   is made).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=bench/common.sh
source "$root/bench/common.sh"
given_or_built "${1:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export DICPATH="$root/tests/dictionary:${DICPATH:-/usr/share/hunspell}"

awk 'BEGIN { printf "PRINT \"a\""; for (i = 0; i < 4000000; i++) printf " + _\n  \"a literal here\""; print "" }' >CONT.BAS
awk 'BEGIN { printf "PRINT \"the\""; for (i = 0; i < 800000; i++) printf ";\"the\""; print "" }' >SHORT.BAS
printf 'PRINT "hello"\n' >ONE.BAS

# peak NAME ARGS...: prints the run's peak resident memory in KiB.
peak() {
  /usr/bin/time -q -f '%M' -o "$work/time" "$quorvane" "$@" >/dev/null 2>&1 || true
  cat "$work/time"
}

for lang in qv_TEST en_US; do
  echo "check --lang=$lang of a one-line source: $(peak --check --lang=$lang ONE.BAS /C) KiB"
done
for source in CONT.BAS SHORT.BAS; do
  bytes=$(stat -c %s "$source")
  bound=$((bytes / 1024 * 5 / 4 + 16 * 1024))
  echo "$source, one logical line of $bytes bytes: bound $bound KiB"
  echo "  extraction: $(peak -q -o /dev/null "$source" /C) KiB"
  for lang in qv_TEST en_US; do
    echo "  check --lang=$lang: $(peak --check --lang=$lang "$source" /C) KiB"
  done
done
