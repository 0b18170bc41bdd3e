#!/usr/bin/env bash
# Installs what is needed, builds the programs and shows the demo school.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIMETABLE_BUILD_TESTS=OFF -DTIMETABLE_BUILD_BENCH=OFF
cmake --build "$build" -j2
cli="$build/tools/cli/timetable-cli"

# The demo school lives in demo/ beside the project; its day files cover this week.
demo=demo
if [ ! -f "$demo/dataDemo.bcs" ]; then
  monday=$(date -d "$(( $(date +%u) - 1 )) days ago" +%d.%m.%Y)
  "$cli" generate-school --out "$demo" --classes 15 --slots 7 --seed 2026 --first-day "$monday" --demo
fi

# Today's weekday and day file; at the weekend, this week's Monday.
weekday=$(date +%u)
day=$(date +%d.%m.%Y)
if [ "$weekday" -gt 5 ]; then
  weekday=1
  day=$(date -d "$(( $(date +%u) - 1 )) days ago" +%d.%m.%Y)
fi
"$cli" show-grid --folder "$demo" --weekday "$weekday"
if [ -f "$demo/r_data/$day.ini" ]; then
  echo
  "$cli" show-day --folder "$demo" --date "$day"
fi
