#!/usr/bin/env bash
# Makes a throw-away CA and one code-signing certificate for test builds that sign what they build.
#
#   make_test_code_signer.sh <pki dir> <subject CN>
# Writes ca.pem, signer.pem and signer.key in <pki dir>.
set -euo pipefail
source "$(dirname "$0")/test_pki.sh"

pki=$1
rm -rf "$pki"
mkdir -p "$pki"
make_test_ca "$pki"
make_test_signer "$pki" signer "$2"
