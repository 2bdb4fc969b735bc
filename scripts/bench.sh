#!/usr/bin/env bash
# Builds the optimised tree and runs every benchmark; comparisons print "ratio <name> <value>".
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOTOBRAWL_TESTS=OFF -DMOTOBRAWL_BENCH=ON >/dev/null
cmake --build build/release
# The render benchmark draws through OpenGL: without a display it gets a virtual one.
needs_display() { [ "$(basename "$1")" = bench_render ]; }
for b in build/release/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  if needs_display "$b" && [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$b" "$@"
  else
    "$b" "$@"
  fi
done
