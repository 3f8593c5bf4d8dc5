# Sourced by scripts/windows.sh: Authenticode signatures made with a throwaway certificate, the
# way a release is signed with the maker's (README, "Install"), and checked.
#   make_throwaway_signer DIR   makes in DIR a certificate authority (ca.pem) and a code-signing
#                               certificate it issued, as a PEM pair (signer.pem, signer.key)
#                               and as PKCS#12 (signer.p12), both keys encrypted with the random
#                               password in signer_password (also in the file DIR/password)
#   check_no_password FILE...   fails if one of the files (build logs) holds signer_password
#   verify_signatures CA PACKAGE...
#                               fails unless every .exe and .dll in each zip or MSI, and each MSI
#                               itself, carries a valid signature from a certificate CA issued
signer_password=""

make_throwaway_signer() {
    local dir=$1
    mkdir -p "$dir"
    signer_password=$(openssl rand -hex 16)
    printf '%s' "$signer_password" >"$dir/password"
    openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=QHN throwaway CA" \
        -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign \
        -keyout "$dir/ca.key" -out "$dir/ca.pem" 2>/dev/null
    openssl req -newkey rsa:2048 -subj "/CN=QHN throwaway signer" -passout file:"$dir/password" \
        -keyout "$dir/signer.key" -out "$dir/signer.csr" 2>/dev/null
    printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' \
        >"$dir/signer.ext"
    openssl x509 -req -days 1 -in "$dir/signer.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" \
        -CAcreateserial -extfile "$dir/signer.ext" -out "$dir/signer.pem" 2>/dev/null
    # openssl reads two lines from one file named twice: the password comes from the environment.
    signer_password=$signer_password openssl pkcs12 -export -in "$dir/signer.pem" \
        -inkey "$dir/signer.key" -certfile "$dir/ca.pem" -passin env:signer_password \
        -passout env:signer_password -out "$dir/signer.p12"
    echo "throwaway signer: $(openssl x509 -in "$dir/signer.pem" -noout -subject)"
}

check_no_password() {
    [ -n "$signer_password" ] || { echo "no throwaway signer made" >&2; return 1; }
    if grep -lF "$signer_password" "$@"; then
        echo "the key's password shows in the files above" >&2
        return 1
    fi
    echo "the key's password shows in none of: $*"
}

verify_signatures() {
    local ca=$1 package contents count file signed_package
    shift
    for package in "$@"; do
        contents=$(mktemp -d) signed_package=""
        case $package in
        *.zip) unzip -q "$package" -d "$contents" ;;
        *.msi)
            signed_package="the package and "
            msiextract -C "$contents" "$package" >/dev/null
            osslsigncode verify -CAfile "$ca" -in "$package" >"$contents.log" 2>&1 ||
                { cat "$contents.log" >&2; echo "$package: no valid signature" >&2; return 1; }
            ;;
        esac
        count=0
        while IFS= read -r -d '' file; do
            osslsigncode verify -CAfile "$ca" -in "$file" >"$contents.log" 2>&1 || {
                cat "$contents.log" >&2
                echo "$package: ${file#"$contents"/} has no valid signature" >&2
                return 1
            }
            count=$((count + 1))
        done < <(find "$contents" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
        rm -rf "$contents" "$contents.log"
        [ "$count" -gt 0 ] || { echo "$package holds no program" >&2; return 1; }
        echo "$(basename "$package"): ${signed_package}its $count programs and DLLs are signed"
    done
}
