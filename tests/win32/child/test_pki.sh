# Throw-away test PKI, sourced by the scripts that sign test programs:
#   make_test_ca <pki dir>                      ca.pem, ca.key: a root CA
#   make_test_signer <pki dir> <name> <CN>      <name>.pem, <name>.key: a code-signing certificate of that CA

make_test_ca() {
  local pki=$1
  openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -keyout "$pki/ca.key" -out "$pki/ca.pem" \
    -subj "/CN=Gearwise Test Root/O=Lumivane Test" \
    -addext "basicConstraints=critical,CA:true" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
  cat >"$pki/leaf.ext" <<'EXT'
basicConstraints=CA:false
keyUsage=critical,digitalSignature
extendedKeyUsage=codeSigning
EXT
}

make_test_signer() {
  local pki=$1 name=$2 cn=$3
  openssl req -newkey rsa:2048 -nodes -keyout "$pki/$name.key" -out "$pki/$name.csr" \
    -subj "/CN=$cn/O=Lumivane Test" 2>/dev/null
  openssl x509 -req -in "$pki/$name.csr" -CA "$pki/ca.pem" -CAkey "$pki/ca.key" -days 3650 \
    -set_serial "0x$(openssl rand -hex 8)" -extfile "$pki/leaf.ext" -out "$pki/$name.pem" 2>/dev/null
}
