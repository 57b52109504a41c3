#!/usr/bin/env bash
# Checks that every C++ file of the project is formatted by the repository's
# .clang-format; prints the offending lines and exits 1 when one is not.
# Fix with: git ls-files '*.h' '*.cpp' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (apt-get install clang-format)" >&2
  exit 2
fi
git ls-files -z -- '*.h' '*.hpp' '*.cpp' | xargs -0 -r clang-format --dry-run -Werror
echo "check-format: every C++ file is formatted"
