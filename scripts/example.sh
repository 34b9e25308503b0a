#!/usr/bin/env bash
# Builds the program and converts the bundled example screen, examples/HELLO1.BBS.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cd examples
../build/quorval HELLO1.BBS
echo "wrote examples/HELLO1.RIP ($(wc -c < HELLO1.RIP) bytes)"
