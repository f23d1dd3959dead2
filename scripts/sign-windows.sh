#!/usr/bin/env bash
# Signs one Windows file (a program, an installer, a Windows Installer package) in
# place with a school's code-signing certificate, by Authenticode (osslsigncode):
#
#   SIGN_CERT=cert.pem SIGN_KEY=key.pem scripts/sign-windows.sh FILE
#   SIGN_CERT=cert.pem SIGN_KEY=key.pem scripts/sign-windows.sh --check
#
# SIGN_CERT  the certificate, PEM (with the certificate authority's chain, if it gave
#            one, in any order) or DER
# SIGN_KEY   its private key, PEM or DER
# SIGN_PASS_FILE  optional: a file whose first line is the key's passphrase
#
# With neither SIGN_CERT nor SIGN_KEY set it does nothing: the file stays unsigned.
# --check only checks the certificate and the key, so that a build can stop before it
# writes anything. Each fault is one line and exit status 1.
# The signing time is SOURCE_DATE_EPOCH (else now), and no time-stamp server is asked,
# so signing the same file with the same RSA key gives the same bytes.
set -euo pipefail

fail() {
    echo "sign-windows: $*" >&2
    exit 1
}

[[ $# -eq 1 ]] || fail "usage: sign-windows.sh FILE|--check (SIGN_CERT and SIGN_KEY in the environment)"
file=$1
cert=${SIGN_CERT:-}
key=${SIGN_KEY:-}
pass_file=${SIGN_PASS_FILE:-}
[[ -z "$cert" && -z "$key" ]] && exit 0
[[ -n "$cert" && -n "$key" ]] ||
    fail "SIGN_CERT and SIGN_KEY go together: set both (the certificate and its key) or neither"
[[ "$file" == --check || -f "$file" ]] || fail "no $file to sign"
for tool in osslsigncode openssl; do
    command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/setup-debian.sh"
done
for given in "SIGN_CERT=$cert" "SIGN_KEY=$key" ${pass_file:+"SIGN_PASS_FILE=$pass_file"}; do
    path=${given#*=}
    [[ -f "$path" && -r "$path" ]] || fail "${given%%=*}: no readable file $path"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each fault of the certificate or the key in one line, before osslsigncode's own
# messages (several lines of OpenSSL's error stack) could say it.
# The certificates SIGN_CERT holds, one a file: the school's and, in any order, its
# authority's chain.
if openssl x509 -in "$cert" -noout 2>/dev/null; then
    awk -v folder="$scratch" '
        /-----BEGIN CERTIFICATE-----/ { part = sprintf("%s/certificate-%d.pem", folder, ++count) }
        part { print > part }
        /-----END CERTIFICATE-----/ { close(part); part = "" }' "$cert"
else
    openssl x509 -inform DER -in "$cert" -out "$scratch/certificate-1.pem" 2>/dev/null ||
        fail "SIGN_CERT: $cert is not a certificate (PEM or DER)"
fi
# The passphrase as openssl and osslsigncode both read it: the first line, without the
# line's end (also a Windows one), in a file of this run's own. No file, no passphrase:
# neither may ask for one on the terminal.
passphrase=(-passin pass:)
reads_passphrase=()
if [[ -n "$pass_file" ]]; then
    (umask 077 && head -n 1 "$pass_file" | tr -d '\r\n' >"$scratch/passphrase")
    passphrase=(-passin "file:$scratch/passphrase")
    reads_passphrase=(-readpass "$scratch/passphrase")
fi
key_public=$(openssl pkey -in "$key" "${passphrase[@]}" -pubout 2>/dev/null </dev/null) ||
    fail "SIGN_KEY: $key is not a private key, or it is encrypted and SIGN_PASS_FILE does not open it"
signer=
for candidate in "$scratch"/certificate-*.pem; do
    if [[ "$(openssl x509 -in "$candidate" -noout -pubkey 2>/dev/null)" == "$key_public" ]]; then
        signer=$candidate
        break
    fi
done
[[ -n "$signer" ]] || fail "SIGN_KEY: $key is not the key of the certificate in SIGN_CERT ($cert)"
signer_says() {
    openssl x509 -in "$signer" -noout "$@" 2>/dev/null
}
signer_says -checkend 0 >/dev/null ||
    fail "SIGN_CERT: the certificate in $cert expired on $(signer_says -enddate | cut -d= -f2)"
usage=$(signer_says -ext extendedKeyUsage || true)
[[ "$usage" != *"Extended Key Usage"* || "$usage" == *"Code Signing"* ]] ||
    fail "SIGN_CERT: the certificate in $cert is not for code signing (its extended key usage lacks Code Signing)"
[[ "$file" == --check ]] && exit 0

signing_time=${SOURCE_DATE_EPOCH:-$(date +%s)}
[[ "$signing_time" =~ ^[0-9]+$ ]] || fail "SOURCE_DATE_EPOCH is not a number of seconds"
signed=$scratch/$(basename "$file")
# No -n: osslsigncode writes the description as ASCII, so a Russian name would reach
# Windows garbled; without one, Windows shows the file's name.
osslsigncode sign -certs "$cert" -key "$key" "${reads_passphrase[@]}" \
    -h sha256 -time "$signing_time" -in "$file" -out "$signed" >"$scratch/log" 2>&1 </dev/null ||
    fail "osslsigncode could not sign $file: $(grep -v '^[0-9A-F]*:error:' "$scratch/log" | head -n 1)"
chmod --reference="$file" "$signed"
mv -f "$signed" "$file"
