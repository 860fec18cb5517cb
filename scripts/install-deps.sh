#!/usr/bin/env bash
# Installs the Debian packages that building and testing Tallyhawk needs, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config scdoc dpkg-dev
  qt6-base-dev libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libinih-dev
  clang libclang-rt-14-dev
  desktop-file-utils appstream man-db  # the test of the installed tree
)
[ "${1:-}" = "--gui-tools" ] && packages+=(xvfb xdotool imagemagick)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
