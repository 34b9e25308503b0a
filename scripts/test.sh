#!/usr/bin/env bash
# Installs what the tests need, builds everything from nothing and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages cmake g++ make pkg-config libgtest-dev libvterm-dev locales \
  mandoc groff-base dpkg-dev file binutils
rm -rf build-test
cmake -S . -B build-test -DQUORVAL_WERROR=ON >/dev/null
cmake --build build-test -j"$(nproc)"
ctest --test-dir build-test --output-on-failure -j"$(nproc)"
