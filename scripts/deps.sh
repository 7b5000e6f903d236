#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, only when some are missing.
set -euo pipefail
packages=(
    build-essential cmake ninja-build pkg-config
    # clang with the sanitizers' runtime; llvm's symbolizer names the lines in their reports
    clang libclang-rt-14-dev llvm
    qt6-base-dev qt6-qpa-plugins libgl-dev
    libsqlite3-dev sqlite3 libsodium-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils openbox imagemagick fonts-dejavu-core
    # stored designs name fonts laid out at Arial's metrics; the tests also run under Hungarian
    fonts-liberation2 locales
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
if ! locale -a | grep -qix 'hu_HU.utf8'; then
    echo "Generating the hu_HU.UTF-8 locale"
    $sudo sed -i 's/^# *\(hu_HU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    $sudo locale-gen
fi
