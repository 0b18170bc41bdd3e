#!/usr/bin/env bash
# Builds the Release programs in their own folder and makes the Debian package of them:
# timetable-editor_<version>-<release>_<arch>.deb in the current folder of the project.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

build=${1:-build-package}
# Installed under /usr, the settings under /etc and the unit where Debian 12 keeps a package's units.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTIMETABLE_BUILD_TESTS=OFF -DTIMETABLE_BUILD_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_SYSCONFDIR=/etc \
  -DTIMETABLE_SYSTEMD_UNIT_DIR=/lib/systemd/system
cmake --build "$build" -j2
(cd "$build" && cpack -G DEB)
package=$(ls "$build"/timetable-editor_*.deb)
cp "$package" .
echo "Пакет: $(basename "$package")"
