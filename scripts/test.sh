#!/usr/bin/env bash
# Sets up, builds and runs every test headless: a normal build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets for a bounded time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== sanitizers: AddressSanitizer + UndefinedBehaviorSanitizer =="
# Leaks are errors: every test process is checked for memory it never freed.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
XKT_BUILD_TYPE=Debug bash "$root/scripts/build.sh" "$root/build-asan" -DXKT_SANITIZE=ON
(cd "$root/build-asan" && ctest --output-on-failure -j "$jobs" --timeout 600)

echo "== fuzz targets (clang, libFuzzer), bounded =="
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DXKT_FUZZ=ON >/dev/null
ninja -C "$root/build-fuzz" fuzz_codec fuzz_datafile fuzz_csv fuzz_ini
(cd "$root/build-fuzz" && ctest --output-on-failure -L fuzz --timeout 600)
unset ASAN_OPTIONS UBSAN_OPTIONS

echo "== tests =="
bash "$root/scripts/build.sh" "$root/build"
cd "$root/build"
ctest --output-on-failure -j "$jobs" --timeout 600
