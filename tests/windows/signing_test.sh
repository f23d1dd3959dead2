#!/usr/bin/env bash
# Signing with a school's certificate, as `make windows SIGN_CERT=… SIGN_KEY=…` does:
#
#   tests/windows/signing_test.sh BUILD_DIR    (holds what `make windows` built, unsigned)
#
# A throwaway self-signed code-signing certificate is made with openssl, and the
# build's program is packed again with it into a scratch folder
# (scripts/package-windows.sh). Then:
# - the program in the zip, the installer and the Windows Installer package (where the
#   packing writes one) each carry a signature that `osslsigncode verify` accepts
#   against that certificate; the program with its signature taken off again is the
#   build's program byte for byte, and the build's own files are left unsigned;
# - the signed installer installs and uninstalls under Wine (installer_test.sh), so its
#   own check of its data still passes, and the uninstaller it writes is signed;
# - a file signed twice is the same bytes, signed at SOURCE_DATE_EPOCH;
# - a key whose passphrase is the first line of SIGN_PASS_FILE (as Notepad saves it) signs;
# - each bad certificate or key stops scripts/sign-windows.sh with one line on stderr
#   and status 1, the file unsigned; the packing stops before it writes anything.
# Prints one line: passed, or what failed. The whole run is bounded by
# SIGNING_TEST_LIMIT seconds (default 300).
set -euo pipefail

limit=${SIGNING_TEST_LIMIT:-300}
if [[ -z "${SIGNING_TEST_BOUNDED:-}" ]]; then
    SIGNING_TEST_BOUNDED=1 exec timeout --kill-after=20 "$limit" "$0" "$@"
fi

here=$(cd "$(dirname "$0")/../.." && pwd)
sign=$here/scripts/sign-windows.sh
failures=()
fail() {
    echo "signing_test: FAIL: $*" >&2
    exit 1
}
check() {
    failures+=("$1")
    echo "signing_test: $1" >&2
}

