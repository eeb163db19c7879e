#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the user guide's pictures of every page, at the window's first size and as a maximised
# window on a 1366 x 768 screen, and puts them beside the chapters that show them.
# Usage: scripts/guide-pictures.sh [build-dir]   (the build dir holds tests/app/screens_shot)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/test}"
shot="$build/tests/app/screens_shot"
[ -x "$shot" ] || { echo "build screens_shot first: $shot" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
"$shot" "$work" --guide
"$shot" "$work" --guide --laptop

# Picture taken -> subsystem and name in the guide.
while read -r taken part name; do
  for suffix in "" "-max"; do
    [ -f "$work/$taken$suffix.png" ] || { echo "missing $taken$suffix.png" >&2; exit 1; }
    cp "$work/$taken$suffix.png" "$root/src/$part/help/$name$suffix.png"
  done
done <<'LIST'
0-Cover shell page-cover
1-Overview overview page-overview
2-Guest guests page-guests
3-Reports reports page-reports
4-Budget budget page-budget
5-ToDo events page-todo
6-Printing stationery page-printing
6-Printing-InvitationsPage stationery page-invitations
6-Printing-EnvelopePage stationery page-envelopes
6-Printing-TLabelForm stationery page-labels
6-Printing-RSVPEnvelopePage stationery page-reply-envelopes
6-Printing-RSVPCardPage stationery page-reply-cards
6-Printing-MapsPage maps page-maps
7-Seating seating page-seating
8-FileUtilities files page-files
LIST
du -ch "$root"/src/*/help/page-*.png | tail -1
