#!/usr/bin/env bash
# Renders the PNG sizes of the program's icon from tavrino.svg (needs rsvg-convert, librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for t in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$t" -h "$t" tavrino.svg -o "tavrino-$t.png"
done
