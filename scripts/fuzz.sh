#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer; only the libraries they need), checks that the
# committed seeds are the ones the project writes, then runs every target on
# its seeds for the same time, side by side. Fails on any report.
# Usage: scripts/fuzz.sh [seconds per target] [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
build="${2:-build-fuzz}"
bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZN_FUZZ=ON -DZN_TESTS=OFF -DZN_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" --target zn_fuzzers

bin="$(cd "$build" && pwd)/bin"
seeds="$(pwd)/tests/fuzz/seeds"
# The seeds are written by the project itself.
rm -rf "$build/seeds"
(cd "$build" && "$bin/zn_fuzz_seeds" seeds > seeds.log)
diff -r "$seeds" "$build/seeds"

# Each target works in a fresh folder (on a memory file system when there is
# one: the settings target rewrites its file on every input).
tmp="${TMPDIR:-/tmp}"
[ -w /dev/shm ] && tmp=/dev/shm
work="$(mktemp -d "$tmp/zenthra-fuzz.XXXXXX")"
trap 'rm -rf "$work"' EXIT
targets=(objstream_binary objstream_text settings fileedit bmfont png path)
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/corpus"
  (cd "$work/$t" && exec "$bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$work/$t/" corpus "$seeds/$t" \
     < /dev/null > log.txt 2>&1) &
  pids+=($!)
done
passed=0
failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    passed=$((passed + 1))
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t/log.txt")
    echo "fuzz: fuzz_$t: ${runs:-?} inputs in ${seconds} s, no report"
  else
    failed=$((failed + 1))
    echo "fuzz: fuzz_$t FAILED:"
    tail -n 60 "$work/$t/log.txt"
    mkdir -p "$build/failures/$t"
    cp "$work/$t"/crash-* "$work/$t"/leak-* "$work/$t"/timeout-* "$work/$t"/oom-* \
      "$build/failures/$t/" 2>/dev/null || true
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
