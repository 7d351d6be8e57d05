#!/usr/bin/env bash
# screenshot.sh OUT.png [language]: starts the tool under Xvfb and saves a picture of the screen.
# language: ch (default) or eng.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "$1")"
lang="${2:-ch}"
bin="$root/build/bin"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$bin"/xkt610 "$bin"/*.ini "$work"/ 2>/dev/null || true
rm -f "$work/system.ini"
if [ "$lang" = eng ]; then printf '[sys]\r\nlanguage=Multi_eng.ini\r\n' >"$work/system.ini"; fi
xvfb-run -a -s "-screen 0 1024x768x24" bash -c "
    '$work/xkt610' & pid=\$!
    sleep 3
    import -window root '$out'
    kill \$pid"
echo "$out"
