#!/usr/bin/env bash
# Creates a demo certificate authority and a company signing certificate:
#   make_demo_cert.sh STORE_DIR CA_PEM [COMMON_NAME] [RUT]
# The company certificate (subject serial number "RUC" + the 12-digit RUT,
# 2048-bit RSA key) goes into STORE_DIR as a PKCS#12 file with an empty
# password, readable only by its owner; the authority's certificate is written
# to CA_PEM so that whoever checks the signatures (the sandbox) can trust it.
# The authority's key is thrown away once it has signed. Existing files are
# kept: run it again with other paths to make another certificate.
set -euo pipefail

usage() { echo "uso: $0 CARPETA_ALMACEN CA_PEM [NOMBRE_COMUN] [RUT]" >&2; exit 2; }
[ $# -ge 2 ] && [ $# -le 4 ] || usage
store=$1
ca_pem=$2
common_name=${3:-Empresa Demo SA}
rut=${4:-210000000012}

[[ $rut =~ ^[0-9]{12}$ ]] || { echo "El RUT debe tener 12 digitos: '$rut'" >&2; exit 2; }
# The name goes into an OpenSSL subject line, where these characters have a meaning.
if [ -z "$common_name" ] || [[ $common_name == *[/+=\\]* ]] || [[ $common_name =~ [[:cntrl:]] ]]; then
  echo "Nombre comun no admitido: '$common_name'" >&2; exit 2
fi

p12="$store/demo-$rut.p12"
if [ -e "$p12" ] && [ -e "$ca_pem" ]; then
  echo "Ya existe el certificado de demostracion $p12"
  exit 0
fi
if [ -e "$p12" ] || [ -e "$ca_pem" ]; then
  echo "Existe $p12 o $ca_pem pero no ambos: no se sobrescribe nada" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
previous_umask=$(umask)
umask 077

openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 3650 \
  -subj "/C=UY/O=Velmora Demo/CN=Velmora Demo CA" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
  -keyout "$work/ca.key" -out "$work/ca.pem" 2>/dev/null

openssl req -new -newkey rsa:2048 -nodes -sha256 \
  -subj "/C=UY/O=$common_name/serialNumber=RUC$rut/CN=$common_name" \
  -keyout "$work/company.key" -out "$work/company.csr" 2>/dev/null

cat > "$work/company.ext" <<EXT
basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature,nonRepudiation
subjectKeyIdentifier=hash
authorityKeyIdentifier=keyid
EXT
openssl x509 -req -sha256 -days 825 -in "$work/company.csr" \
  -CA "$work/ca.pem" -CAkey "$work/ca.key" -set_serial "0x1$(openssl rand -hex 15)" \
  -extfile "$work/company.ext" -out "$work/company.pem" 2>/dev/null

openssl pkcs12 -export -name "$common_name" -passout pass: \
  -inkey "$work/company.key" -in "$work/company.pem" -out "$work/company.p12"

umask "$previous_umask"
mkdir -p "$(dirname "$ca_pem")"
mkdir -p -m 700 "$store"
install -m 600 "$work/company.p12" "$p12"
install -m 644 "$work/ca.pem" "$ca_pem"
echo "Creado el certificado '$common_name' (RUC$rut) en $p12"
echo "Certificado de la autoridad de demostracion: $ca_pem"
