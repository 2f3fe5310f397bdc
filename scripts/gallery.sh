#!/usr/bin/env bash
# Takes the toolkit gallery's pictures (tests/win32/gallery): every control in each of its states,
# as the screen shows it, at 96 DPI into build/gallery/96/ and at 144 DPI into build/gallery/144/.
#
#   scripts/gallery.sh [scene...]     only the named scenes (file names without .png)
set -uo pipefail
source "$(dirname "$0")/lib.sh"
trap 'scripts/wine-run.sh --shutdown' EXIT

configure_and_build "$wine_preset" vcl_gallery || exit 1
gallery=$root/build/$wine_preset/tests/win32/gallery/vcl_gallery.exe
status=0
for dpi in 96 144; do
  out=$root/build/gallery/$dpi
  rm -rf "$out"
  mkdir -p "$out"
  echo "== gallery at $dpi DPI -> build/gallery/$dpi/"
  # Wine sees the Linux file system as drive Z:.
  scripts/wine-run.sh --compositor --dpi "$dpi" --timeout 300 "$gallery" "Z:${out//\//\\}" "$@" || status=1
done
exit $status
