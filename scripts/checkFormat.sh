#!/usr/bin/env bash
# Fails, naming the places, when a C++ source or header in the tree is not in
# the format .clang-format describes (Debian's clang-format 14).
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
"$format" --version
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 -r "$format" --dry-run -Werror; then
  echo "Not in format; to format the tree: git ls-files -z '*.cpp' '*.h' | xargs -0 $format -i" >&2
  exit 1
fi
