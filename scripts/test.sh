#!/usr/bin/env bash
# Builds everything twice and runs every test in each build: once with the default compiler, once
# with clang under AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer, with
# assertions on. Any compiler warning, sanitizer report, failed assertion or failed test makes it
# exit non-zero.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
build="${DOSSIVA_BUILD_DIR:-$root/build}"
sanitize_build="${DOSSIVA_SANITIZE_BUILD_DIR:-$build-sanitize}"
corpus="-DDOSSIVA_REQUIRE_CORPUS=${DOSSIVA_REQUIRE_CORPUS:-OFF}"
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOSSIVA_WERROR=ON "$corpus"
cmake --build "$build"
(cd "$build" && ctest --output-on-failure --timeout 600 -j "$jobs")

# Debug, so that the code's assertions and Qt's own bounds checks run.
cmake -S "$root" -B "$sanitize_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DDOSSIVA_WERROR=ON \
    -DDOSSIVA_SANITIZE=ON "$corpus"
cmake --build "$sanitize_build"

# Every report is written to a file as well as failing its process, so that a report from a
# program that a test starts (the real programs in the smoke tests, the tools) fails the run too.
reports="$sanitize_build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
# Leaks inside Qt and the system's libraries are suppressed only where lsan.supp names them.
export ASAN_OPTIONS="detect_leaks=1:log_path=$reports/report"
export LSAN_OPTIONS="suppressions=$root/tests/support/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/report"
status=0
# The fuzzer is a sanitizer build of its own and has run with the first build's tests.
(cd "$sanitize_build" && ctest --output-on-failure --timeout 900 -j "$jobs" -LE fuzz) || status=$?
if [ -n "$(ls -A "$reports")" ]; then
    cat "$reports"/* >&2
    echo "Sanitizer reports above (files in $reports)" >&2
    exit 1
fi
exit "$status"
