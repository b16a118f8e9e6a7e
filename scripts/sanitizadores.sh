#!/usr/bin/env bash
# Builds everything again with AddressSanitizer and UndefinedBehaviorSanitizer into build-san/
# and runs the whole suite there, then the fuzz targets of the file readers. Called by
# scripts/pruebas.sh under CI (TVR_SANITIZADORES=1), with the test servers it started still
# running; it can also be run alone after them. Any sanitizer report fails the run, also one
# from a process whose exit status no test looks at.
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
cd "$RAIZ"
B=build-san
# -O1 and line tables only: stacks with file and line at a fraction of a full debug build's cost.
BANDERAS="-O1 -g1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all"
inicio=$SECONDS
cmake -S . -B "$B" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTVR_BENCH=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="${TVR_WERROR:-OFF}" \
  -DCMAKE_CXX_FLAGS="$BANDERAS" -DCMAKE_C_FLAGS="$BANDERAS" \
  -DCMAKE_CXX_FLAGS_DEBUG="" -DCMAKE_C_FLAGS_DEBUG="" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$B" -j"$(nproc)"
echo "sanitizadores: compilado en $((SECONDS - inicio)) s"

# Reports go to files as well as aborting the process that met them, so none can pass unseen.
INFORMES="$RAIZ/$B/informes"
rm -rf "$INFORMES"
mkdir -p "$INFORMES"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:log_path=$INFORMES/asan${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$INFORMES/ubsan${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$RAIZ/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
for s in llvm-symbolizer llvm-symbolizer-14; do
  if command -v "$s" >/dev/null; then
    ASAN_SYMBOLIZER_PATH=$(command -v "$s")
    export ASAN_SYMBOLIZER_PATH
    break
  fi
done
inicio=$SECONDS
estado=0
(cd "$B" && ctest --output-on-failure -j"$(nproc)" --timeout 900) || estado=$?
echo "sanitizadores: pruebas en $((SECONDS - inicio)) s"
if [ -n "$(ls -A "$INFORMES")" ]; then
  for f in "$INFORMES"/*; do
    echo "== informe del sanitizador: $f"
    cat "$f"
  done
  echo "sanitizadores: hay informes del sanitizador (arriba)" >&2
  exit 1
fi
[ "$estado" -eq 0 ] || exit "$estado"

# The readers of outside files under the fuzzer, with the same sanitizers, a minute each.
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
bash "$RAIZ/scripts/fuzz.sh" "${TVR_FUZZ_SEGUNDOS:-60}"
