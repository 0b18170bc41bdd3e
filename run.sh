#!/usr/bin/env bash
# Installs what is needed, builds the programs and opens the editor on the demo school.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIMETABLE_BUILD_TESTS=OFF -DTIMETABLE_BUILD_BENCH=OFF
cmake --build "$build" -j2
cli="$build/tools/cli/timetable-cli"

# The demo school lives in demo/ beside the project. Its day files cover the week it was made
# in; in a later week the same school's days of this week are added (saved days are kept).
demo=demo
monday=$(date -d "$(( $(date +%u) - 1 )) days ago" +%d.%m.%Y)
generate() {
  "$cli" generate-school --out "$1" --classes 15 --slots 7 --seed 2026 --first-day "$monday" --demo
}
if [ ! -f "$demo/dataDemo.bcs" ]; then
  generate "$demo"
elif [ ! -f "$demo/r_data/$monday.ini" ]; then
  fresh=$(mktemp -d)
  generate "$fresh/demo" >/dev/null
  mkdir -p "$demo/r_data"
  cp -n "$fresh/demo/r_data/"*.ini "$demo/r_data/"
  rm -rf "$fresh"
fi

# Today's weekday and day file; at the weekend, this week's Monday.
weekday=$(date +%u)
day=$(date +%d.%m.%Y)
if [ "$weekday" -gt 5 ]; then
  weekday=1
  day=$monday
fi
editor="$PWD/$build/timetable-editor"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Нет графического экрана (DISPLAY не задан), поэтому редактор не открыт."
  echo "Запустите его под виртуальным экраном:  xvfb-run -a ./run.sh"
  echo "Пока что сетка и расписание демо-школы в текстовом виде:"
  echo
  "$cli" show-grid --folder "$demo" --weekday "$weekday"
  if [ -f "$demo/r_data/$day.ini" ]; then
    echo
    "$cli" show-day --folder "$demo" --date "$day"
  fi
  exit 0
fi
cd "$demo"
exec "$editor" --date "$day"
