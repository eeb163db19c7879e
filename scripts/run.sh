#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Vowcraft (Release) and starts it in the data folder (~/Vowcraft or $VOWCRAFT_DATA).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DVOWCRAFT_TESTS=OFF -DVOWCRAFT_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build/release" --target vowcraft
data="${VOWCRAFT_DATA:-$HOME/Vowcraft}"
exec "$root/build/release/app/vowcraft" --data "$data" "$@"
