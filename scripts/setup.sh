#!/bin/bash
# Installs the Debian packages that building, running and testing Kelvara need, when they are
# missing. Safe to run again: it installs nothing that is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl1-mesa-dev libxkbcommon-dev
    python3 python3-dbf python3-dbfread libxml2-utils shapelib libshp-dev libxcb1-dev
    poppler-utils xvfb xauth imagemagick librsvg2-bin fonts-dejavu-core fonts-liberation2
    desktop-file-utils appstream xdotool tzdata libzip-dev zip libqt6sql6-sqlite qt6-charts-dev
    libqt6opengl6-dev
    libreoffice-calc-nogui libreoffice-base-drivers
    cups printer-driver-cups-pdf lintian
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    echo "setup: these packages are missing and this user cannot install them: ${missing[*]}" >&2
    echo "setup: ask an administrator to run: apt-get install ${missing[*]}" >&2
    exit 1
fi
if ! command -v apt-get >/dev/null; then
    echo "setup: apt-get not found; install these packages by hand: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
