#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the program.
set -euo pipefail
PAQUETES=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-mysql
  libqt6sql6-odbc libqt6sql6-ibase qt6-qpa-plugins qt6-translations-l10n
  libxlsxwriter-dev libcurl4-openssl-dev libsecret-1-dev clang libclang-rt-14-dev llvm-14 libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3
  postgresql-15 postgresql-client-15 xvfb xauth poppler-utils unzip xdg-utils
  cups-daemon cups-client cups-filters libcups2-dev
  fonts-liberation fonts-dejavu-core locales
  mariadb-server mariadb-client sqlite3 file dpkg-dev desktop-file-utils appstream
)
faltan=()
for p in "${PAQUETES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
[ ${#faltan[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${faltan[@]}"
