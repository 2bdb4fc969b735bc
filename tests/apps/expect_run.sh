#!/bin/sh
# Runs a command and checks both its exit status and its output, which ctest cannot do at
# once: expect_run.sh STATUS PATTERN... -- COMMAND [ARG...]. Each PATTERN (an awk extended
# expression) must match a line of stdout and stderr together, after the previous one's line.
want="$1"
shift
patterns=""
count=0
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
  patterns="$patterns$1
"
  count=$((count + 1))
  shift
done
shift
out=$("$@" 2>&1)
status=$?
printf '%s\n' "$out"
if [ "$status" -ne "$want" ]; then
  echo "expect_run: exit status $status, wanted $want"
  exit 1
fi
found=$(printf '%s\n' "$out" | PATTERNS="$patterns" awk '
  BEGIN { n = split(ENVIRON["PATTERNS"], want, "\n") - 1; i = 1 }
  i <= n && $0 ~ want[i] { i++ }
  END { print i - 1 }')
if [ "$found" -ne "$count" ]; then
  echo "expect_run: output lacks, in order: $(printf '%s' "$patterns" | sed -n "$((found + 1))p")"
  exit 1
fi
