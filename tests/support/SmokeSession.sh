# Shared by the smoke tests of the real programs: a working folder with the program and a sample
# database, a virtual X server around the session, and the login typed into the dialog.
# Sourced; the functions set and read the variable work (and pid).

# smoke_prepare <program> <dossiva-sampledb> <name>: a new working folder with the program copied
# in under the name and a sample database made with a password of this run.
smoke_prepare() {
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    cp "$1" "$work/$3"
    export DOSSIVA_SAMPLE_PASSWORD="smoke-$$"
    "$2" "$work" >/dev/null 2>&1
}

# smoke_session <script> <output file>: the script's --session half under xvfb-run; when it does
# not finish, the program's output is shown and the test fails.
smoke_session() {
    if ! xvfb-run -a -s "-screen 0 1280x1024x24" "$1" --session "$work"; then
        echo "the session under xvfb-run did not finish" >&2
        cat "$work/$2" >&2 || true
        exit 1
    fi
}

# smoke_log_in <name> <output file> <login>: starts the program on this X server (whatever the
# tests around it use) and logs in by typing into the login dialog.
smoke_log_in() {
    QT_QPA_PLATFORM=xcb "$work/$1" >"$work/$2" 2>&1 &
    pid=$!
    trap 'kill $pid 2>/dev/null || true' EXIT
    local dialog
    dialog=$(timeout 30 xdotool search --sync --name '^Bejelentkezés$' | head -1)
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 30 "$3"
    xdotool key Tab
    xdotool type --delay 30 "$DOSSIVA_SAMPLE_PASSWORD"
    xdotool key Return
}

# smoke_wait <what> <command...>: runs the command every tenth of a second until it succeeds, for
# up to 30 s, so that a slow machine only takes longer; otherwise says what did not happen.
smoke_wait() {
    local what="$1"
    shift
    local i
    for i in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    echo "$what" >&2
    return 1
}
