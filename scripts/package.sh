#!/usr/bin/env bash
# package.sh [out-dir]: builds the Debian package xkt610_<version>_amd64.deb (into the project's
# folder, or out-dir) from a release build of its own in build-package/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root}")"
bash "$root/scripts/setup.sh"
build="$root/build-package"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DXKT_PACKAGE=ON -DXKT_TESTS=OFF >/dev/null
ninja -C "$build"
(cd "$build" && cpack -G DEB >/dev/null)
mkdir -p "$out"
deb=$(ls -t "$build"/xkt610_*_amd64.deb | head -n 1)
cp "$deb" "$out/"
echo "$out/$(basename "$deb")"
