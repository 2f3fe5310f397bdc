#!/usr/bin/env bash
# Makes the files of the trust tests from the test program: a throw-away CA with two code-signing
# certificates, the program signed by each, a copy of the first with one byte changed after signing,
# and an unsigned copy.
#
#   make_trust_fixtures.sh <output dir> <program.exe> <subject CN of signer A> <subject CN of signer B>
set -euo pipefail
source "$(dirname "$0")/test_pki.sh"

out=$1 program=$2 signer_a=$3 signer_b=$4
pki=$out/pki
rm -rf "$pki"
mkdir -p "$pki"

make_test_ca "$pki"

sign() {  # sign <name> <subject CN> <output>
  make_test_signer "$pki" "$1" "$2"
  rm -f "$3"
  osslsigncode sign -certs "$pki/$1.pem" -ac "$pki/ca.pem" -key "$pki/$1.key" -h sha256 \
    -n "Gearwise trust test" -in "$out/unsigned.exe" -out "$3" >/dev/null
}

cp "$program" "$out/unsigned.exe"
sign a "$signer_a" "$out/signed_a.exe"
sign b "$signer_b" "$out/signed_b.exe"

# One byte of the signed content changed: halfway to the certificate table, which the signature covers.
python3 "$(dirname "$0")/../../../tools/tamper_signed_pe.py" "$out/signed_a.exe" "$out/tampered.exe"
