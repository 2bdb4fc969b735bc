#!/usr/bin/env bash
# Builds the optimised tree and runs every benchmark; comparisons print "ratio <name> <value>".
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOTOBRAWL_TESTS=OFF -DMOTOBRAWL_BENCH=ON >/dev/null
cmake --build build/release
for b in build/release/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
