#!/usr/bin/env bash
# Checks a signed executable with osslsigncode: its signature verifies against the CA, and a copy
# with one byte of the signed content changed does not.
#
#   check_signature.sh <program.exe> <ca.pem>
set -uo pipefail
program=$1 ca=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! osslsigncode verify -CAfile "$ca" -in "$program" >"$work/verify.log" 2>&1; then
  echo "FAIL: the signature of $program does not verify:"; cat "$work/verify.log"; exit 1
fi
echo "ok: $program verifies against $ca"

python3 - "$program" "$work/tampered.exe" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
pe = struct.unpack_from("<I", data, 0x3C)[0]
magic = struct.unpack_from("<H", data, pe + 24)[0]
directories = pe + 24 + (96 if magic == 0x10B else 112)
cert_offset = struct.unpack_from("<I", data, directories + 4 * 8)[0]
assert cert_offset > 0, "not signed"
data[cert_offset // 2] ^= 0x01
open(sys.argv[2], "wb").write(data)
PY
if osslsigncode verify -CAfile "$ca" -in "$work/tampered.exe" >"$work/tampered.log" 2>&1; then
  echo "FAIL: a tampered copy of $program still verifies"; cat "$work/tampered.log"; exit 1
fi
echo "ok: a tampered copy does not verify"
