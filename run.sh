#!/usr/bin/env bash
# Installs what is missing, builds the game and its sample data, and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja
cmake --build "$build"
if [ -x "$build/app/ovenrush" ]; then
  exec "$build/app/ovenrush" "$@"
fi
echo "The game program is not built yet; it would start as: $build/app/ovenrush $*"
echo "Sample data folder: $build/app/Data"
