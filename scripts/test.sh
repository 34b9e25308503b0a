#!/usr/bin/env bash
# Installs what the tests need, builds everything from nothing and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_test_packages
rm -rf build-test
cmake -S . -B build-test -DQUORVAL_WERROR=ON >/dev/null
cmake --build build-test -j"$(nproc)"
ctest --test-dir build-test --output-on-failure -j"$(nproc)"
