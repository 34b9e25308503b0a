#!/usr/bin/env bash
# Installs what the tests need, builds everything from nothing and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
build_and_test build-test
