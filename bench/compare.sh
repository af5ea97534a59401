#!/usr/bin/env bash
# Times quorvane against `wc -l`, `cat` and `grep -o` on generated sources
# and prints the ratios, then the peak memory and how the time grows on inputs
# built to hurt. Builds its own Release build folder and generates the
# inputs into a temporary folder, which it removes again.
#
# Usage: bench/compare.sh [SIZE [RUNS]]   SIZE as for quorvane_gen (64M)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
size=${1:-64M}
runs=${2:-10}

# shellcheck source=bench/common.sh
source "$root/bench/common.sh"
require_tools compare.sh "hyperfine time" hyperfine /usr/bin/time
build_release quorvane quorvane_gen
quorvane=$build/quorvane
gen=$build/bench/quorvane_gen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The commands run in the work folder with names relative to it: "/C"
# upper-cases the name, which is then found again ignoring case.
cd "$work"

# measure RUNS COMMAND...: times the commands side by side in one hyperfine
# run and sets `times` to the median wall time of each, in seconds, in the
# order given. Options for hyperfine may come before the commands. Their
# standard output goes to a pipe, or where $output says (as hyperfine's
# --output).
measure() {
  local count=$1
  shift
  if ! LC_ALL=C hyperfine -N --output="${output:-pipe}" --style none --warmup 2 --runs "$count" \
    --export-csv times.csv "$@" >/dev/null 2>hyperfine.log; then
    cat hyperfine.log >&2
    exit 1
  fi
  mapfile -t times < <(tail -n +2 times.csv | awk -F, '{ print $4 }')
}

# measure_shell RUNS COMMAND...: measure, but the commands run through the
# shell, so that they may redirect their output.
measure_shell() {
  local count=$1
  shift
  if ! LC_ALL=C hyperfine --output=pipe --style none --warmup 2 --runs "$count" \
    --export-csv times.csv "$@" >/dev/null 2>hyperfine.log; then
    cat hyperfine.log >&2
    exit 1
  fi
  mapfile -t times < <(tail -n +2 times.csv | awk -F, '{ print $4 }')
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

ms() { awk -v s="$1" 'BEGIN { printf "%.1f ms", s * 1000 }'; }

peak_kib() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }

mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

echo "Machine: $(nproc) cores, $(uname -srm); input size $size; $runs runs each"
echo "Vector extensions: $(vector_extensions)"
echo

"$gen" realistic "$size" realistic.bas
bytes=$(stat -c %s realistic.bas)
# Every command writes over an output it wrote before (the warm-up runs
# make them): quorvane its extract, cat its copy, grep its matches. The
# commands run through the shell, whose own start hyperfine subtracts.
q="$quorvane realistic.bas /C"
echo "Realistic source, $bytes bytes, quorvane with /C (median wall times):"
measure_shell "$runs" "$q" "wc -l realistic.bas" "cat realistic.bas > copy" \
  "grep -o '\"[^\"]*\"' realistic.bas > matches"
extract=$(stat -c %s REALISTIC.SPL)
cp REALISTIC.SPL extract.copy
echo "  $(ratio "${times[0]}" "${times[1]}") x wc -l (target 4, aim 3.5)," \
  "$(ratio "${times[0]}" "${times[2]}") x cat > copy (target 1.5, aim 1.3)," \
  "$(ratio "${times[0]}" "${times[3]}") x grep -o"
echo "    quorvane $(ms "${times[0]}"), wc -l $(ms "${times[1]}"), cat $(ms "${times[2]}")," \
  "grep -o $(ms "${times[3]}"); extract $extract bytes" \
  "($(awk -v e="$extract" -v b="$bytes" 'BEGIN { printf "%.0f", 100 * e / b }') per cent of the source)"
measure "$runs" --prepare "rm -f REALISTIC.SPL" "$q" "wc -l realistic.bas"
echo "  as a new extract:    $(ratio "${times[0]}" "${times[1]}") x wc -l"
echo "    quorvane $(ms "${times[0]}"), wc -l $(ms "${times[1]}")"
# The floor of a new extract: reading the source and writing the extract,
# as cat does them.
measure_shell "$runs" --prepare "rm -f REALISTIC.SPL" "$q" \
  --prepare true "cat realistic.bas >/dev/null; cat extract.copy > copy"
echo "  as a new extract:    $(ratio "${times[0]}" "${times[1]}") x the floor, reading the source" \
  "and writing the extract with cat (target 1.5)"
echo "    quorvane $(ms "${times[0]}"), floor $(ms "${times[1]}")"
measure "$runs" "$quorvane -q -o /dev/null realistic.bas /C" "wc -l realistic.bas"
echo "  -q -o /dev/null:     $(ratio "${times[0]}" "${times[1]}") x wc -l (target 2.5)"
echo "    quorvane $(ms "${times[0]}"), wc -l $(ms "${times[1]}")"
rm -f extract.copy
rm -f copy matches
echo

