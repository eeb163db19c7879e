#!/usr/bin/env bash
# Builds Vowcraft with warnings as errors and runs every test through ctest, offscreen.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVOWCRAFT_WERROR=ON -DVOWCRAFT_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build/test"
# Formatting always; the curated clang-tidy checks on request: VOWCRAFT_TIDY=changed tidies
# the files changed since main, VOWCRAFT_TIDY=all the whole tree (some ten minutes on two
# cores). Tidy stays opt-in until its findings on the shell's files are cleared.
bash "$root/scripts/checkstyle.sh" "$root/build/test" "--${VOWCRAFT_TIDY:-off}"
cd "$root/build/test"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
