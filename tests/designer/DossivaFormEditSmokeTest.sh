#!/usr/bin/env bash
# The real DossivaFormEdit under a virtual X server: the administrator logs in by typing into the
# login dialog, saves the design on the surface into a group chosen in the pick list by typing,
# opens it again through the pick list, and the design is found in that group's row.
# Usage: DossivaFormEditSmokeTest.sh <DossivaFormEdit> <dossiva-sampledb>
set -euo pipefail
. "$(dirname "$0")/../support/SmokeSession.sh"

pick_list_closed() {
    ! xdotool search --onlyvisible --name '^Keresési lista$' >/dev/null
}

if [ "${1:-}" = "--session" ]; then
    # Inside the X server: $2 is the working directory with the designer and its database.
    work="$2"
    smoke_log_in DossivaFormEdit designer.out admin
    timeout 30 xdotool search --sync --name '^Dossiva Document Store$' >/dev/null
    palette=$(timeout 30 xdotool search --sync --name '^Szerkesztőpanel$' | head -1)
    sleep 0.5
    # The palette's save button, the last of its buttons.
    xdotool mousemove --window "$palette" 212 10 click 1
    list=$(timeout 30 xdotool search --sync --name '^Keresési lista$' | head -1)
    xdotool windowfocus --sync "$list"
    sleep 0.3
    # Type-ahead completes the group's name; Enter confirms it.
    xdotool type --delay 50 'adm'
    xdotool key Return
    smoke_wait "the pick list did not close on Enter" pick_list_closed
    # The open button, next to it: the pick list shown a second time takes the keys as well.
    xdotool mousemove --window "$palette" 189 10 click 1
    timeout 30 xdotool search --sync --onlyvisible --name '^Keresési lista$' >/dev/null
    xdotool windowfocus --sync "$list"
    sleep 0.3
    xdotool type --delay 50 'adm'
    xdotool key Return
    smoke_wait "the pick list shown again did not close on Enter" pick_list_closed
    kill -0 $pid
    exit 0
fi

smoke_prepare "$1" "$2" DossivaFormEdit
smoke_session "$0" designer.out
stored=$(sqlite3 "$work/dossiva.db" \
    "select substr(FormData, 1, 36) from UserGroup where UserGroupName = 'Adminisztrátorok'")
if [ "$stored" != "object frmClientMain: TfrmClientMain" ]; then
    echo "expected the design in the group's row, found '$stored'" >&2
    cat "$work/designer.out" >&2 || true
    exit 1
fi
echo "saved design found"
