#!/usr/bin/env bash
# Builds everything (libraries, tests, benchmarks) and runs every test.
# Usage: scripts/test.sh [build folder] [extra CMake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build="${1:-build}"
shift || true
cmake -S . -B "$build" -G Ninja "$@"
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
