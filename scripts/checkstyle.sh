#!/usr/bin/env bash
# The style gates: every C++ file as clang-format leaves it, and the curated clang-tidy checks
# (.clang-tidy) on the files changed since main, on every file with --all, on none with --off.
# Needs a build folder with compile_commands.json:
#   scripts/checkstyle.sh <build folder> [--changed|--all|--off]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?build folder with compile_commands.json}"
mode="${2:---changed}"
cd "$root"

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "clang-format: ${#sources[@]} files"
clang-format --dry-run -Werror "${sources[@]}"
[ "$mode" = "--off" ] && exit 0

# Only translation units can be tidied; a changed header is checked through the files of its
# folder that name it. "Changed" is against main, or, on main itself, the last commit; the
# whole tree takes some ten minutes on two cores.
base=""
if [ "$mode" != "--all" ]; then
  for candidate in origin/main main; do
    if git rev-parse -q --verify "$candidate" >/dev/null; then
      base="$(git merge-base HEAD "$candidate")"
      break
    fi
  done
  if [ -n "$base" ] && [ "$(git rev-parse HEAD)" = "$base" ]; then
    base="$(git rev-parse -q --verify HEAD~1 || true)"
  fi
fi
if [ -n "$base" ]; then
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h')
  units=()
  for file in "${changed[@]}"; do
    case "$file" in
    *.cpp) units+=("$file") ;;
    *.h) while IFS= read -r unit; do units+=("$unit"); done < <(
        git grep -l --fixed-strings "$(basename "$file")" -- "$(dirname "$file")/*.cpp" || true) ;;
    esac
  done
else
  mapfile -t units < <(git ls-files '*.cpp')
fi
mapfile -t units < <(printf '%s\n' "${units[@]}" | sort -u | grep -v '^$' || true)
# Files the build does not compile (a narrower VOWCRAFT_PARTS) have no compile command.
tidy_units=()
for unit in "${units[@]}"; do
  grep -q "\"file\": \"$root/$unit\"" "$build/compile_commands.json" && tidy_units+=("$unit")
done
echo "clang-tidy: ${#tidy_units[@]} files"
[ ${#tidy_units[@]} -eq 0 ] && exit 0
printf '%s\n' "${tidy_units[@]}" |
  xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2> >(grep -v "warnings generated" >&2)
