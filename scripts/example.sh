#!/usr/bin/env bash
# Builds both programs, converts the bundled example screen examples/HELLO1.BBS into
# examples/HELLO1.RIP and draws that as a caller's RIPscrip terminal shows it, in
# examples/HELLO1.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
top=$PWD
cd examples
"$top/build/quorval" HELLO1.BBS
"$top/build/quorval-view" HELLO1.RIP
cat <<DONE

The RIP file:       $top/examples/HELLO1.RIP ($(wc -c <HELLO1.RIP) bytes)
As callers see it:  $top/examples/HELLO1.png
The programs:       $top/build/quorval and $top/build/quorval-view
DONE
