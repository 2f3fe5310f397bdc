#!/usr/bin/env bash
# Re-renders the artwork and the font subset that the build embeds (res/ui, res/font) from their
# sources: every tools/art/render_*.py and tools/art/subset_*.py, in name order. The outputs are
# committed, so a normal build never runs this; the result is the same bytes on every run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# Debian's interpreter: the rendering libraries are Debian packages (scripts/install-deps.sh art).
py=/usr/bin/python3
shopt -s nullglob
for script in tools/art/render_*.py tools/art/subset_*.py; do
  echo "art: $script"
  "$py" "$script"
done
