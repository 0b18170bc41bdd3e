#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks what lands where: exactly the three programs,
# the menu entry (valid), the icon in every size, the server's unit (verified by systemd-analyze
# where it is installed) and its settings file; then runs the unit's ExecStart line, with the
# settings file's values, against the installed server (on free ports, in a temporary folder)
# and sees it start.
# Arguments: the build folder, the folder the build installs its programs to (for the unit).
set -euo pipefail

build=$1
installed_bindir=$2

prefix=$(mktemp -d)
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$prefix"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
  bin/timetable-cli
  bin/timetable-editor
  bin/timetable-server
  etc/default/timetable-server
  lib/systemd/system/timetable-server.service
  share/applications/timetable-editor.desktop
  share/doc/timetable-editor/changelog.Debian.gz
  share/doc/timetable-editor/copyright
  share/icons/hicolor/128x128/apps/timetable-editor.png
  share/icons/hicolor/256x256/apps/timetable-editor.png
  share/icons/hicolor/48x48/apps/timetable-editor.png
  share/icons/hicolor/64x64/apps/timetable-editor.png
  share/icons/hicolor/scalable/apps/timetable-editor.svg
)
# Exactly these: no test, benchmark or library comes along.
actual=$(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort)
wanted=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
if [ "$actual" != "$wanted" ]; then
  fail "installed files differ from the expected ones:"
  diff <(echo "$wanted") <(echo "$actual") >&2 || true
fi

for program in timetable-editor timetable-cli timetable-server; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not an executable"
done

# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}
for size in 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/timetable-editor.png
  [ -f "$png" ] || continue
  [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png"), not ${size}x${size}"
done

desktop=$prefix/share/applications/timetable-editor.desktop
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the menu entry"
  for line in 'Name=Редактор расписания' 'Exec=timetable-editor' 'Icon=timetable-editor' \
              'Terminal=false' 'Categories=Education;'; do
    grep -qxF "$line" "$desktop" || fail "the menu entry lacks the line $line"
  done
  grep -q '^Comment=.*расписани' "$desktop" || fail "the menu entry has no Russian comment"
fi

unit=$prefix/lib/systemd/system/timetable-server.service
defaults=$prefix/etc/default/timetable-server
[ -f "$unit" ] && [ -f "$defaults" ] || { echo "FAILED: $failures problem(s) and no unit to run" >&2; exit 1; }

unit_value() { sed -n "s/^$1=//p" "$unit"; }
for line in 'User=timetable-server' 'StateDirectory=timetable-server' 'Restart=on-failure'; do
  grep -qxF "$line" "$unit" || fail "the unit lacks the line $line"
done
[ -z "$(unit_value WantedBy)" ] || [ "$(unit_value WantedBy)" = multi-user.target ] || fail "the unit is wanted by $(unit_value WantedBy)"

# The line as the service manager runs it: the program where the build installs it, the
# variables from the settings file, the folder the service manager makes from StateDirectory=.
exec_line=$(unit_value ExecStart)
read -r program arguments <<<"$exec_line"
[ "$program" = "$installed_bindir/timetable-server" ] || fail "ExecStart runs $program, not $installed_bindir/timetable-server"
grep -q "^EnvironmentFile=-.*/default/timetable-server$" "$unit" || fail "the unit does not read the settings file"
case "$arguments" in
  *"--folder /var/lib/timetable-server "*) ;;
  *) fail "ExecStart does not serve /var/lib/timetable-server: $arguments" ;;
esac

# systemd-analyze reads the unit offline, with its program where this prefix holds it.
if command -v systemd-analyze >/dev/null; then
  mkdir "$prefix/verify"
  sed "s|^ExecStart=$installed_bindir/|ExecStart=$prefix/bin/|" "$unit" >"$prefix/verify/timetable-server.service"
  systemd-analyze verify "$prefix/verify/timetable-server.service" || fail "systemd-analyze verify rejects the unit"
else
  echo "systemd-analyze is missing: the unit is checked by running its ExecStart line alone."
fi

# The settings file's variables, every one that ExecStart uses, the ports turned to free ones.
declare -A settings
while IFS='=' read -r name value; do
  settings[$name]=$value
done < <(grep -E '^[A-Z_]+=' "$defaults")
for name in $(grep -oE '\$\{[A-Z_]+\}' <<<"$arguments" | tr -d '${}' | sort -u); do
  [ -n "${settings[$name]:-}" ] || fail "the settings file does not set $name, which ExecStart uses"
  case "$name" in
    *PORT) value=0 ;;
    *) value=${settings[$name]:-} ;;
  esac
  arguments=${arguments//"\${$name}"/$value}
done
arguments=${arguments//\/var\/lib\/timetable-server/$prefix/server-folder}
mkdir "$prefix/server-folder"
read -r -a argv <<<"$arguments"
"$prefix/bin/timetable-server" "${argv[@]}" >"$prefix/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 600); do
  grep -q 'Сервер запущен' "$prefix/server.out" && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q 'Сервер запущен' "$prefix/server.out"; then
  fail "the server did not start with the unit's arguments ($arguments):"
  cat "$prefix/server.out" >&2
fi

if [ "$failures" -ne 0 ]; then
  echo "FAILED: $failures problem(s)" >&2
  exit 1
fi
echo "The install and the server's unit are as expected."
