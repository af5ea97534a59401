#!/usr/bin/env bash
# Times the spell check against the hunspell command over the same text:
# `quorvane --check /C` on a generated collection of BASIC programs, and
# `hunspell -d en_US -l` on the literals and comments of the same programs
# (their extracts, line numbers cut off). Prints the ratio; the target is
# 0.05 at most. Then `quorvane --check --lang=en_US /C` against
# `aspell -d en_US list` on the same text, where aspell is installed (the
# target is 1 at most). Builds its own Release build folder and generates the
# collection into a temporary folder, which it removes again.
#
# Usage: bench/check_compare.sh [COUNT [RUNS [RARE]]]
#   COUNT programs (730); one word in RARE (500) made up, see
#   bench/collection_gen.cc. With SOURCES=FOLDER in the environment, the
#   programs (*.bas in any case) of FOLDER and its subfolders are copied in
#   instead, and COUNT and RARE are not used.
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
if [ -n "${SOURCES:-}" ]; then
  n=0
  while IFS= read -r -d '' program; do
    n=$((n + 1))
    cp "$program" "$(printf 'PROG%04d.BAS' "$n")"
  done < <(find "$SOURCES" -type f -iname '*.bas' -print0 | sort -z)
  count=$n
else
  "$build/bench/quorvane_collection" . "$count" "$rare"
fi
names=(PROG*.BAS)

# The same text for hunspell: every literal and comment, one a line.
"$quorvane" -q /C "${names[@]}" >/dev/null
for extract in PROG*.SPL; do sed 's/^[0-9]*: //' "$extract"; done >text.txt
rm -f PROG*.SPL

echo "Machine: $(nproc) cores, $(uname -srm); $runs runs each"
echo "Vector extensions: $(vector_extensions)"
made_up="one word in $rare made up"
[ -n "${SOURCES:-}" ] && made_up="from $SOURCES"
echo "Collection: $count programs, $(cat "${names[@]}" | wc -c) bytes, $made_up;" \
  "literal and comment text $(wc -c <text.txt) bytes"
# Hunspell asked once for each distinct word, as the hunspell command does
# it: the share of the work that no cache saves.
LC_ALL=C.UTF-8 tr -cs "[:alpha:]'" '\n' <text.txt | sort -u >distinct.txt
echo "  $(wc -l <distinct.txt) distinct words"
echo "  quorvane finds $("$quorvane" --check /C "${names[@]}" 2>/dev/null | wc -l) misspelled words" \
  "($("$quorvane" --check --list /C "${names[@]}" 2>/dev/null | wc -l) distinct)," \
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

# aspell lists the words it does not know in its input, as the check does
# in the sources, the dictionary's load included in both.
if command -v aspell >/dev/null; then
  LC_ALL=C hyperfine -i --output=pipe --style none --warmup 2 --runs "$runs" \
    --export-csv times.csv "$quorvane --check --lang=en_US /C ${names[*]}" \
    "aspell -d en_US list < text.txt" \
    >/dev/null 2>hyperfine.log || { cat hyperfine.log >&2; exit 1; }
  mapfile -t times < <(tail -n +2 times.csv | awk -F, '{ print $4 }')
  awk -v q="${times[0]}" -v a="${times[1]}" 'BEGIN {
    printf "Median wall time: quorvane --check --lang=en_US %.1f ms, aspell list %.1f ms; ratio %.2f (target 1)\n",
      q * 1000, a * 1000, q / a }'
else
  echo "aspell is not installed (Debian: apt-get install aspell aspell-en): its comparison left out"
fi
