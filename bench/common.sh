# Shared by the comparison scripts: sourced, not run.

# require_tools SCRIPT PACKAGES TOOL...: ends the script when a tool is
# missing, naming the Debian packages that bring them.
require_tools() {
  local script=$1 packages=$2
  shift 2
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "$script: $tool is missing (Debian: apt-get install $packages)" >&2
      exit 1
    fi
  done
}

# vector_extensions: the processor's vector extensions that the byte
# kernels may use, as /proc/cpuinfo names them ("none known" elsewhere).
vector_extensions() {
  local found
  found=$(grep -o -w -E 'sse2|sse4_2|avx2|avx512[a-z]*' /proc/cpuinfo 2>/dev/null | sort -u | tr '\n' ' ')
  echo "${found:-none known}"
}

# build_release TARGET...: builds the targets in the Release folder
# build-bench/ beside the sources and sets `build` to it.
build_release() {
  build=$root/build-bench
  local jobs
  jobs=$(nproc)
  ((jobs > 6)) && jobs=6
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j"$jobs" --target "$@" >/dev/null
}

# given_or_built [QUORVANE]: sets `quorvane` to the binary given, by its
# real path, or else to a Release build made by build_release.
given_or_built() {
  if [ -n "${1:-}" ]; then
    quorvane=$(realpath "$1")
  else
    build_release quorvane
    quorvane=$build/quorvane
  fi
}
