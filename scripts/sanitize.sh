#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the rule libraries (store, the *core targets, the program's command line, data folder,
# lock and signals) and their tests with AddressSanitizer and UndefinedBehaviorSanitizer (gcc),
# in a build folder of their own, and runs those tests. Any report fails the run.
#   scripts/sanitize.sh [build folder, default build/sanitize]
# Run it after changing a core target; the normal build (scripts/test.sh) stays unsanitized.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/sanitize}"
bash "$root/scripts/setup.sh"

# The tests of the core targets: those whose subject is a library without screens. Some draw
# their printouts through the print layer, which comes along.
tests=(
  test_store test_shellcore test_appcore
  test_guestscore test_eventscore test_todoprint test_budgetrules test_budgetprinting
  test_print test_stationery test_richtext test_seatingcore test_filescore test_mapscore
)

# gcc's flow analysis sees uninitialised values in the sanitizers' own instrumentation
# (-Wmaybe-uninitialized); the normal build keeps that warning.
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
flags+=" -Wno-maybe-uninitialized"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
  -DCMAKE_C_COMPILER_LAUNCHER=ccache)
start=$(date +%s)
CC=gcc CXX=g++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVOWCRAFT_WERROR=ON -DVOWCRAFT_BENCHMARKS=OFF -DVOWCRAFT_FUZZ=OFF "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${tests[@]}"
built=$(date +%s)

# Leaks of the libraries below us (fontconfig's caches, Qt's plugin loader) are theirs; ours
# are not suppressed.
export LSAN_OPTIONS="suppressions=$root/scripts/sanitize.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
pattern="^($(
  IFS='|'
  echo "${tests[*]}"
))\$"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" -R "$pattern"
finish=$(date +%s)
echo "sanitize.sh: built in $((built - start)) s, tests ran in $((finish - built)) s"
