#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole test
# suite under them; the first report of either ends the run that made it, and fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
# The leak check at exit needs file handles of its own, and some tests leave the program none.
ASAN_OPTIONS=detect_leaks=0 build_and_test build-asan -DQUORVAL_SANITIZE=ON
