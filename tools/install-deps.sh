#!/usr/bin/env bash
# Installs every Debian 12 package needed to build, run, test and benchmark the converter.
# README and CI both call this script, so the list lives in one place.
set -euo pipefail

packages=(
  # toolchain
  g++ make cmake ninja-build pkg-config
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # the window program
  qt6-base-dev libgl-dev fonts-dejavu-core xvfb xauth
  # the desktop's colours and Qt's own texts in the user's language
  qt6-gtk-platformtheme qt6-translations-l10n
  # the install check: manual pages and the dump file type
  groff-base man-db libxml2-utils shared-mime-info
  # the Debian package and its checks
  dpkg-dev fakeroot lintian appstream
  # fuzzing and comparison tools
  clang libclang-rt-14-dev srecord hyperfine time python3 valgrind
)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${packages[@]}"
