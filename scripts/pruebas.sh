#!/usr/bin/env bash
# Builds the program and runs every test, PostgreSQL ones included, against a throwaway server.
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
cd "$RAIZ"
bash scripts/dependencias.sh
bash scripts/compilar.sh
PGDIR=$(mktemp -d /tmp/tvr-pg.XXXXXX)
trap 'bash "$RAIZ/scripts/postgres.sh" stop "$PGDIR"; rm -rf "$PGDIR"' EXIT
eval "$(bash scripts/postgres.sh start "$PGDIR")"
export TVR_REQUIERE_PG=1
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 600
