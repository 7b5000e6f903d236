#!/usr/bin/env bash
# The real programs under a virtual X server tell a launcher when their start-up fails: every
# failed start-up (a refused login, a missing or bad data-link file, a database that cannot be
# opened, a stored design that cannot be read) ends with a status other than 0 and its one-line
# reason on standard error; a cancelled login ends with 0.
# Usage: StartupExitStatusTest.sh <Dossiva> <DossivaFormEdit> <dossiva-sampledb>
set -euo pipefail
. "$(dirname "$0")/SmokeSession.sh"

# start_and_answer <program> <login> <password> <last key>: starts the program in a fresh copy of
# the sample folder, answers its login dialog and waits for it to end; sets status.
start_and_answer() {
    QT_QPA_PLATFORM=xcb "$work/$1" >"$work/out" 2>"$work/err" &
    pid=$!
    local dialog
    dialog=$(timeout 30 xdotool search --sync --name '^Bejelentkezés$' | head -1)
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 20 "$2"
    xdotool key Tab
    xdotool type --delay 20 "$3"
    xdotool key "$4"
    smoke_wait "$1 did not end" program_ended || { kill "$pid"; return 1; }
    status=0
    wait "$pid" || status=$?
}

program_ended() {
    ! kill -0 "$pid" 2>/dev/null
}

# The folder's sample database and data-link file as dossiva-sampledb made them.
restore_sample() {
    cp "$work/sample/dossiva.db" "$work/sample/Dossiva.udl" "$work/"
}

# check <program> <case> <login> <password> <key> <expected status: fail or 0> [setup]
check() {
    local program=$1 case=$2
    restore_sample
    if [ -n "${7:-}" ]; then "$7"; fi
    start_and_answer "$program" "$3" "$4" "$5"
    if [ "$6" = fail ]; then
        if [ "$status" -eq 0 ] || ! grep -q "^$program: " "$work/err"; then
            echo "$program, $case: status $status, standard error:" >&2
            cat "$work/err" >&2
            failures=$((failures + 1))
        fi
    elif [ "$status" -ne 0 ]; then
        echo "$program, $case: status $status, expected 0" >&2
        failures=$((failures + 1))
    fi
}

no_data_link() { rm "$work/Dossiva.udl"; }
bad_data_link() { printf 'no settings here\n' >"$work/Dossiva.udl"; }
corrupt_database() { head -c 8192 /dev/urandom >"$work/dossiva.db"; }
malformed_design() {
    sqlite3 "$work/dossiva.db" "update UserGroup set FormData = 'object frmClientMain: TNoSuchClass'"
}

if [ "${1:-}" = "--session" ]; then
    work="$2"
    failures=0
    for entry in "Dossiva kovacs.anna" "DossivaFormEdit admin"; do
        set -- $entry
        program=$1 user=$2
        check "$program" "wrong password" "$user" wrong Return fail
        check "$program" "unknown user" nobody.here "$DOSSIVA_SAMPLE_PASSWORD" Return fail
        check "$program" "missing data-link file" "$user" "$DOSSIVA_SAMPLE_PASSWORD" Return fail \
            no_data_link
        check "$program" "bad data-link file" "$user" "$DOSSIVA_SAMPLE_PASSWORD" Return fail \
            bad_data_link
        check "$program" "corrupt database" "$user" "$DOSSIVA_SAMPLE_PASSWORD" Return fail \
            corrupt_database
        check "$program" "malformed design" "$user" "$DOSSIVA_SAMPLE_PASSWORD" Return fail \
            malformed_design
        check "$program" "cancelled login" "$user" "$DOSSIVA_SAMPLE_PASSWORD" Escape 0
    done
    exit $((failures > 0))
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$1" "$work/Dossiva"
cp "$2" "$work/DossivaFormEdit"
mkdir "$work/sample"
export DOSSIVA_SAMPLE_PASSWORD="start-$$"
"$3" "$work/sample" >/dev/null 2>&1
xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --session "$work"
echo "every failed start-up ended with a status other than 0"
