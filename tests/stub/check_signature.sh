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

python3 "$(dirname "$0")/../../tools/tamper_signed_pe.py" "$program" "$work/tampered.exe"
if osslsigncode verify -CAfile "$ca" -in "$work/tampered.exe" >"$work/tampered.log" 2>&1; then
  echo "FAIL: a tampered copy of $program still verifies"; cat "$work/tampered.log"; exit 1
fi
echo "ok: a tampered copy does not verify"
