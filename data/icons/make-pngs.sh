#!/usr/bin/env bash
# Renders the icon's drawing into the theme's fixed sizes, so the build needs
# no converter; run after changing the drawing and commit what it writes.
# Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" org.tavolim.Tavolim.svg -o "${size}x${size}/org.tavolim.Tavolim.png"
done
