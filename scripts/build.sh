#!/usr/bin/env bash
# Builds build/quorval and build/quorval-view, installing the compiler, CMake and zlib first
# when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages cmake g++ make zlib1g-dev
cmake -S . -B build -DQUORVAL_TESTS=OFF >/dev/null
cmake --build build --target quorval quorval-view -j"$(nproc)"
