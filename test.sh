#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer and UBSan, runs the tests.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

build=build-asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIMETABLE_SANITIZE=ON
cmake --build "$build" -j2

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j2

# The parsers' fuzz targets, a few seconds each over their corpus (skipped without clang).
./scripts/fuzz.sh build-fuzz 5
