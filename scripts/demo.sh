#!/usr/bin/env bash
# Installs what is missing, builds the demonstration and starts it in its
# folder (it reads fonts/, images/, 3dobjects/ and c:/temp/ from there).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja
cmake --build build -j "$(nproc)" --target znborderlayout
cd zntestapps/znguitests/znborderlayout
exec ../../../build/bin/znborderlayout
