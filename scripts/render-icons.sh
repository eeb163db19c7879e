#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the program's icon (packaging/icons/vowcraft.svg) into the PNG sizes the desktop's
# icon theme and the window use. Run after changing the drawing; the PNGs are committed so
# that building needs no SVG renderer. Needs librsvg2-bin.
set -euo pipefail
icons="$(cd "$(dirname "$0")/../packaging/icons" && pwd)"
mkdir -p "$icons/png"
for size in 16 22 24 32 48 64 128 256 512; do
  rsvg-convert -w "$size" -h "$size" "$icons/vowcraft.svg" -o "$icons/png/$size.png"
done
