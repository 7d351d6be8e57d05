#!/usr/bin/env bash
# screenshot.sh OUT.png [language] [bin-dir]: starts the tool under Xvfb and saves a picture of
# its main window (of the whole screen where xdotool is missing).
# language: ch (default) or eng; bin-dir: the folder of the built programs (build/bin).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "$1")"
lang="${2:-ch}"
bin="${3:-$root/build/bin}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$bin"/xkt610 "$bin"/*.ini "$work"/ 2>/dev/null || true
rm -f "$work/system.ini"
if [ "$lang" = eng ]; then printf '[sys]\r\nlanguage=Multi_eng.ini\r\n' >"$work/system.ini"; fi
# The picture needs a real X window: a caller's QT_QPA_PLATFORM (offscreen in the test run)
# must not reach the program. Every wait is bounded, and without the window's id the whole
# screen is taken (import without a window would wait for a click).
unset QT_QPA_PLATFORM
timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" bash -c "
    QT_QPA_PLATFORM=xcb '$work/xkt610' & pid=\$!
    target=
    if command -v xdotool >/dev/null; then
        target=\$(timeout 20 xdotool search --sync --onlyvisible --name 'KP610' | head -n 1)
    fi
    [ -n \"\$target\" ] || { echo 'screenshot: the window did not show; taking the whole screen' >&2; target=root; }
    sleep 2
    timeout 30 import -window \"\$target\" '$out'
    kill \$pid"
echo "$out"