[[ $# -eq 1 ]] || fail "usage: signing_test.sh BUILD_DIR"
build=$(realpath "$1" 2>/dev/null) || fail "no build folder $1"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null) ||
    true
[[ -n "$version" ]] || fail "no CMAKE_PROJECT_VERSION in $build/CMakeCache.txt"
exe=$build/morvalis-quiz.exe
[[ -f "$exe" && -f "$build/app/morvalis-quiz.ico" ]] ||
    fail "no $exe or its icon (make windows builds them)"
for tool in osslsigncode openssl unzip; do
    command -v "$tool" >/dev/null || fail "$tool is missing; run scripts/setup-debian.sh"
done

started=$(date +%s)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SOURCE_DATE_EPOCH=1767225600 # 1 January 2026, 00:00:00 UTC
signing_time="Jan  1 00:00:00 2026 GMT"
unset SIGN_CERT SIGN_KEY SIGN_PASS_FILE
build_files_before=$(sha256sum "$build"/morvalis-quiz*)

# --- the school's certificates and keys, good and bad -------------------------------
keys=$scratch/keys
mkdir "$keys"
make_certificate() { # NAME KEY DAYS EXTENDED_KEY_USAGE [AUTHORITY]; self-signed without one
    openssl req -new -key "$keys/$2" -subj "/CN=Test school $1" -out "$keys/$1.csr"
    printf 'extendedKeyUsage=%s\nkeyUsage=digitalSignature\n' "$4" >"$keys/$1.ext"
    local signed_by=(-key "$keys/$2")
    [[ $# -eq 5 ]] && signed_by=(-CA "$keys/$5.pem" -CAkey "$keys/$5-key.pem" -CAcreateserial)
    openssl x509 -req -in "$keys/$1.csr" "${signed_by[@]}" -days "$3" \
        -extfile "$keys/$1.ext" -out "$keys/$1.pem"
} 2>/dev/null
# One that ran out a year before the signing time: dates given outright, which openssl
# ca takes on both releases (OpenSSL 3.5 refuses -days -1: "end date before start date").
make_expired_certificate() { # NAME KEY
    openssl req -new -key "$keys/$2" -subj "/CN=Test school $1" -out "$keys/$1.csr"
    printf 'extendedKeyUsage=codeSigning\nkeyUsage=digitalSignature\n' >"$keys/$1.ext"
    mkdir "$keys/$1-ca"
    : >"$keys/$1-ca/index.txt"
    printf '[ca]\ndefault_ca = school\n[school]\ndatabase = %s\nnew_certs_dir = %s\n' \
        "$keys/$1-ca/index.txt" "$keys/$1-ca" >"$keys/$1-ca/ca.cnf"
    printf 'serial = %s\ndefault_md = sha256\npolicy = named\n[named]\ncommonName = supplied\n' \
        "$keys/$1-ca/serial" >>"$keys/$1-ca/ca.cnf"
    openssl ca -batch -notext -config "$keys/$1-ca/ca.cnf" -selfsign -keyfile "$keys/$2" \
        -in "$keys/$1.csr" -create_serial -startdate 20241231000000Z -enddate 20250101000000Z \
        -extfile "$keys/$1.ext" -out "$keys/$1.pem"
} 2>/dev/null
for name in key other-key authority-key; do
    openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out "$keys/$name.pem" 2>/dev/null
done
openssl pkey -in "$keys/key.pem" -aes256 -passout "pass:passphrase of the test" \
    -out "$keys/encrypted-key.pem" 2>/dev/null
# As Notepad saves it, with a line after it.
printf 'passphrase of the test\r\nthe key of the school office\r\n' >"$keys/passphrase.txt"
echo "another passphrase" >"$keys/wrong-passphrase.txt"
if ! { make_certificate school key.pem 30 codeSigning &&
    make_expired_certificate expired key.pem &&
    make_certificate web-server key.pem 30 serverAuth &&
    openssl req -x509 -key "$keys/authority-key.pem" -subj "/CN=Test authority" -days 30 \
        -out "$keys/authority.pem" 2>/dev/null &&
    make_certificate pupil-office other-key.pem 30 codeSigning authority; }; then
    fail "openssl could not make the test's certificates"
fi
cert=$keys/school.pem key=$keys/key.pem

verify() { # FILE: a signature by the test's certificate, good
    osslsigncode verify -CAfile "$cert" -in "$1" >"$scratch/verify.log" 2>&1 &&
        grep -q '^Signature verification: ok' "$scratch/verify.log"
}

# --- bad certificates and keys ----------------------------------------------------
# what is given, as a school gives it on the command line (paths relative to the
# folder it is in) | what the one line must say
bad_cases=(
    "SIGN_CERT=school.pem|go together"
    "SIGN_KEY=key.pem|go together"
    "SIGN_CERT=missing.pem SIGN_KEY=key.pem|SIGN_CERT: no readable file"
    "SIGN_CERT=school.pem SIGN_KEY=missing.pem|SIGN_KEY: no readable file"
    "SIGN_CERT=school.pem SIGN_KEY=encrypted-key.pem SIGN_PASS_FILE=missing.txt|SIGN_PASS_FILE: no readable"
    "SIGN_CERT=key.pem SIGN_KEY=key.pem|is not a certificate"
    "SIGN_CERT=school.pem SIGN_KEY=school.pem|is not a private key"
    "SIGN_CERT=school.pem SIGN_KEY=other-key.pem|is not the key of the certificate"
    "SIGN_CERT=school.pem SIGN_KEY=encrypted-key.pem|is encrypted"
    "SIGN_CERT=school.pem SIGN_KEY=encrypted-key.pem SIGN_PASS_FILE=wrong-passphrase.txt|is encrypted"
    "SIGN_CERT=expired.pem SIGN_KEY=key.pem|expired on"
    "SIGN_CERT=web-server.pem SIGN_KEY=key.pem|not for code signing"
)
cp "$exe" "$scratch/program.exe"
for case in "${bad_cases[@]}"; do
    given=${case%%|*} said=${case#*|}
    read -ra assignments <<<"$given"
    status=0
    (cd "$keys" && env "${assignments[@]}" "$sign" "$scratch/program.exe") 2>"$scratch/stderr" ||
        status=$?
    lines=$(wc -l <"$scratch/stderr")
    if [[ $status -ne 1 || $lines -ne 1 ]] || ! grep -qF "$said" "$scratch/stderr"; then
        check "$given: status $status, $lines lines, not \"$said\": $(head -c 300 "$scratch/stderr")"
    fi
done
cmp -s "$exe" "$scratch/program.exe" || check "a refused signing changed the file"

# --- signing one file: reproducible, at SOURCE_DATE_EPOCH, with a passphrase ------------
cp "$exe" "$scratch/again.exe"
cp "$exe" "$scratch/encrypted.exe"
for copy in program again; do
    SIGN_CERT=$cert SIGN_KEY=$key "$sign" "$scratch/$copy.exe" || check "signing $copy.exe failed"
done
cmp -s "$scratch/program.exe" "$scratch/again.exe" || check "the same file signed twice differs"
verify "$scratch/program.exe" ||
    check "the signed program does not verify: $(tail -n 3 "$scratch/verify.log")"
grep -qF "Signing time: $signing_time" "$scratch/verify.log" ||
    check "not signed at SOURCE_DATE_EPOCH ($signing_time): $(grep 'Signing time' "$scratch/verify.log")"
SIGN_CERT=$cert SIGN_KEY=$keys/encrypted-key.pem SIGN_PASS_FILE=$keys/passphrase.txt \
    "$sign" "$scratch/encrypted.exe" || check "the encrypted key with its passphrase file is refused"
verify "$scratch/encrypted.exe" || check "the program signed with an encrypted key does not verify"
# A certificate authority's chain as some hand it out, the authority's first.
cat "$keys/authority.pem" "$keys/pupil-office.pem" >"$keys/chain.pem"
cp "$exe" "$scratch/chain.exe"
SIGN_CERT=$keys/chain.pem SIGN_KEY=$keys/other-key.pem "$sign" "$scratch/chain.exe" ||
    check "a chain with the authority first is not taken"
osslsigncode verify -CAfile "$keys/authority.pem" -in "$scratch/chain.exe" >/dev/null 2>&1 ||
    check "the program signed through the authority's chain does not verify"

# --- the packing, from a copy of the build folder's inputs ---------------------------
package=$scratch/build
mkdir -p "$package/app"
cp "$exe" "$build/CMakeCache.txt" "$package/"
cp "$build/app/morvalis-quiz.ico" "$package/app/"
zip_file=$package/morvalis-quiz-$version-win64.zip
setup=$package/morvalis-quiz-$version-setup.exe
msi=$package/morvalis-quiz-$version-win64.msi

# The certificate and the key named as on the command line, relative to the folder.
status=0
(cd "$keys" && SIGN_CERT=school.pem SIGN_KEY=other-key.pem "$here/scripts/package-windows.sh" \
    "$package") >/dev/null 2>"$scratch/stderr" || status=$?
# Nothing beside the inputs: app/, its icon, the cache and the program.
written=$(($(find "$package" -mindepth 1 | wc -l) - 4))
[[ $status -ne 0 && $(wc -l <"$scratch/stderr") -eq 1 && $written -eq 0 ]] ||
    check "packing with a wrong key: status $status, $written files written: $(head -c 300 "$scratch/stderr")"

(cd "$keys" && SIGN_CERT=school.pem SIGN_KEY=key.pem "$here/scripts/package-windows.sh" "$package") \
    >"$scratch/package.log" 2>&1 ||
    fail "packing with the certificate failed: $(tail -n 3 "$scratch/package.log")"
unzip -p "$zip_file" "morvalis-quiz-$version-win64/morvalis-quiz.exe" >"$scratch/zipped.exe"
signed=("$scratch/zipped.exe" "$setup")
if [[ -f "$msi" ]]; then
    signed+=("$msi")
elif [[ -f "$build/${msi##*/}" ]]; then
    check "the packing wrote no ${msi##*/}, which the build folder has"
fi
for file in "${signed[@]}"; do
    verify "$file" || check "${file##*/} does not verify: $(tail -n 3 "$scratch/verify.log")"
done
osslsigncode remove-signature -in "$scratch/zipped.exe" -out "$scratch/unsigned.exe" \
    >/dev/null 2>&1 || true
cmp -s "$scratch/unsigned.exe" "$exe" ||
    check "the zip's program with its signature taken off is not the build's program"
[[ "$(sha256sum "$build"/morvalis-quiz*)" == "$build_files_before" ]] ||
    check "the build folder's own files changed"
cmp -s "$exe" "$package/morvalis-quiz.exe" || check "the packing signed the build's program itself"

INSTALLER_TEST_SIGNED_BY=$cert "$here/tests/windows/installer_test.sh" "$package" \
    >"$scratch/installer.log" 2>&1 ||
    check "the signed installer under Wine: $(grep -m 1 FAIL "$scratch/installer.log" ||
        tail -n 1 "$scratch/installer.log")"

seconds=$(($(date +%s) - started))
if [[ ${#failures[@]} -gt 0 ]]; then
    fail "${#failures[@]} checks failed (${seconds} s)"
fi
echo "signing_test: passed: ${#signed[@]} packed files signed and verified," \
    "${#bad_cases[@]} bad certificates and keys refused (${seconds} s)"
