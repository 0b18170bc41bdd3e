#!/usr/bin/env bash
# The docs check on a small made-up project: each case is a docs/a.md and whether the check
# must pass it or fail it naming the span (and, where given, its line).
# Usage: tests/docs/check_docs_test.sh [path of scripts/check-docs.sh]
set -uo pipefail

check=${1:-$(dirname "$0")/../../scripts/check-docs.sh}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

make_project() {
  local root=$1
  mkdir -p "$root/src/storage" "$root/tools/cli" "$root/docs"
  cat >"$root/src/storage/DayFile.cpp" <<'CODE'
class DayFile {
public:
    void read();
};
int loadDayFile(const QString &path);
constexpr int kMaxClasses = 200;
namespace step {
inline QString clearing() { return QStringLiteral("очистка"); }
}
void DayFile::read() {}
CODE
  cat >"$root/src/storage/DayFileWriter.cpp" <<'CODE'
int write(const QString &text);
void DayFile::writeAll() {}
CODE
  cat >"$root/tools/cli/main.cpp" <<'CODE'
if (command == QLatin1String("export"))
    known << QStringLiteral("format");
CODE
  echo 'add_executable(timetable-cli main.cpp)' >"$root/tools/cli/CMakeLists.txt"
}

failures=0
# expect: pass, or fail with the text the report must hold.
run_case() {
  local what=$1 expect=$2 doc=$3
  local root="$scratch/case"
  rm -rf "$root"
  make_project "$root"
  printf '%s\n' "$doc" >"$root/docs/a.md"
  local output code
  output=$(bash "$check" "$root" 2>&1)
  code=$?
  if [ "$expect" = pass ]; then
    if [ $code -ne 0 ]; then
      echo "FAIL: $what: the check refused a true name:"
      echo "$output"
      failures=$((failures + 1))
    fi
  elif [ $code -eq 0 ] || [[ $output != *"$expect"* ]]; then
    echo "FAIL: $what: expected a refusal holding '$expect', got (exit $code):"
    echo "$output"
    failures=$((failures + 1))
  fi
}

# Names that exist, and spans that are not code.
run_case "a path" pass 'Read `src/storage/DayFile.cpp` and `src/storage/` first.'
run_case "a file name" pass 'The reader is `DayFile.cpp`.'
run_case "a member" pass '`DayFile::read` and `DayFile::read()` read it.'
run_case "a call with arguments" pass 'It calls `loadDayFile(path, date)`.'
run_case "a call over a line end" pass 'It calls `loadDayFile(path,
date)`.'
run_case "a namespace's function" pass 'The step is `step::clearing`.'
run_case "a constant and a type" pass 'At most `kMaxClasses` classes in a `DayFile`.'
run_case "a command with its option" pass 'Run `timetable-cli export --format xlsx DIR`.'
run_case "prose, options and captions" pass 'Plain `model`, `--folder`, `"Сохранить"`, `Сохранить расписание`, `a = b`.'
run_case "a build output" pass 'It is built as `build-asan/tests/ui/ui_tests`.'
run_case "a fenced block" pass 'Example:
```
`NoSuchThing` src/nothing.cpp
```'

# Stale names.
run_case "a path that is gone" 'docs/a.md:1: `src/storage/DayFil.cpp`' '`src/storage/DayFil.cpp`'
run_case "a file name that is gone" '`DayFil.cpp`' 'See `DayFil.cpp`.'
run_case "a member that is gone" '`DayFile::close`' 'See `DayFile::close`.'
run_case "a member named elsewhere that only begins a true one" '`DayFile::write`' 'See `DayFile::write`.'
run_case "a scope that is gone" '`NoSuch::read`' 'See `NoSuch::read`.'
run_case "a call that is gone" '`saveDayFile()`' 'See `saveDayFile()`.'
run_case "a type that is gone" '`NoSuchType`' 'See `NoSuchType`.'
run_case "a constant that is gone" '`kMaxRooms`' 'See `kMaxRooms`.'
run_case "a command that is gone" "command 'import'" 'Run `timetable-cli import`.'
run_case "an option that is gone" "option '--fromat'" 'Run `timetable-cli export --fromat xlsx`.'
run_case "a program that is gone" 'does not build' 'Run `timetable-server run`.'
run_case "the line of a stale name" 'docs/a.md:3: `NoSuchType`' 'First line.

Third line names `NoSuchType`.'
run_case "a stale name after a fenced block" 'docs/a.md:4: `NoSuchType`' '```
code
```
`NoSuchType`'

if [ $failures -gt 0 ]; then
  echo "$failures case(s) of the docs check failed."
  exit 1
fi
echo "Every case of the docs check holds."
