#!/usr/bin/env bash
# Re-creates the shipped card decks and the logo picture from their sources:
#   tools/decks/decks.json (which emoji goes on which card, and each deck's look) and resources/Velquorin.svg.
# Needs node/npm (the emoji set comes from the npm registry, pinned), Qt 6 with QtSvg, and CMake.
# Usage: tools/make-artwork.sh [--sheet]   (--sheet also writes a contact sheet to a temp folder)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
work="${VELQUORIN_TOOLS_WORK:-/tmp/velquorin-artwork}"
mkdir -p "$work/npm"
emoji_pkg="$(node -p "require('$here/decks/decks.json').emojiSet")"
if [ ! -f "$work/npm/node_modules/@iconify-json/twemoji/icons.json" ]; then
  (cd "$work/npm" && npm init -y >/dev/null && npm install --no-audit --no-fund "$emoji_pkg" >/dev/null)
fi
cmake -S "$here" -B "$work/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/build" >/dev/null
tool="$work/build/velquorin-artwork"
"$tool" decks "$work/npm/node_modules/@iconify-json/twemoji/icons.json" "$here/decks/decks.json" "$root/resources/Cards"
"$tool" svg "$root/resources/Velquorin.svg" 1024 "$root/resources/Velquorin.png"
if [ "${1:-}" = "--sheet" ]; then
  "$tool" sheet "$root/resources/Cards" "$work/contact-sheet"
fi
