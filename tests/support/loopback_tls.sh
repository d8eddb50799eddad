# Sourced by the end-to-end tests that serve HTTPS on 127.0.0.1 themselves. Needs $work (the
# test's folder) and $source (the source tree); the caller's exit trap kills "${servers[@]}".
# loopback_authority makes $work/ca.pem, the authority the game is told to trust, and the leaf
# $work/good.pem / good.key for 127.0.0.1; serve starts tests/support/loopback_http.py.
servers=()

quiet() { "$@" > /dev/null 2>&1 || { echo "failed: $*"; "$@"; exit 1; }; }

# A key and a signing request in $work for the name, with its subjectAltName in NAME.ext.
leaf() {  # name subjectAltName
    quiet openssl req -newkey rsa:2048 -nodes -keyout "$work/$1.key" -out "$work/$1.csr" \
        -subj "/CN=$1"
    printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\n' "$2" > "$work/$1.ext"
}

loopback_authority() {
    quiet openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/ca.key" -out "$work/ca.pem" \
        -days 3 -subj "/CN=Coaster Test Authority" -addext "basicConstraints=critical,CA:TRUE" \
        -addext "keyUsage=critical,keyCertSign,cRLSign"
    leaf good "IP:127.0.0.1"
    quiet openssl x509 -req -in "$work/good.csr" -CA "$work/ca.pem" -CAkey "$work/ca.key" \
        -CAcreateserial -days 3 -extfile "$work/good.ext" -out "$work/good.pem"
}

# Starts a loopback server (arguments go to loopback_http.py) and sets port to its port and
# server to its process id.
serve() {
    local portFile="$work/port.$RANDOM$RANDOM"
    python3 "$source/tests/support/loopback_http.py" --port-file "$portFile" "$@" \
        >> "$work/servers.log" 2>&1 &
    server="$!"
    servers+=("$server")
    for _ in $(seq 500); do
        [ -s "$portFile" ] && { port="$(cat "$portFile")"; return; }
        sleep 0.02
    done
    echo "the loopback server did not start: $(cat "$work/servers.log")"
    exit 1
}
