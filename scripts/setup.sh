#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, if it is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libgtest-dev googletest
    clang libclang-rt-14-dev
    fonts-noto-cjk fonts-wqy-microhei
    fonts-dejavu-core fonts-liberation2
    qt6-translations-l10n
    xvfb xauth x11-utils imagemagick xdotool
    poppler-utils
    dpkg-dev fakeroot file lintian desktop-file-utils appstream help2man librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    # Another installation may hold the package lock for a while; wait for it.
    $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi
