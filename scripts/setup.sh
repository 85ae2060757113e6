#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, test and run Zenthra.
# Skips packages that are already installed.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libglfw3-dev libx11-dev libpng-dev
  libfreetype-dev fonts-dejavu-core
  xvfb xdotool imagemagick binutils
  libglib2.0-dev libglm-dev libeigen3-dev libfreetype-dev
  libimgui-dev
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
