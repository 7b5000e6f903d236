#!/usr/bin/env bash
# The real Dossiva under a virtual X server: a user logs in by typing into the login dialog,
# enters a new document, saves it, and the row is found in the database.
# Usage: DossivaSmokeTest.sh <Dossiva> <dossiva-sampledb>
set -euo pipefail

if [ "${1:-}" = "--session" ]; then
    # Inside the X server: $2 is the working directory with Dossiva and its database.
    work="$2"
    # The program must draw on this X server, whatever the tests around it use.
    QT_QPA_PLATFORM=xcb "$work/Dossiva" >"$work/dossiva.out" 2>&1 &
    pid=$!
    trap 'kill $pid 2>/dev/null || true' EXIT
    login=$(timeout 30 xdotool search --sync --name '^Bejelentkezés$' | head -1)
    xdotool windowfocus --sync "$login"
    xdotool type --delay 30 'kovacs.anna'
    xdotool key Tab
    xdotool type --delay 30 "$DOSSIVA_SAMPLE_PASSWORD"
    xdotool key Return
    main=$(timeout 30 xdotool search --sync --name '^Dossiva Document Store$' | head -1)
    xdotool windowfocus --sync "$main"
    sleep 0.5
    # The stored design gives btnNew the focus: Space starts a new document.
    xdotool key space
    sleep 0.3
    # The subject and amount boxes, clicked at their place in the design (the page starts below
    # the page control's tabs).
    xdotool mousemove --window "$main" 200 53 click 1
    xdotool type --delay 30 'Smoke test letter'
    xdotool mousemove --window "$main" 200 85 click 1
    xdotool type --delay 30 '4200'
    # Enter clicks the entry page's default button, btnSave.
    xdotool key Return
    sleep 1
    exit 0
fi

dossiva="$1"
sampledb="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$dossiva" "$work/Dossiva"
export DOSSIVA_SAMPLE_PASSWORD="smoke-$$"
"$sampledb" "$work" >/dev/null 2>&1
if ! xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --session "$work"; then
    echo "the session under xvfb-run did not finish" >&2
    cat "$work/dossiva.out" >&2 || true
    exit 1
fi
rows=$(sqlite3 "$work/dossiva.db" \
    "select count(*) from Document where Targy = 'Smoke test letter' and Osszeg = 4200")
if [ "$rows" != "1" ]; then
    echo "expected the saved document in the database, found $rows rows" >&2
    cat "$work/dossiva.out" >&2 || true
    exit 1
fi
echo "saved document found"
