#!/usr/bin/env bash
# The real Dossiva under a virtual X server: a user logs in by typing into the login dialog,
# enters a new document, saves it, and the row is found in the database.
# Usage: DossivaSmokeTest.sh <Dossiva> <dossiva-sampledb>
set -euo pipefail
. "$(dirname "$0")/../support/SmokeSession.sh"

saved_rows() {
    sqlite3 "$work/dossiva.db" \
        "select count(*) from Document where Targy = 'Smoke test letter' and Osszeg = 4200" \
        2>/dev/null
}

document_saved() {
    [ "$(saved_rows)" = "1" ]
}

if [ "${1:-}" = "--session" ]; then
    # Inside the X server: $2 is the working directory with Dossiva and its database.
    work="$2"
    smoke_log_in Dossiva dossiva.out kovacs.anna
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
    smoke_wait "the document was not saved" document_saved
    exit 0
fi

smoke_prepare "$1" "$2" Dossiva
smoke_session "$0" dossiva.out
rows=$(saved_rows)
if [ "$rows" != "1" ]; then
    echo "expected the saved document in the database, found $rows rows" >&2
    cat "$work/dossiva.out" >&2 || true
    exit 1
fi
echo "saved document found"
