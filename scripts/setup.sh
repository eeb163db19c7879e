#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Vowcraft needs to build, run and test.
# Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6printsupport6 libqt6sql6
  libsqlite3-dev libzip-dev
  libical-dev # the calendar export writes iCalendar through libical
  qt6-charts-dev libqt6opengl6-dev # the overview's charts (Qt Charts' CMake files need OpenGL's)
  libqt6sql6-sqlite # the baselines of bench/ui read the table files through Qt SQL
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format clang-tidy # the style gates of scripts/test.sh
  fonts-liberation fonts-dejavu-core
  poppler-utils # pdftotext, for the tests that read back a printed PDF
  desktop-file-utils appstream # the tests validate the menu entry and the AppStream metadata
  groff-base # the tests read the manual page as man shows it
  dpkg-dev file # dpkg-shlibdeps, for the Debian package's dependencies
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
