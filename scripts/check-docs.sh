#!/usr/bin/env bash
# Fails, naming each one, when docs/*.md names code that the tree does not have.
# Usage: scripts/check-docs.sh [project folder]   (the folder of this script's parent by default)
#
# What is checked: every `span` in backticks outside fenced code blocks (a span may run over a
# line end). A span is taken as code by the first rule it matches; every other span (a Russian
# caption, an option such as `--folder`, a plain word such as `model`, a phrase with spaces) is
# left alone.
#
#   1. A command: `timetable-cli WORD ...`, `timetable-server WORD ...`, `timetable-editor ...`.
#      The program must be named in the tree; each following lower-case WORD (a command such as
#      `report hours`) and each `--option` must occur as a quoted "word" in that program's
#      sources (tools/cli, tools/server, src/main.cpp). Placeholders (DIR, N) end the check.
#   2. A call: `name(...)` or `Scope::name(...)`: the name before the parenthesis, checked as in
#      rules 4 and 6 whatever the arguments are.
#   3. Anything else with a space in it is prose and is left alone.
#   4. A scoped name `Scope::member`: each part must be an identifier of the code, and either
#      `Scope::member` occurs in the code as a whole name or `member` occurs in a file that declares
#      `Scope` (class, struct, enum or namespace).
#   5. A path with a slash, made of letters, digits and . _ - + only (`src/storage/DayFile.cpp`,
#      `tests/support/`): it must exist under the project folder, spelt from there. A path
#      under a build folder (build*/) is what the build makes and is not checked. Files of a
#      school's program folder are written in double quotes ("r_data/dd.MM.yyyy.ini"), not in
#      backticks.
#   5b.A file name without a slash ending in .cpp .h .cmake .sh .md .txt .py: a file of that
#      name must exist somewhere in the project.
#   6. An identifier with a capital letter or an underscore in it (`BoardSession`,
#      `loadDayFile`, `kMaxClasses`, `timetable_ui`): it must occur as a whole word in the code.
#
# "The code" is every file under src/, tools/, tests/, bench/, scripts/, packaging/ and the
# project's own top-level CMakeLists.txt and *.sh, without the fuzzers' corpora, this script and its own test
# (tests/docs/), whose examples would otherwise vouch for themselves.
set -euo pipefail

