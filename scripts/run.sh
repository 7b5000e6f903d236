#!/usr/bin/env bash
# Installs what is missing, builds the client, makes the sample database and its data-link file
# beside the program when there is no data-link file yet, and starts Dossiva.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
build="${DOSSIVA_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target Dossiva dossiva-sampledb
bin="$build/bin"
if [ ! -e "$bin/Dossiva.udl" ]; then
    "$bin/dossiva-sampledb" "$bin"
    echo "Made the sample database $bin/dossiva.db and $bin/Dossiva.udl."
fi
cat <<'TEXT'
Sample logins (password "dossiva", or the value DOSSIVA_SAMPLE_PASSWORD had when the sample
database was made):
  kovacs.anna, nagy.peter  group "Ügyintézők", which has the sample design: they use Dossiva
  admin                    group "Adminisztrátorok", without a stored design: Dossiva ends at
                           once for it; every sample login can use the designer DossivaFormEdit
TEXT
exec "$bin/Dossiva"