echo "Peak resident memory (/usr/bin/time):"
kib=$(peak_kib "$quorvane" realistic.bas /C)
echo "  realistic source: $(mib "$kib") MiB (target 8 MiB), extract $(stat -c %s REALISTIC.SPL) bytes"
"$gen" literals-with-markers "$size" one_line.bas
line_bytes=$(stat -c %s one_line.bas)
kib=$(peak_kib "$quorvane" one_line.bas /C)
echo "  one logical line of $line_bytes bytes: $(mib "$kib") MiB," \
  "$(ratio "$((kib * 1024))" "$line_bytes") x its length (target 3)," \
  "extract $(stat -c %s ONE_LINE.SPL) bytes"
rm -f realistic.bas REALISTIC.SPL one_line.bas ONE_LINE.SPL
# Shapes built to hurt: logical lines joined from 50 million physical ones,
# one line of 300 MB, and the spell check of one literal of 96 MB. The
# bound is 1.25 times the longest logical line and 16 MiB more.
bound_mib() { awk -v b="$1" 'BEGIN { printf "%.1f", 1.25 * b / 1048576 + 16 }'; }
# (yes ends on the broken pipe, which pipefail would take for a failure.)
{ yes _ || true; } | head -c 100000000 >lines.bas
kib=$(peak_kib "$quorvane" lines.bas)
echo "  100 MB of \"_\" LF lines: $(mib "$kib") MiB (bound $(bound_mib 50000000) MiB)"
{ yes $'_\r' || true; } | head -c 99999999 >lines.bas
kib=$(peak_kib "$quorvane" lines.bas)
echo "  100 MB of \"_\" CR LF lines: $(mib "$kib") MiB (bound $(bound_mib 33333333) MiB)"
{
  printf 'PRINT "'
  head -c 150000000 /dev/zero | tr '\0' a
  printf "\" ' "
  head -c 150000000 /dev/zero | tr '\0' b
  printf '\r\n'
} >lines.bas
kib=$(peak_kib "$quorvane" lines.bas /C)
echo "  one line of $(stat -c %s lines.bas) bytes: $(mib "$kib") MiB" \
  "(bound $(bound_mib "$(stat -c %s lines.bas)") MiB)"
{
  printf 'PRINT "'
  { yes word || true; } | { tr '\n' ' ' || true; } | head -c 96000000
  printf '"\r\n'
} >lines.bas
kib=$(/usr/bin/time -f %M "$quorvane" --check lines.bas 2>&1 >/dev/null | tail -n 1)
echo "  --check of one literal of 96 MB: $(mib "$kib") MiB (bound $(bound_mib 96000000) MiB)"
# Items by the million in one logical line: 4 million continued lines of a
# literal each, and one line of 800,000 short literals.
check_kib() { /usr/bin/time -f %M "$quorvane" --check --lang=en_US "$@" 2>&1 >/dev/null | tail -n 1; }
awk 'BEGIN { for (i = 0; i < 4000000; i++) printf "PRINT \"abc def ghi\"; X _\r\n"; printf "\r\n" }' >lines.bas
line_bytes=$(($(stat -c %s lines.bas) - 8000002))
echo "  4 million continued lines of a literal each: extract $(mib "$(peak_kib "$quorvane" lines.bas /C)") MiB," \
  "--check $(mib "$(check_kib lines.bas /C)") MiB (bound $(bound_mib "$line_bytes") MiB)"
awk 'BEGIN { printf "PRINT "; for (i = 0; i < 800000; i++) printf "\"ab\";"; printf "\r\n" }' >lines.bas
line_bytes=$(($(stat -c %s lines.bas) - 2))
echo "  one line of 800,000 short literals: extract $(mib "$(peak_kib "$quorvane" lines.bas /C)") MiB," \
  "--check $(mib "$(check_kib lines.bas /C)") MiB (bound $(bound_mib "$line_bytes") MiB)"
rm -f lines.bas LINES.SPL lines.SPL
echo

small=$((bytes / 4))
echo "Growth from $small to $((small * 4)) bytes, time at 4x the input over time at 1x (target 5):"
for shape in literals-with-markers rem-literals continued lf tiny; do
  "$gen" "$shape" "$small" small.bas
  "$gen" "$shape" "$((small * 4))" large.bas
  measure "$runs" "$quorvane small.bas /C" "$quorvane large.bas /C"
  printf '  %-22s %s  (%s, %s; extracts %s and %s bytes)\n' "$shape" \
    "$(ratio "${times[1]}" "${times[0]}")" "$(ms "${times[0]}")" "$(ms "${times[1]}")" \
    "$(stat -c %s SMALL.SPL)" "$(stat -c %s LARGE.SPL)"
  rm -f small.bas large.bas SMALL.SPL LARGE.SPL
done
echo

# The check of one logical line continued over many physical lines, each
# holding a literal: every item is placed on its physical line.
echo "Growth of the check on continued lines of a literal each, 10,000 to 160,000 lines (linear: 16):"
for lines in 10000 160000; do
  awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++) print "\"abc def\" _" }' >"continued_$lines.bas"
done
measure "$runs" -i "$quorvane --check continued_10000.bas" "$quorvane --check continued_160000.bas"
echo "  $(ratio "${times[1]}" "${times[0]}") x the time ($(ms "${times[0]}"), $(ms "${times[1]}"))"
rm -f continued_10000.bas continued_160000.bas
echo