root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
shopt -s nullglob
docs=("$root"/docs/*.md)
if [ ${#docs[@]} -eq 0 ]; then
  echo "check-docs: no docs/*.md under $root"
  exit 1
fi

code_files() {
  local folder
  for folder in src tools tests bench scripts packaging; do
    [ -d "$root/$folder" ] && find "$root/$folder" -type f ! -path "$root/tests/docs/*" ! -path "$root/tests/fuzz/corpus/*" \
      ! -path "$root/scripts/check-docs.sh"
  done
  find "$root" -maxdepth 1 -type f \( -name CMakeLists.txt -o -name '*.sh' \)
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
code_files | sort >"$scratch/files"
xargs -d '\n' cat <"$scratch/files" >"$scratch/code"
# Every identifier-shaped word of the code, once.
grep -aoE '[A-Za-z_][A-Za-z0-9_]*' "$scratch/code" | sort -u >"$scratch/words"

in_code() {  # a whole identifier
  grep -qxF -- "$1" "$scratch/words"
}
literal_in_code() {  # a literal text, not as the start or end of a longer name
  grep -aqwF -- "$1" "$scratch/code"
}
literal_in() {  # a literal text in the files under a path of the project
  grep -rqF -- "$1" "$root/$2"
}

stale=()
report() {  # file:line, span, why
  stale+=("$1: \`$2\` $3")
}

check_scoped() {
  local where=$1 span=$2 name=$3
  local IFS=':'
  local parts=()
  read -ra parts <<<"${name//::/:}"
  unset IFS
  local part
  for part in "${parts[@]}"; do
    if ! in_code "$part"; then
      report "$where" "$span" "names '$part', which is not in the code"
      return
    fi
  done
  literal_in_code "$name" && return
  local scope=${parts[${#parts[@]} - 2]} member=${parts[${#parts[@]} - 1]}
  local declaring
  declaring=$(xargs -d '\n' grep -IlE "(class|struct|namespace|enum( class)?)[[:space:]]+$scope\b" <"$scratch/files" || true)
  if [ -z "$declaring" ] || ! xargs -d '\n' grep -qw -- "$member" <<<"$declaring"; then
    report "$where" "$span" "has no '$member' in '$scope'"
  fi
}

check_identifier() {
  local where=$1 span=$2 name=$3
  if [[ $name == *::* ]]; then
    check_scoped "$where" "$span" "$name"
  elif ! in_code "$name"; then
    report "$where" "$span" "is not in the code"
  fi
}

check_command() {
  local where=$1 span=$2
  local words=()
  read -ra words <<<"$span"
  local program=${words[0]} sources
  case $program in
    timetable-cli) sources=tools/cli ;;
    timetable-server) sources=tools/server ;;
    *) sources=src/main.cpp ;;
  esac
  if ! literal_in_code "$program"; then
    report "$where" "$span" "names a program the project does not build"
    return
  fi
  local word subcommands=1
  for word in "${words[@]:1}"; do
    if [[ $word =~ ^--([a-z][a-z0-9-]*)$ ]]; then
      subcommands=0
      literal_in "\"${BASH_REMATCH[1]}\"" "$sources" || report "$where" "$span" "has an option '$word' that $program does not read"
    elif [ $subcommands -eq 1 ] && [[ $word =~ ^[a-z][a-z-]*$ ]]; then
      literal_in "\"$word\"" "$sources" || report "$where" "$span" "has a command '$word' that $program does not know"
    else
      subcommands=0
    fi
  done
}

check_span() {
  local where=$1 span=$2
  local identifier='[A-Za-z_][A-Za-z0-9_]*'
  if [[ $span =~ ^timetable-(cli|server|editor)([[:space:]]|$) ]]; then
    check_command "$where" "$span"
  elif [[ $span =~ ^($identifier(::~?$identifier)*)\( ]]; then
    check_identifier "$where" "$span" "${BASH_REMATCH[1]}"
  elif [[ $span =~ [[:space:]] ]]; then
    return
  elif [[ $span =~ ^$identifier(::~?$identifier)+$ ]]; then
    check_scoped "$where" "$span" "$span"
  elif [[ $span == */* && $span =~ ^[A-Za-z0-9_.+-]+(/[A-Za-z0-9_.+-]+)*/?$ ]]; then
    [[ $span == build* ]] && return
    [ -e "$root/$span" ] || report "$where" "$span" "is not a path of the project"
  elif [[ $span =~ ^[A-Za-z0-9_.+-]+\.(cpp|h|cmake|sh|md|txt|py)$ ]]; then
    [ -n "$(find "$root" \( -path "$root/build*" -o -path "$root/.git" \) -prune -o -name "$span" -print -quit)" ] ||
      report "$where" "$span" "is not a file of the project"
  elif [[ $span =~ ^$identifier$ && $span =~ [A-Z_] ]]; then
    check_identifier "$where" "$span" "$span"
  fi
}

# Each span as "line<TAB>text", fenced blocks blanked so that line numbers stay right.
spans_of() {
  awk '
    /^[ \t]*```/ { fenced = !fenced; text = text "\n"; next }
    { text = text (fenced ? "" : $0) "\n" }
    END {
      line = 1
      while (match(text, /`[^`]+`/)) {
        before = substr(text, 1, RSTART - 1)
        line += gsub(/\n/, "", before)
        span = substr(text, RSTART + 1, RLENGTH - 2)
        line_in_span = gsub(/\n/, " ", span)
        gsub(/^[ \t]+|[ \t]+$/, "", span)
        print line "\t" span
        line += line_in_span
        text = substr(text, RSTART + RLENGTH)
      }
    }' "$1"
}

checked=0
for doc in "${docs[@]}"; do
  relative=${doc#"$root"/}
  while IFS=$'\t' read -r line span; do
    checked=$((checked + 1))
    check_span "$relative:$line" "$span"
  done < <(spans_of "$doc")
done

if [ ${#stale[@]} -gt 0 ]; then
  printf 'check-docs: %s\n' "${stale[@]}"
  echo "check-docs: ${#stale[@]} stale name(s) in docs/; correct them or the code they describe."
  exit 1
fi
echo "check-docs: $checked backticked names in ${#docs[@]} files, none stale."
