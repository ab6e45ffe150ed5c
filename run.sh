#!/usr/bin/env bash
# Installs what is missing, builds the game and its sample data (nothing else), and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja
cmake --build "$build" --target ovenrush sampledata
exec "$build/app/ovenrush" "$@"
