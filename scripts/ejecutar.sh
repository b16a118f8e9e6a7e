#!/usr/bin/env bash
# Builds the program and starts it on its embedded database (TVR1.db beside the executable).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dependencias.sh
bash scripts/compilar.sh
# The program needs Spanish regional conventions (decimal comma, list separator ';'); a desktop
# in another language starts it with Argentine number conventions and keeps its own language.
numerico="${LC_ALL:-${LC_NUMERIC:-${LANG:-C}}}"
case "$numerico" in
  es_*|C|C.*|POSIX) ;;
  *) unset LC_ALL; export LC_NUMERIC=es_AR.UTF-8 ;;
esac
exec build/src/app/tavrino "$@"
