#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package build/package/vowcraft_<version>_<arch>.deb (Release, installed
# under /usr), its dependencies found by dpkg-shlibdeps. Install it with
#   sudo apt install ./build/package/vowcraft_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="$root/build/package"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DVOWCRAFT_TESTS=OFF -DVOWCRAFT_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target vowcraft
cd "$build"
rm -f vowcraft_*.deb
cpack -G DEB >/dev/null
ls "$build"/vowcraft_*.deb
