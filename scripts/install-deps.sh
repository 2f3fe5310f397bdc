#!/usr/bin/env bash
# Installs everything the build, the tests, the fuzzers and the benchmarks need.
# Idempotent: when every package is present it changes nothing and makes no network call.
#
#   scripts/install-deps.sh        what the build, the tests and the screenshots need
#   scripts/install-deps.sh art    also the tools that re-render the artwork and the font subset (make art)
set -euo pipefail

packages=(
  cmake ninja-build make g++ clang libclang-rt-14-dev
  g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 libz-mingw-w64-dev zlib1g-dev
  googletest wine wine32:i386 wine64 xvfb xauth osslsigncode openssl
  python3 rapidjson-dev imagemagick x11-utils nginx xcompmgr zopfli
)
# Rendering the committed artwork is not part of a normal build: only `make art` needs these.
if [ "${1:-}" = art ]; then
  packages+=(python3-pil python3-fonttools fonts-roboto-unhinted icoutils python3-cairo pngquant optipng)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages (${missing[*]}); run as root to install them" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
# nginx is only started by the tests, on ports of their own; a system service it may bring along
# is not wanted.
if [[ " ${missing[*]} " == *" nginx "* ]] && command -v systemctl >/dev/null && [ -d /run/systemd/system ]; then
  systemctl disable --now nginx >/dev/null 2>&1 || true
fi
