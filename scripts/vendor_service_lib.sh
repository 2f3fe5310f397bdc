# Shared by the scripts that run the stub against the local stand-in of the vendor's services
# (they run inside scripts/with-vendor-service.sh, which exports GEARWISE_VENDOR_URL). Source it
# after scripts/lib.sh; it sets up the Wine environment of this machine's prefix and wine_cmd.
: "${GEARWISE_VENDOR_URL:?run through scripts/with-vendor-service.sh}"
eval "$(scripts/wine-run.sh --env "$wine_arch")"
wine_cmd=wine
[ "$wine_preset" = win64 ] && wine_cmd=/usr/lib/wine/wine64

# The development settings that point a test build of the stub at other servers.
stub_dev_key='HKLM\SOFTWARE\Lumivane\Gearwise\StubDev'

stub_dev_point() {  # url name... : each named base address of the stub is set to url
  local url=$1 name
  shift
  for name in "$@"; do
    $wine_cmd reg add "$stub_dev_key" /v "$name" /t REG_SZ /d "$url" /f >/dev/null 2>&1 \
      || { echo "could not set $stub_dev_key\\$name" >&2; return 1; }
  done
}

stub_dev_forget() {  # name... : the stub's own defaults again
  local name
  for name in "$@"; do $wine_cmd reg delete "$stub_dev_key" /v "$name" /f >/dev/null 2>&1; done
  return 0
}

vendor_control() {  # JSON list of commands for the service's control endpoint
  python3 - "$GEARWISE_VENDOR_URL/__control" "$1" <<'PY'
import sys, urllib.request
urllib.request.urlopen(urllib.request.Request(sys.argv[1], data=sys.argv[2].encode(), method="POST")).read()
PY
}

# The base addresses a whole installation uses, and where the service offers the full installer.
stub_bases=(WebServiceBase DownloadBase AnalyticsBase)
vendor_download_path=/en/gearwise/gearwise-setup.exe
