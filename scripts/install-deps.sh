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
  python3 rapidjson-dev imagemagick x11-utils nginx xcompmgr zopfli dpkg-dev bzip2 xz-utils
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

install_packages() {
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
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
}

# The Windows builds compile zlib from Debian's source package (cmake/Zlib.cmake), so that the stub
# links only the inflate code it calls, built with its own size flags. The source is unpacked once
# into the build tree; source package lists are enabled for the archive the binaries come from.
zlib_source=build/third-party/zlib
fetch_zlib_source() {
  [ -f "$zlib_source/inflate.c" ] && return 0
  if ! apt-cache showsrc zlib 2>/dev/null | grep -q '^Package: zlib$'; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "install-deps: no source package list for zlib; run as root to enable Debian's deb-src entries" >&2
      exit 1
    fi
    local list=/etc/apt/sources.list.d/debian-src.sources
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      # The main archive's entries only: the security archive's mirror may not carry sources.
      awk -v RS= -v ORS='\n\n' '!/debian-security/' /etc/apt/sources.list.d/debian.sources |
        sed 's/^Types: deb$/Types: deb-src/' >"$list"
    elif [ -f /etc/apt/sources.list ]; then
      grep '^deb ' /etc/apt/sources.list | grep -v debian-security | sed 's/^deb /deb-src /' \
        >/etc/apt/sources.list.d/debian-src.list
    fi
    apt-get update -qq
  fi
  # The newest version listed first; an older one where a mirror lacks the newest's files.
  local unpack version fetched=
  unpack=$(mktemp -d build/third-party/zlib.XXXXXX)
  for version in $(apt-cache showsrc zlib | awk '/^Version:/ {print $2}'); do
    if (cd "$unpack" && apt-get source -qq "zlib=$version" >/dev/null 2>&1); then
      fetched=$version
      break
    fi
    rm -rf "${unpack:?}"/*
  done
  if [ -z "$fetched" ]; then
    echo "install-deps: apt-get source zlib failed" >&2
    rm -rf "$unpack"
    exit 1
  fi
  rm -rf "$zlib_source"
  mv "$unpack"/zlib-*/ "$zlib_source"
  rm -rf "$unpack"
  echo "install-deps: zlib $fetched sources in $zlib_source"
}

install_packages
cd "$(dirname "$0")/.."
mkdir -p build/third-party
fetch_zlib_source
