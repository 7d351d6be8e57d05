#!/usr/bin/env bash
# Sets up, builds and starts the tool, with a virtual radio beside it on /tmp/xkt610-virtual-radio.
# A build whose system.ini names no port yet gets that path as its port, so the first Read works;
# a port chosen in the port dialog is never replaced.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$root/build" xkt610 xkt610-radio xkt610-cli
bin="$root/build/bin"
radio_path=/tmp/xkt610-virtual-radio

# Sets "com" in section [sys] of the build's system.ini to the virtual radio, unless a port is
# named there already. The other entries and the file's line ends stay as they are.
use_virtual_radio_port() {
    local ini="$bin/system.ini"
    if [ ! -f "$ini" ]; then
        printf '[sys]\r\ncom=%s\r\n' "$radio_path" >"$ini"
        return
    fi
    local eol=""
    grep -q $'\r$' "$ini" && eol=$'\r'
    local tmp
    tmp="$(mktemp "$ini.XXXXXX")"
    awk -v port="$radio_path" -v eol="$eol" '
        function name(line) { sub(/\r$/, "", line); return line }
        function add() { if (insys && !done) { print "com=" port eol; done = 1 } }
        /^[ \t]*\[/ { add(); insys = (tolower(name($0)) ~ /^[ \t]*\[sys\][ \t]*$/); if (insys) seen = 1; print; next }
        insys && tolower(name($0)) ~ /^[ \t]*com[ \t]*=/ {
            value = name($0); sub(/^[^=]*=[ \t]*/, "", value)
            if (value != "") { done = 1; print; next }
            next
        }
        { print }
        END { add(); if (!seen) { print "[sys]" eol; print "com=" port eol } }
    ' "$ini" >"$tmp"
    if cmp -s "$tmp" "$ini"; then rm -f "$tmp"; else mv "$tmp" "$ini"; fi
}

radio_pid=""
if [ -x "$bin/xkt610-radio" ]; then
    "$bin/xkt610-radio" --model U --link "$radio_path" --save "$radio_path.KT128" >"$radio_path.log" 2>&1 &
    radio_pid=$!
    trap '[ -n "$radio_pid" ] && kill "$radio_pid" 2>/dev/null; wait 2>/dev/null || true' EXIT
    echo "Virtual radio on $radio_path (its image is saved to $radio_path.KT128 on exit)"
    use_virtual_radio_port
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: starting under Xvfb (set DISPLAY to see the window)"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/xkt610"
else
    "$bin/xkt610"
fi
