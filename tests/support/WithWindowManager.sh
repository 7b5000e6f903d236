#!/usr/bin/env bash
# Runs a command on the current X server with a window manager (openbox) managing its windows,
# for tests of what a window manager changes: activation order, close requests, decorations.
# Usage: WithWindowManager.sh <command...>
set -euo pipefail
if ! command -v openbox >/dev/null; then
    echo "openbox is not installed (scripts/deps.sh installs it)" >&2
    exit 1
fi
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
"$@"
