#!/usr/bin/env bash
# Builds the parsers' libFuzzer targets with clang and runs each for a few seconds over its
# corpus of small real files (tests/fuzz/corpus/<target>). Without clang it says so and does
# nothing. Usage: scripts/fuzz.sh [build folder] [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-fuzz}
seconds=${2:-5}

if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
  echo "fuzz: clang is not installed; the fuzz targets are skipped."
  exit 0
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTIMETABLE_FUZZ=ON -DTIMETABLE_BUILD_TESTS=OFF -DTIMETABLE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target fuzz_targets

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# New inputs a run finds go to a scratch folder, never into the corpus of the repository.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for corpus in tests/fuzz/corpus/*/; do
  name=$(basename "$corpus")
  mkdir -p "$scratch/$name"
  if ! "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
      "$scratch/$name" "$corpus" >"$scratch/$name.log" 2>&1; then
    cat "$scratch/$name.log"
    echo "fuzz: $name failed on an input (see above)"
    exit 1
  fi
  echo "fuzz: $name ran $(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name.log") inputs in $seconds s without a finding"
done
