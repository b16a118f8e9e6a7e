#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug information). TVR_WERROR=ON (as CI sets
# it) turns every compiler warning into an error.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="${TVR_WERROR:-OFF}" >/dev/null
cmake --build build -j"$(nproc)"
