#!/usr/bin/env bash
# Builds Vowcraft with warnings as errors and runs every test through ctest, offscreen.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVOWCRAFT_WERROR=ON -DVOWCRAFT_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build/test"
# Formatting and the curated clang-tidy checks; VOWCRAFT_TIDY=all tidies the whole tree.
if [ "${VOWCRAFT_TIDY:-changed}" = all ]; then
  bash "$root/scripts/checkstyle.sh" "$root/build/test" --all
else
  bash "$root/scripts/checkstyle.sh" "$root/build/test"
fi
cd "$root/build/test"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
