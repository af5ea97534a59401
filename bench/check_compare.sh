#!/usr/bin/env bash
# Times the spell check against the hunspell command over the same text:
# `quorvane --check /C` on a generated collection of BASIC programs, and
# `hunspell -d en_US -l` on the literals and comments of the same programs
# (their extracts, line numbers cut off). Prints the ratio; the target is
# 0.05 at most. Builds its own Release build folder and generates the
# collection into a temporary folder, which it removes again.
#
# Usage: bench/check_compare.sh [COUNT [RUNS [RARE]]]
#   COUNT programs (730); one word in RARE (500) made up, see
#   bench/collection_gen.cc
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
count=${1:-730}
runs=${2:-10}
rare=${3:-500}

# shellcheck source=bench/common.sh
source "$root/bench/common.sh"
require_tools check_compare.sh "hyperfine hunspell" hyperfine hunspell
build_release quorvane quorvane_collection
quorvane=$build/quorvane

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/bench/quorvane_collection" . "$count" "$rare"
names=(PROG*.BAS)

# The same text for hunspell: every literal and comment, one a line.
"$quorvane" -q /C "${names[@]}" >/dev/null
for extract in PROG*.SPL; do sed 's/^[0-9]*: //' "$extract"; done >text.txt
rm -f PROG*.SPL

echo "Machine: $(nproc) cores, $(uname -srm); $runs runs each"
echo "Collection: $count programs, $(cat "${names[@]}" | wc -c) bytes, one word in $rare made up;" \
  "literal and comment text $(wc -c <text.txt) bytes"
# Hunspell asked once for each distinct word, as the hunspell command does
# it: the share of the work that no cache saves.
LC_ALL=C.UTF-8 tr -cs "[:alpha:]'" '\n' <text.txt | sort -u >distinct.txt
echo "  $(wc -l <distinct.txt) distinct words"
echo "  quorvane finds $("$quorvane" --check /C "${names[@]}" | wc -l) misspelled words" \
  "($("$quorvane" --check --list /C "${names[@]}" | wc -l) distinct)," \
  "hunspell -l $(LC_ALL=C.UTF-8 hunspell -d en_US -l text.txt | wc -l)"

# hunspell reads its input in the locale's character set: UTF-8, as a
# user's terminal has it and as the words are (in C it splits every letter
# beyond ASCII off and is faster at it). quorvane exits with 1 when it finds
# a misspelled word, which hyperfine would take for a failure.
LC_ALL=C hyperfine -N -i --output=pipe --style none --warmup 2 --runs "$runs" \
  --export-csv times.csv "$quorvane --check /C ${names[*]}" \
  "env LC_ALL=C.UTF-8 hunspell -d en_US -l text.txt" \
  "env LC_ALL=C.UTF-8 hunspell -d en_US -l distinct.txt" \
  >/dev/null 2>hyperfine.log || { cat hyperfine.log >&2; exit 1; }
mapfile -t times < <(tail -n +2 times.csv | awk -F, '{ print $4 }')
awk -v q="${times[0]}" -v h="${times[1]}" -v d="${times[2]}" 'BEGIN {
  printf "Median wall time: quorvane --check %.1f ms, hunspell -l %.1f ms; ratio %.3f (target 0.05)\n",
    q * 1000, h * 1000, q / h
  printf "  hunspell -l on the distinct words alone, its dictionary load included: %.1f ms (%.3f of hunspell -l)\n", d * 1000, d / h }'
