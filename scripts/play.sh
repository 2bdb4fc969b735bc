#!/usr/bin/env bash
# Builds the optimised game and starts it; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOTOBRAWL_TESTS=OFF >/dev/null
cmake --build build/release --target motobrawl
exec build/release/apps/motobrawl/motobrawl "$@"
