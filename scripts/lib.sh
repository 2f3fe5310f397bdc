# Shared by the project's scripts: where things are and which Windows build runs under Wine here.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# The product is 32-bit. Where this machine's kernel cannot run 32-bit programs (and so Wine
# cannot run 32-bit Windows programs), the same sources are built for x86-64 to run under Wine.
# The Wine runs use test builds (test signer, test hooks): win32-test, the i686 build of the release
# settings otherwise, or win64. wine_arch names the Wine prefix they need.
if scripts/wine-run.sh --can-run-32bit; then
  wine_preset=win32-test
  wine_arch=win32
else
  wine_preset=win64
  wine_arch=win64
fi

configure_and_build() {  # preset [targets...]
  local preset=$1
  shift
  cmake --preset "$preset" >/dev/null
  if [ $# -gt 0 ]; then
    cmake --build --preset "$preset" --target "$@"
  else
    cmake --build --preset "$preset"
  fi
}
