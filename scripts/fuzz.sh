#!/usr/bin/env bash
# Builds the fuzz targets of the file readers (mark files and lists, the INI file) with clang,
# libFuzzer and the address and undefined-behaviour sanitizers, and runs each one for a while.
# Usage: bash scripts/fuzz.sh [seconds per target, 60 by default]
# A finding stops the run with the input that caused it in build-fuzz/hallazgos/.
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
cd "$RAIZ"
SEGUNDOS=${1:-${TVR_FUZZ_SEGUNDOS:-60}}
B=build-fuzz
cmake -S . -B "$B" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTVR_FUZZ=ON -DTVR_TESTS=OFF -DTVR_BENCH=OFF >/dev/null
cmake --build "$B" -j"$(nproc)" --target fuzz_lector_archivo fuzz_ini
export QT_QPA_PLATFORM=offscreen
# The targets write each input to a file and save through a synced temporary file: in memory
# that runs several times faster than on disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=$(mktemp -d /dev/shm/tvr-fuzz.XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
mkdir -p "$B/hallazgos"
for objetivo in lector_archivo:archivos ini:ini; do
  nombre=${objetivo%%:*}
  semillas=fuzz/semillas/${objetivo##*:}
  corpus=$(mktemp -d)
  echo "== fuzz_$nombre: ${SEGUNDOS} s"
  "$B/fuzz/fuzz_$nombre" -max_total_time="$SEGUNDOS" -timeout=10 -rss_limit_mb=2048 \
    -max_len=4096 -print_final_stats=1 -artifact_prefix="$B/hallazgos/$nombre-" \
    "$corpus" "$semillas"
  rm -rf "$corpus"
done
