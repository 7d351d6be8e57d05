#!/usr/bin/env bash
# Sets up, builds and starts the tool, with a virtual radio beside it: choose
# "/tmp/xkt610-virtual-radio" (or the path the port dialog lists) to read and write it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$root/build" xkt610 xkt610-radio xkt610-cli
bin="$root/build/bin"

radio_pid=""
if [ -x "$bin/xkt610-radio" ]; then
    "$bin/xkt610-radio" --model U --link /tmp/xkt610-virtual-radio --save /tmp/xkt610-virtual-radio.KT128 \
        >/tmp/xkt610-virtual-radio.log 2>&1 &
    radio_pid=$!
    trap '[ -n "$radio_pid" ] && kill "$radio_pid" 2>/dev/null; wait 2>/dev/null || true' EXIT
    echo "Virtual radio on /tmp/xkt610-virtual-radio (its image is saved to /tmp/xkt610-virtual-radio.KT128 on exit)"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: starting under Xvfb (set DISPLAY to see the window)"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/xkt610"
else
    "$bin/xkt610"
fi
