#!/bin/bash
# Renders the program's pictures from their drawings in resources/art/ and writes them where the
# program and the installation take them: resources/kelvara.ico, wallpaper.jpg, splash.jpg,
# nopicture.bmp and resources/icons/kelvara-N.png. The results are committed, so a build needs
# none of these tools; run this again after changing a drawing.
#   scripts/make-pictures.sh
set -euo pipefail
cd "$(dirname "$0")/../resources"
for tool in rsvg-convert convert; do
    command -v $tool >/dev/null || { echo "make-pictures: $tool missing (librsvg2-bin, imagemagick)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p icons
sizes=(16 24 32 48 64 128 256)
icons=()
for size in "${sizes[@]}"; do
    rsvg-convert -w "$size" -h "$size" art/icon.svg -o "icons/kelvara-$size.png"
    icons+=("icons/kelvara-$size.png")
done
convert "${icons[@]}" "$work/icon.ico"
mv "$work/icon.ico" kelvara.ico

rsvg-convert art/wallpaper.svg -o "$work/wallpaper.png"
convert "$work/wallpaper.png" -strip -quality 90 wallpaper.jpg
rsvg-convert art/splash.svg -o "$work/splash.png"
convert "$work/splash.png" -strip -quality 92 splash.jpg
rsvg-convert art/nopicture.svg -o "$work/nopicture.png"
convert "$work/nopicture.png" -background '#ece1c6' -alpha remove -type TrueColor BMP3:nopicture.bmp
