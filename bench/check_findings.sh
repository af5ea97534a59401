#!/usr/bin/env bash
# Counts what the spell check reports over a collection of BASIC programs:
# the findings for literals alone and with /C, every filter on, every
# filter off (--all-words), and each filter off alone, so that the share
# a filter takes (the findings that only it removes) shows. Run it before
# and after changing a filter.
#
# Usage: bench/check_findings.sh FOLDER [QUORVANE]
#   FOLDER is searched for *.bas in any case, at any depth; QUORVANE is
#   the binary to measure (else a Release build in build-bench/ is made)
set -euo pipefail
folder=${1:?usage: bench/check_findings.sh FOLDER [QUORVANE]}
cd "$(dirname "$0")/.."
root=$PWD

if (($# > 1)); then
  quorvane=$2
else
  # shellcheck source=bench/common.sh
  source "$root/bench/common.sh"
  build_release quorvane
  quorvane=$build/quorvane
fi

mapfile -d '' names < <(find "$folder" -type f -iname '*.bas' -print0 | sort -z)
filters=(prose code names keywords compounds language roles capitalised repeated letters prefixes)

# findings ARG...: the number of findings of a run over the collection.
findings() {
  { "$quorvane" --check -q "$@" "${names[@]}" 2>/dev/null || true; } | wc -l
}

echo "Collection: ${#names[@]} programs in $folder"
printf '%-34s %10s %10s\n' "" literals "with /C"
row() {
  local label=$1
  shift
  printf '%-34s %10d %10d\n' "$label" "$(findings "$@")" "$(findings "$@" /C)"
}
row "every filter on" 
row "--all-words (every filter off)" --all-words
for filter in "${filters[@]}"; do
  row "  only $filter off" "--all-words=$filter"
done
echo "A filter's share is its row less the first: the findings no other filter removes."
