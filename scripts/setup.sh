#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, test and run Zenthra.
# Skips packages that are already installed. Without root and without sudo
# it names the missing packages and stops with an error.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libglfw3-dev libx11-dev libpng-dev
  libfreetype-dev fonts-dejavu-core
  xvfb xdotool imagemagick binutils
  libglib2.0-dev libglm-dev libeigen3-dev
  libimgui-dev
  clang libclang-rt-14-dev
)

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "setup: no dpkg-query here, so the packages are not checked; Zenthra needs (Debian names):"
  echo "  ${packages[*]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "setup: these packages are missing: ${missing[*]}" >&2
    echo "setup: install them as root (no sudo here):" >&2
    echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi
if ! command -v apt-get >/dev/null 2>&1; then
  echo "setup: these packages are missing: ${missing[*]} (and apt-get is not available)" >&2
  exit 1
fi
echo "setup: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
