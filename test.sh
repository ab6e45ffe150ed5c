#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (headless).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja "$@"
cmake --build "$build"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
# A test that hangs fails after five minutes, where one a minute is long.
ctest --test-dir "$build" --output-on-failure --timeout 300 -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
