#!/usr/bin/env bash
# build.sh <build-dir> [extra cmake options...]: configures and builds the project.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"
shift
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${XKT_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
ninja -C "$dir"
