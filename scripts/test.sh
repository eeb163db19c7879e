#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Vowcraft with warnings as errors and runs every test through ctest, offscreen.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
# The benchmarks are built, not run: they must keep compiling, and tidy needs their commands.
cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVOWCRAFT_WERROR=ON -DVOWCRAFT_BENCHMARKS=ON >/dev/null
cmake --build "$root/build/test"
# Formatting, then the curated clang-tidy checks: by default on the files changed since main,
# or on main itself on the last commit's files and a turning quarter of the tree (see
# checkstyle.sh); VOWCRAFT_TIDY=all tidies every file, VOWCRAFT_TIDY=off leaves tidy out.
bash "$root/scripts/checkstyle.sh" "$root/build/test" "--${VOWCRAFT_TIDY:-changed}"
cd "$root/build/test"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
