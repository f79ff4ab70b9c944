#!/usr/bin/env bash
# Copies the symbol icons named in resources/icons/symbols.json (symbol name -> file) from lucide-static.
# Files that lucide does not have under that name (circle-zap.svg) are drawn by hand and kept as they are.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
icons="$root/resources/icons"
work="${VELQUORIN_TOOLS_WORK:-/tmp/velquorin-artwork}/npm-icons"
mkdir -p "$work"
if [ ! -d "$work/node_modules/lucide-static/icons" ]; then
  (cd "$work" && npm init -y >/dev/null && npm install --no-audit --no-fund lucide-static@1.94.0 >/dev/null)
fi
src="$work/node_modules/lucide-static"
cp "$src/LICENSE" "$icons/LICENSE.lucide"
node -e 'for (const f of new Set(Object.values(require(process.argv[1])))) console.log(f)' "$icons/symbols.json" |
while read -r file; do
  if [ -f "$src/icons/$file" ]; then cp "$src/icons/$file" "$icons/$file"
  elif [ ! -f "$icons/$file" ]; then echo "missing icon $file" >&2; exit 1
  fi
done
echo "icons up to date in $icons"
