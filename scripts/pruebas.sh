#!/usr/bin/env bash
# Builds the program and runs every test, the PostgreSQL and MariaDB ones included, against
# throwaway servers, and the check of the installed package. With TVR_SANITIZADORES=1 (CI) the
# sanitizer build then runs the whole suite again on the same servers.
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
cd "$RAIZ"
bash scripts/dependencias.sh
inicio=$SECONDS
bash scripts/compilar.sh
echo "pruebas: compilado en $((SECONDS - inicio)) s"
PGDIR=$(mktemp -d /tmp/tvr-pg.XXXXXX)
MYDIR=$(mktemp -d /tmp/tvr-my.XXXXXX)
trap 'bash "$RAIZ/scripts/postgres.sh" stop "$PGDIR"; bash "$RAIZ/scripts/mariadb.sh" stop "$MYDIR"
      rm -rf "$PGDIR" "$MYDIR"' EXIT
eval "$(bash scripts/postgres.sh start "$PGDIR")"
eval "$(bash scripts/mariadb.sh start "$MYDIR")"
export TVR_REQUIERE_PG=1 TVR_REQUIERE_MY=1
inicio=$SECONDS
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 600)
echo "pruebas: pruebas en $((SECONDS - inicio)) s"
if [ "${TVR_SANITIZADORES:-0}" = 1 ]; then
  bash scripts/sanitizadores.sh
fi
