#!/usr/bin/env bash
# Starts a throwaway MariaDB server on 127.0.0.1 and prints the variables the tests read.
# Usage: eval "$(bash scripts/mariadb.sh start DIR)"; bash scripts/mariadb.sh stop DIR
set -euo pipefail
accion=${1:?start|stop}
D=${2:?folder}
PUERTO=${TVR_MY_PORT:-33306}
# The server refuses to run as root: as root it runs as the mysql user.
USUARIO=()
if [ "$(id -u)" -eq 0 ]; then USUARIO=(--user=mysql); fi
# The new server lets in, by its socket, root and the system user who made it.
ADMIN=$(id -un)
case "$accion" in
start)
  if [ "$(id -u)" -eq 0 ]; then install -d -o mysql -g mysql -m 700 "$D"; else install -d -m 700 "$D"; fi
  mariadb-install-db --no-defaults "${USUARIO[@]}" --datadir="$D/data" --skip-test-db \
    --auth-root-authentication-method=socket >"$D/install.log" 2>&1 ||
    { cat "$D/install.log" >&2; exit 1; }
  mariadbd --no-defaults "${USUARIO[@]}" --datadir="$D/data" --port="$PUERTO" \
    --bind-address=127.0.0.1 --socket="$D/sock" --pid-file="$D/pid" --log-error="$D/error.log" \
    --skip-name-resolve --skip-log-bin --innodb-buffer-pool-size=32M --innodb-log-file-size=8M \
    --innodb-flush-log-at-trx-commit=0 --sync-binlog=0 --max-connections=300 \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
    </dev/null >/dev/null 2>&1 &
  for _ in $(seq 1 300); do
    mariadb-admin --no-defaults --socket="$D/sock" -u "$ADMIN" ping >/dev/null 2>&1 && break
    sleep 0.1
  done
  mariadb --no-defaults --socket="$D/sock" -u "$ADMIN" -e "
    CREATE USER 'tavrino'@'127.0.0.1' IDENTIFIED BY 'tavrino';
    GRANT ALL PRIVILEGES ON *.* TO 'tavrino'@'127.0.0.1';
    CREATE DATABASE tavrino;" || { cat "$D/error.log" >&2; exit 1; }
  echo "export TVR_MY_HOST=127.0.0.1 TVR_MY_PORT=$PUERTO TVR_MY_USER=tavrino TVR_MY_PASSWORD=tavrino TVR_MY_DB=tavrino"
  ;;
stop)
  if [ -f "$D/pid" ]; then
    pid=$(cat "$D/pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  ;;
esac
