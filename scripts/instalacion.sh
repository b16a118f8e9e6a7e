#!/usr/bin/env bash
# Checks the installed program: builds the .deb from a build folder, checks its dependencies,
# desktop entry and metadata, unpacks it into a fresh prefix and starts the installed program
# offscreen as a user with no configuration; its database must appear, with its tables, in that
# user's data folder, and nothing may be written under the prefix.
# Usage: bash scripts/instalacion.sh BUILD_DIR   (exit 77: tools missing outside CI)
set -euo pipefail
B=$(cd "${1:?build folder}" && pwd)
falta() {
  echo "instalacion: falta $1 (scripts/dependencias.sh lo instala)" >&2
  if [ "${CI:-}" = true ] || [ "${TVR_REQUIERE_PG:-}" = 1 ]; then exit 1; fi
  exit 77
}
for h in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli sqlite3; do
  command -v "$h" >/dev/null || falta "$h"
done

T=$(mktemp -d /tmp/tvr-instalacion.XXXXXX)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$T"' EXIT

(cd "$B" && cpack -G DEB >"$T/cpack.log" 2>&1) || { cat "$T/cpack.log"; exit 1; }
deb=$(ls -t "$B"/tavrino_*.deb | head -1)
echo "paquete: $(basename "$deb") ($(du -h "$deb" | cut -f1))"

depende=$(dpkg-deb -f "$deb" Depends)
for d in libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-mysql qt6-qpa-plugins fonts-liberation \
         libqt6widgets6 libxlsxwriter libcurl libsecret libcups2; do
  case "$depende" in *"$d"*) ;; *) echo "el paquete no depende de $d: $depende" >&2; exit 1 ;; esac
done
# Every dependency resolves on this system's package lists.
if [ "$(id -u)" -eq 0 ]; then
  apt-get install --simulate -qq "$deb" >"$T/apt.log" 2>&1 || { cat "$T/apt.log"; exit 1; }
fi

dpkg-deb -x "$deb" "$T/raiz"
for f in usr/bin/tavrino usr/share/tavrino/SortUp.bmp usr/share/tavrino/SortDown.bmp \
         usr/share/tavrino/FileCopy.gif usr/share/tavrino/SendMail.gif \
         usr/share/tavrino/ayuda/indice.html usr/share/icons/hicolor/scalable/apps/tavrino.svg \
         usr/share/icons/hicolor/48x48/apps/tavrino.png; do
  [ -e "$T/raiz/$f" ] || { echo "el paquete no instala $f" >&2; exit 1; }
done
desktop-file-validate "$T"/raiz/usr/share/applications/*.desktop
appstreamcli validate --no-net "$T"/raiz/usr/share/metainfo/*.metainfo.xml >"$T/as.log" 2>&1 ||
  { cat "$T/as.log"; exit 1; }

# A new user: an empty home, no configuration, no program folder named.
mkdir -p "$T/casa" "$T/run"
chmod 700 "$T/run"
touch "$T/antes"
# A user name of its own, so that no other running instance answers for it.
usuario="tvr-nuevo-$$"
env -i PATH=/usr/bin:/bin HOME="$T/casa" USER="$usuario" LOGNAME="$usuario" \
  XDG_RUNTIME_DIR="$T/run" QT_QPA_PLATFORM=offscreen \
  "$T/raiz/usr/bin/tavrino" >"$T/programa.log" 2>&1 &
pid=$!
base="$T/casa/.local/share/Tavrino/TVR1.db"
tablas=""
for _ in $(seq 1 300); do
  if [ -s "$base" ]; then
    tablas=$(sqlite3 "$base" ".tables" 2>/dev/null | tr -s ' \n' ' ' || true)
    case "$tablas" in *ALUMNOS*PERIODOS*TABLASC* | *PERIODOS*ALUMNOS*TABLASC*) break ;; esac
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
vivo=0
kill -0 "$pid" 2>/dev/null && vivo=1
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=""
if [ "$vivo" -ne 1 ]; then
  echo "el programa instalado terminó al iniciar:" >&2
  cat "$T/programa.log" >&2
  exit 1
fi
for t in ALUMNOS PERIODOS TABLASC; do
  case " $tablas " in *" $t "*) ;; *)
    echo "la base del usuario no tiene la tabla $t (tablas: '$tablas'; base: $base)" >&2
    ls -laR "$T/casa" >&2
    cat "$T/programa.log" >&2
    exit 1 ;;
  esac
done
escritos=$(find "$T/raiz" -newer "$T/antes" -print)
if [ -n "$escritos" ]; then
  echo "el programa escribió dentro de la instalación:" >&2
  echo "$escritos" >&2
  exit 1
fi
echo "instalacion: la base $base tiene $tablas"
