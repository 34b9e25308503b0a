#!/usr/bin/env bash
# Builds build/quorval, installing the compiler and CMake first when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages cmake g++ make
cmake -S . -B build -DQUORVAL_TESTS=OFF >/dev/null
cmake --build build --target quorval -j"$(nproc)"
