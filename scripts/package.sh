#!/usr/bin/env bash
# Builds the release program, optimised and statically linked for the leanest start, runs the
# whole test suite against it, makes the Debian package build-ship/quorval_VERSION-REVISION_ARCH.deb
# and checks it with lintian, which must find no error and no warning. Arguments go to CMake:
#   scripts/package.sh -DQUORVAL_MAINTAINER="Your Name <you@your.board>"
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages lintian
build_and_test build-ship -DQUORVAL_STATIC=ON "$@"
(cd build-ship && cpack -G DEB >/dev/null)
package=$(ls build-ship/quorval_*.deb)
dpkg-deb --info "$package"
dpkg-deb --contents "$package"
# Overridden tags stay silent here: asking lintian to show them makes them count as failures.
lintian --fail-on error,warning --info "$package"
echo "lintian: no error and no warning"
echo "built $package"
