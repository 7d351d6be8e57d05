#!/usr/bin/env bash
# package_test.sh <source-dir>: builds the Debian package and checks it with Debian's own tools,
# installs it, runs the installed programs, and removes it again leaving nothing behind.
# Exits 77 (skipped) where packages cannot be installed (not root).
set -euo pipefail
src="${1:?usage: package_test.sh <source-dir>}"
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing a package needs root"
    exit 77
fi
work="$(mktemp -d)"
installed=0
cleanup() {
    [ "$installed" -eq 1 ] && dpkg --purge xkt610 >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
step() { echo "== $*"; }

step "build the package"
deb="$(bash "$src/scripts/package.sh" "$work/out" | tail -n 1)"
[ -f "$deb" ] || fail "no package was built"
case "$(basename "$deb")" in xkt610_*_amd64.deb) ;; *) fail "unexpected package name $deb" ;; esac

step "lintian"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"

step "desktop entry, AppStream data, udev rule"
dpkg-deb -x "$deb" "$work/tree"
desktop=$(ls "$work"/tree/usr/share/applications/*.desktop)
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
metainfo=$(ls "$work"/tree/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate: $metainfo"
rule=$(ls "$work"/tree/usr/lib/udev/rules.d/*.rules)
if udevadm verify --help >/dev/null 2>&1; then
    udevadm verify "$rule" || fail "udevadm verify: $rule"
else
    echo "udevadm has no verify command here ($(udevadm --version)); the rule is not checked by it"
fi
for page in xkt610 xkt610-cli xkt610-radio; do
    [ -s "$work/tree/usr/share/man/man1/$page.1.gz" ] || fail "no manual page $page(1)"
done

step "install"
if dpkg -s xkt610 >/dev/null 2>&1; then fail "xkt610 is installed already; remove it before this test"; fi
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "$deb" \
    >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "the package does not install"; }
installed=1
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's#^\.##' | grep -v '/$' >"$work/files"

step "the installed command line"
/usr/bin/xkt610-cli --help | grep -q "xkt610-cli" || fail "xkt610-cli --help"
/usr/bin/xkt610-cli show "$src/tests/datafile/fuzz_seeds/three_channels.KT128" >"$work/show.txt" ||
    fail "xkt610-cli show on a sample file"
grep -q "KT610" "$work/show.txt" || fail "xkt610-cli show printed no model: $(cat "$work/show.txt")"
man -l "$work/tree/usr/share/man/man1/xkt610-cli.1.gz" 2>/dev/null | grep -q "export-csv" ||
    zcat "$work/tree/usr/share/man/man1/xkt610-cli.1.gz" | grep -q "export\\\\-csv" ||
    fail "the manual page of xkt610-cli does not carry its --help"

step "the installed window"
home="$work/home"
mkdir -p "$home"
HOME="$home" XDG_CONFIG_HOME="$home/config" QT_QPA_PLATFORM=xcb timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    /usr/bin/xkt610 & pid=$!
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name "KP610" | head -n 1)
    sleep 1
    kill $pid; wait $pid 2>/dev/null
    [ -n "$wid" ]' || fail "the installed window did not show"
[ -s "$home/config/xkt610/system.ini" ] || fail "the window kept no settings in the user's config folder"
grep -q "language" "$home/config/xkt610/system.ini" || fail "system.ini holds no language"
[ ! -e /usr/bin/system.ini ] || fail "the installed window wrote beside its executable"

step "remove"
dpkg --purge xkt610 >/dev/null
installed=0
left=""
while read -r f; do
    [ -e "$f" ] && left+=" $f"
done <"$work/files"
[ -z "$left" ] || fail "left after removal:$left"
[ ! -e /usr/share/xkt610 ] || fail "left after removal: /usr/share/xkt610"
echo "package test passed"
