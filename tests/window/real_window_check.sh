#!/usr/bin/env bash
# real_window_check.sh BIN_DIR: starts the real program on a virtual X server and checks what the
# window system shows, which the offscreen platform of the other tests cannot: the captions read
# exactly as the program sets them (nothing appended), and the main window opens centred.
set -euo pipefail
bin="$1"
for tool in Xvfb xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp "$bin/xkt610" "$bin"/*.ini "$work"/
rm -f "$work/system.ini"

# A display number of its own: the server picks a free one and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
# The server must answer before the program connects to it.
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "Xvfb on $DISPLAY does not answer"; cat "$work/xvfb.log"; exit 1; }

QT_QPA_PLATFORM=xcb "$work/xkt610" &
pids+=($!)

fail=0
# Waits for a window whose caption is exactly $1; prints its id.
window_named() {
    local id
    for _ in $(seq 100); do
        id="$(xdotool search --onlyvisible --name "^$(printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$" 2>/dev/null | head -n1 || true)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}
check_caption() {
    local id="$1" expected="$2" wm net
    wm="$(xdotool getwindowname "$id")"
    net="$(xprop -id "$id" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')"
    if [ "$wm" != "$expected" ] || [ "$net" != "$expected" ]; then
        echo "caption: expected '$expected', the window system shows '$wm' / '$net'"
        fail=1
    fi
}

main="$(window_named 'KP610  Ver 1.04')" || {
    echo "no window captioned exactly 'KP610  Ver 1.04'; windows:"
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do xdotool getwindowname "$id"; done
    exit 1
}
check_caption "$main" 'KP610  Ver 1.04'

eval "$(xdotool getwindowgeometry --shell "$main")"
expected_x=$(((1280 - WIDTH) / 2))
expected_y=$(((1024 - HEIGHT) / 2))
if [ "$WIDTH" -ne 888 ] || [ "$HEIGHT" -ne 659 ] || [ $((X - expected_x)) -gt 1 ] || [ $((expected_x - X)) -gt 1 ] ||
    [ $((Y - expected_y)) -gt 1 ] || [ $((expected_y - Y)) -gt 1 ]; then
    echo "main window at ${X},${Y} size ${WIDTH}x${HEIGHT}; expected 888x659 at ${expected_x},${expected_y}"
    fail=1
fi

# A dialog: the hex view from the functions menu (Alt+T, then its access key 1).
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt+t
sleep 0.5
xdotool key 1
if view="$(window_named '查看数据')"; then
    check_caption "$view" '查看数据'
else
    echo "the hex view did not open with a caption of exactly '查看数据'; windows:"
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do xdotool getwindowname "$id"; done
    fail=1
fi

[ "$fail" -eq 0 ] && echo "captions and placement as the program sets them"
exit "$fail"
