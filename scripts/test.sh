#!/usr/bin/env bash
# Builds every target with AddressSanitizer and UndefinedBehaviorSanitizer and runs all tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

# Every tracked C++ file laid out as .clang-format says; the offending lines are printed.
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# Line tables only (-g1): sanitizer reports keep their file:line frames while the build tree
# stays a fraction of full debug information on disk.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
  -DMOTOBRAWL_SANITIZE=ON -DMOTOBRAWL_TESTS=ON >/dev/null
cmake --build build/test
export ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# System libraries that keep memory to exit (D-Bus, ALSA, Mesa) are suppressed by name; our own
# leaks still fail.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"

# Fuzz the template/scene reader, the JSON record reader and the configuration table reader with
# clang's libFuzzer, whatever the main compiler is: a short bounded run over seeds copied from the
# assets; a crash or a sanitizer finding stops the script with an error.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
  -DMOTOBRAWL_SANITIZE=ON -DMOTOBRAWL_FUZZ=ON -DMOTOBRAWL_TESTS=OFF >/dev/null
cmake --build build/fuzz --target fuzz_template_reader fuzz_json_record fuzz_table_reader
for target in template_reader json_record table_reader; do
  corpus="build/fuzz/corpus/$target"
  rm -rf "$corpus" && mkdir -p "$corpus"
  n=0
  if [ "$target" = table_reader ]; then
    seeds=(assets/Resources tests/fixtures/tables-bad -name '*Template*.txt')
  else
    seeds=(assets tests/fixtures -name '*.json')
  fi
  while IFS= read -r seed; do
    cp "$seed" "$corpus/seed_$n"
    n=$((n + 1))
  done < <(find "${seeds[@]}" | sort)
  log="build/fuzz/$target.log"
  if ! "build/fuzz/tests/fuzz/fuzz_$target" -max_total_time=20 -runs=500000 -artifact_prefix=build/fuzz/ \
      "$corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_$target failed: the input is in build/fuzz/ (crash-*, leak-*, timeout-*)"
    exit 1
  fi
  echo "fuzz_$target: $(grep '^Done' "$log")"
done

# The tests run last, so their summary closes the output.
# MOTOBRAWL_TEST_JOBS lets several builders share one machine.
ctest --test-dir build/test --output-on-failure -j"${MOTOBRAWL_TEST_JOBS:-$(nproc)}" "$@"
