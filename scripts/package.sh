#!/usr/bin/env bash
# Builds the release program, optimised and statically linked for the leanest start, runs the
# whole test suite against it and makes the Debian package build-ship/quorval_VERSION_ARCH.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
build_and_test build-ship -DQUORVAL_STATIC=ON
(cd build-ship && cpack -G DEB >/dev/null)
package=$(ls build-ship/quorval_*.deb)
dpkg-deb --info "$package"
dpkg-deb --contents "$package"
echo "built $package"
