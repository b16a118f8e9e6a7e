#!/usr/bin/env bash
# Starts a throwaway PostgreSQL 15 server on 127.0.0.1 and prints the variables the tests read.
# Usage: eval "$(bash scripts/postgres.sh start DIR)"; bash scripts/postgres.sh stop DIR
set -euo pipefail
accion=${1:?start|stop}
D=${2:?folder}
PUERTO=${TVR_PG_PORT:-55432}
BIN=/usr/lib/postgresql/15/bin
como() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
case "$accion" in
start)
  if [ "$(id -u)" -eq 0 ]; then install -d -o postgres -g postgres -m 700 "$D"; else install -d -m 700 "$D"; fi
  como "$BIN/initdb" -D "$D/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 --no-sync >"$D/initdb.log" 2>&1
  # Password authentication on TCP, so a wrong password is refused as on a real server.
  echo "host all all 127.0.0.1/32 scram-sha-256" >"$D/data/pg_hba.conf"
  echo "local all all trust" >>"$D/data/pg_hba.conf"
  como "$BIN/pg_ctl" -D "$D/data" -l "$D/log" -w -t 30 \
    -o "-p $PUERTO -k $D -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" start >/dev/null
  como psql -h "$D" -p "$PUERTO" -U postgres -q -c "CREATE ROLE tavrino LOGIN CREATEDB PASSWORD 'tavrino'"
  como psql -h "$D" -p "$PUERTO" -U postgres -q -c "CREATE DATABASE tavrino OWNER tavrino"
  # A role whose password the INI file's scrambling cannot hold (blanks around it, characters
  # outside Windows-1252), for the test that it is kept for the run instead.
  como psql -h "$D" -p "$PUERTO" -U postgres -q -c "CREATE ROLE tavrino_rara LOGIN PASSWORD ' clave 漢字 '"
  echo "export TVR_PG_HOST=127.0.0.1 TVR_PG_PORT=$PUERTO TVR_PG_USER=tavrino TVR_PG_PASSWORD=tavrino TVR_PG_DB=tavrino"
  ;;
stop)
  como "$BIN/pg_ctl" -D "$D/data" -m immediate stop >/dev/null 2>&1 || true
  ;;
esac
