#!/usr/bin/env bash
# Builds the program and starts it on its embedded database (TVR1.db beside the executable).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dependencias.sh
bash scripts/compilar.sh
exec build/src/app/tavrino "$@"
