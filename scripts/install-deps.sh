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
  python3-html5lib  # the test of the site's pages
  xvfb openbox xdotool x11-utils       # hawkrec's test under a window manager
)
[ "${1:-}" = "--gui-tools" ] && packages+=(imagemagick)

"$(dirname "$0")/install-packages.sh" "${packages[@]}"