# A collection: many small sources in one folder, as `quorvane *.bas /C`
# meets them, against cp of the same files. The names are lower case, so
# that /C (which upper-cases them) makes every name a lookup ignoring case.
# The console lines, 8,000 writes that cp does not make, go to /dev/null.
output=null
"$gen" realistic 8M collection.bas
mkdir c1000 c4000 copy
(cd c4000 && split -n l/4000 -d -a 4 --additional-suffix=.bas ../collection.bas p)
cp c4000/p0[0-9][0-9][0-9].bas c1000/
rm collection.bas
# run_in FOLDER COMMAND: the command in the folder through a shell, which
# expands the glob, for quorvane and cp alike.
run_in() { printf "bash -c 'cd %s && %s'" "$1" "$2"; }
fresh_extracts() { printf "bash -c 'rm -f %s/*.SPL'" "$work/$1"; }
fresh_copy="bash -c 'rm -rf $work/copy && mkdir $work/copy'"
echo "A collection of 4,000 sources of $(($(du -sb c4000 | cut -f1) / 4000)) bytes on average, CR LF:"
measure "$runs" --prepare "$(fresh_extracts c4000)" "$(run_in c4000 "$quorvane *.bas /C")" \
  --prepare "$fresh_copy" "$(run_in c4000 "cp *.bas ../copy/")"
echo "  first run, /C, no extracts yet: $(ratio "${times[0]}" "${times[1]}") x cp into an empty folder" \
  "(target 1.2; $(ms "${times[0]}"), cp $(ms "${times[1]}"))"
measure "$runs" --prepare "$(fresh_extracts c1000)" "$(run_in c1000 "$quorvane *.bas /C")" \
  --prepare "$(fresh_extracts c4000)" "$(run_in c4000 "$quorvane *.bas /C")"
echo "  4,000 sources over 1,000: $(ratio "${times[1]}" "${times[0]}") x the time (target 4.5;" \
  "$(ms "${times[0]}"), $(ms "${times[1]}"))"
(cd c4000 && "$quorvane" *.bas /C >/dev/null && cp *.bas ../copy/)
measure "$runs" "$(run_in c4000 "$quorvane *.bas /C")" "$(run_in c4000 "$quorvane *.bas")" \
  "$(run_in c4000 "cp *.bas ../copy/")"
echo "  second run, extracts present: $(ratio "${times[0]}" "${times[2]}") x cp over its copies with /C," \
  "$(ratio "${times[1]}" "${times[2]}") x without (target 1;" \
  "$(ms "${times[0]}"), $(ms "${times[1]}"), cp $(ms "${times[2]}"))"
# Each source of a run keeps a little state while the run lasts; the whole
# collection should not cost much more memory than one source.
collection_kib=$(cd c4000 && peak_kib "$quorvane" *.bas /C)
echo "  peak resident memory of the run: $(mib "$collection_kib") MiB"
rm -rf c1000 c4000 copy
unset output
echo

# A source that cannot seek, through a FIFO, with LF line ends: its line
# ends are known only at its end, so all of it is kept, in memory up to a
# megabyte and in an unnamed file in TMPDIR beyond.
echo "Peak resident memory of a piped source with LF line ends (target 32 MiB at any size):"
mkfifo piped.bas
for piped_size in 100M 280M; do
  "$gen" lf "$piped_size" lf.bas
  cat lf.bas >piped.bas &
  kib=$(peak_kib "$quorvane" piped.bas)
  wait
  if ! cmp -s <("$quorvane" lf.bas >/dev/null && cat lf.SPL) piped.SPL; then
    echo "compare.sh: the piped source gave another extract" >&2
    exit 1
  fi
  echo "  $(stat -c %s lf.bas) bytes: $(mib "$kib") MiB"
  rm -f lf.bas lf.SPL piped.SPL
done

# The same where no spill file can be made: TMPDIR names no folder and /tmp
# is read-only, in a mount namespace of the run's own (which needs root).
# Up to 32 MiB are kept in memory; a larger source is refused. (The work
# folder, under /tmp, stays the run's working folder.)
echo "Peak resident memory of a piped source without a spill file (32 MiB kept at most, more refused):"
if unshare --mount true 2>/dev/null; then
  for piped_size in 24M 100M; do
    "$gen" lf "$piped_size" lf.bas
    cat lf.bas >piped.bas &
    kib=$(TMPDIR=/nonexistent peak_kib unshare --mount sh -c \
      'mount -t tmpfs -o ro,size=1m none /tmp && exec "$0" piped.bas' "$quorvane" || true)
    wait || true  # a refused source leaves cat writing to a pipe nobody reads
    outcome=refused
    [ -f piped.SPL ] && outcome="extract made"
    echo "  $(stat -c %s lf.bas) bytes: $(mib "$kib") MiB, $outcome"
    rm -f lf.bas piped.SPL
  done
else
  echo "  skipped: unshare --mount is not allowed here"
fi
rm -f piped.bas
