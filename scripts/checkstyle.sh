#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The style gates: every C++ file as clang-format leaves it, and the curated clang-tidy checks
# (.clang-tidy). Needs a build folder with compile_commands.json whose generated sources (moc)
# are built:
#   scripts/checkstyle.sh <build folder> [--changed|--all|--off]
# --changed (the default): on a branch, the files changed since it left main, uncommitted
#   changes included. On main itself, or where there is no main (a CI checkout), the files of
#   the last commit and one of four slices of the tree, the slice turning with every commit
#   on main, so four runs in a row tidy every file. The whole tree takes some 15 to 20
#   minutes on two cores, a slice a quarter of that.
# --all: every file. --off: formatting alone.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?build folder with compile_commands.json}" && pwd)"
mode="${2:---changed}"
case "$mode" in
--changed | --all | --off) ;;
*) echo "checkstyle.sh: unknown mode $mode (--changed, --all or --off)" >&2 && exit 2 ;;
esac
slices=4
cd "$root"

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "clang-format: ${#sources[@]} files"
clang-format --dry-run -Werror "${sources[@]}"
[ "$mode" = "--off" ] && exit 0

# Only translation units can be tidied; a changed header is checked through the files of its
# folder that name it.
unitsOf() {
  local file
  while IFS= read -r file; do
    case "$file" in
    *.cpp) echo "$file" ;;
    *.h) git grep -l --fixed-strings "$(basename "$file")" -- "$(dirname "$file")/*.cpp" || true ;;
    esac
  done
}

mapfile -t everything < <(git ls-files '*.cpp')
units=()
if [ "$mode" = "--all" ]; then
  units=("${everything[@]}")
else
  base=""
  for candidate in origin/main main; do
    if git rev-parse -q --verify "$candidate^{commit}" >/dev/null; then
      base="$(git merge-base HEAD "$candidate" || true)"
      break
    fi
  done
  if [ -n "$base" ] && [ "$(git rev-parse HEAD)" != "$base" ]; then
    echo "clang-tidy: the files changed since main"
    mapfile -t units < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h' | unitsOf)
  else
    # A shallow clone counts only the commits it holds; the day of the last commit turns the
    # slice there instead.
    if [ "$(git rev-parse --is-shallow-repository)" = "true" ]; then
      turn=$(($(git log -1 --format=%ct) / 86400))
    else
      turn="$(git rev-list --count --first-parent HEAD)"
    fi
    slice=$((turn % slices))
    echo "clang-tidy: the last commit's files and slice $((slice + 1)) of $slices of the tree"
    for i in "${!everything[@]}"; do
      [ $((i % slices)) -eq "$slice" ] && units+=("${everything[$i]}")
    done
    if git rev-parse -q --verify HEAD~1 >/dev/null; then
      mapfile -t -O "${#units[@]}" units < <(
        git diff --name-only --diff-filter=d HEAD~1 -- '*.cpp' '*.h' | unitsOf)
    fi
  fi
  mapfile -t -O "${#units[@]}" units < <(git diff --name-only --diff-filter=d HEAD -- '*.cpp' '*.h' | unitsOf)
fi
mapfile -t units < <(printf '%s\n' "${units[@]}" | grep -v '^$' | sort -u || true)

# Files the build does not compile (a narrower VOWCRAFT_PARTS, the fuzz targets under gcc)
# have no compile command.
tidy_units=()
for unit in "${units[@]}"; do
  grep -qF "\"file\": \"$root/$unit\"" "$build/compile_commands.json" && tidy_units+=("$unit")
done
echo "clang-tidy: ${#tidy_units[@]} files"
[ ${#tidy_units[@]} -eq 0 ] && exit 0

# One clang-tidy per file, its findings printed together under its name: a batch of files
# reports a header's finding once, under whichever file met it first, and parallel batches
# interleave their lines.
tidyOne() {
  local out rc=0
  out="$(clang-tidy -p "$TIDY_BUILD" --quiet "$1" 2>&1)" || rc=$?
  {
    flock 9
    if [ $rc -eq 0 ]; then
      echo "  ok        $1"
    else
      echo "  FINDINGS  $1"
      grep -v -e ' warnings\? generated\.$' -e '^Suppressed [0-9]* warnings' \
        -e '^Use -header-filter=' <<<"$out" || true
    fi
  } 9>>"$TIDY_LOCK"
  [ $rc -eq 0 ]
}
export -f tidyOne
TIDY_BUILD="$build" TIDY_LOCK="$(mktemp)"
export TIDY_BUILD TIDY_LOCK
trap 'rm -f "$TIDY_LOCK"' EXIT
SECONDS=0
if ! printf '%s\n' "${tidy_units[@]}" | xargs -P "$(nproc)" -n 1 bash -c 'tidyOne "$1"' tidy; then
  echo "clang-tidy: findings above. Fix them; a false positive takes NOLINT(<check>) with" \
    "the reason beside it." >&2
  exit 1
fi
echo "clang-tidy: clean, in $((SECONDS / 60))m $((SECONDS % 60))s"
