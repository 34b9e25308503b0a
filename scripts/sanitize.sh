#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole test
# suite under them; the first report of either ends the run that made it, and fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_test_packages
rm -rf build-asan
cmake -S . -B build-asan -DQUORVAL_SANITIZE=ON -DQUORVAL_WERROR=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
# The leak check at exit needs file handles of its own, and some tests leave the program none.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
