#!/usr/bin/env bash
# The real DossivaFormEdit under a virtual X server, with no window manager and with one: after
# the login the property page stands directly left of the surface and the palette directly
# above it, frame to frame as the X server has them, and a screenshot of the three is kept.
# Usage: DossivaFormEditPlacementTest.sh <DossivaFormEdit> <dossiva-sampledb> <screenshot.png>
#        [--window-manager]
set -euo pipefail
here="$(dirname "$0")"
. "$here/../support/SmokeSession.sh"

# frame <title>: the window's outer rectangle as "left top right bottom", its frame included.
frame() {
    local id x y w h extents l r t b
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    eval "$(xdotool getwindowgeometry --shell "$id" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/\1=/p')"
    x=$X y=$Y w=$WIDTH h=$HEIGHT
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
    echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}

# shown <title>: a visible window has the title. A window going away meanwhile is no failure.
shown() {
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

# The frames have settled where the placement put them.
placed() {
    read -r sl st _ _ <<<"$(frame 'Dossiva Document Store')"
    read -r pl pt pr _ <<<"$(frame '\.\.\.')"
    read -r al _ _ ab <<<"$(frame 'Szerkesztőpanel')"
    [ "$pr" = "$sl" ] && [ "$pt" = "$((st - 50))" ] && [ "$ab" = "$st" ] && [ "$al" = "$sl" ]
}

if [ "${1:-}" = "--session" ]; then
    work="$2"
    smoke_log_in DossivaFormEdit designer.out admin
    for title in 'Dossiva Document Store' 'Szerkesztőpanel' '\.\.\.'; do
        smoke_wait "no window '$title'" shown "$title"
    done
    # Each look asks the X server a few times: fifty looks are some ten seconds.
    settled=no
    for _ in $(seq 50); do
        placed && settled=yes && break
        sleep 0.1
    done
    if [ $settled = no ]; then
        echo "the windows do not touch" >&2
        for title in 'Dossiva Document Store' '\.\.\.' 'Szerkesztőpanel'; do
            echo "$title: $(frame "$title")" >&2
        done
        import -window root "$3"
        exit 1
    fi
    sleep 0.5
    import -window root "$3"
    kill -0 $pid
    exit 0
fi

shot="$(realpath -m "$3")"
smoke_prepare "$1" "$2" DossivaFormEdit
session=("$0" --session "$work" "$shot")
if [ "${4:-}" = "--window-manager" ]; then
    session=("$here/../support/WithWindowManager.sh" "${session[@]}")
fi
if ! xvfb-run -a -s "-screen 0 1280x1024x24" "${session[@]}"; then
    cat "$work/designer.out" >&2 || true
    exit 1
fi
echo "the three windows touch; screenshot in $shot"
