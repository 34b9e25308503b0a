#!/usr/bin/env bash
# Cross-builds build-windows/quorval.exe and quorval-view.exe with mingw-w64, runs their test
# suite under Wine, in a prefix of the build folder's own, then the tests that run them under Wine
# from Linux, measures the viewer beside the Linux build's, and makes the zip for Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages cmake make g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 googletest zip unzip \
  mandoc bsdextrautils

build=build-windows
rm -rf "$build"
mkdir -p "$build"

# GoogleTest from Debian's sources, built with the cross toolchain.
cmake -S /usr/src/googletest -B "$build/googletest" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON \
  -DCMAKE_INSTALL_PREFIX="$PWD/$build/googletest-install" >/dev/null
cmake --build "$build/googletest" -j"$(nproc)" >/dev/null
cmake --install "$build/googletest" >/dev/null

# The Wine prefix made before the build, which starts Wine for each test program's discovery at
# once: two first starts on an empty prefix race, and a test then fails without a word.
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
/usr/lib/wine/wineserver -w

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DQUORVAL_WERROR=ON -DGTest_DIR="$PWD/$build/googletest-install/lib/cmake/GTest" >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

# The same programs seen from Linux: under Wine on a pseudo-terminal with libvterm as the screen,
# with faults the kernel makes behind Wine's files, and the viewer's pictures against the Linux
# build's.
ensure_test_packages
cmake -S . -B "$build/host" -DQUORVAL_WERROR=ON -DQUORVAL_WINDOWS_PROGRAM="$PWD/$build/quorval.exe" \
  >/dev/null
cmake --build "$build/host" -j"$(nproc)" --target quorval_wine_tests
ctest --test-dir "$build/host" -L wine --output-on-failure -j"$(nproc)"

# The viewer's time on a converted screen, Wine's start included, beside the Linux build's: the
# mean of 20 runs each, after a first run of each that starts Wine's server, which stays for the
# runs that follow at once. Wine's start alone is that of quorval.exe --version, which does
# nothing else; the rest is the viewer's own time under Wine.
typical=tests/data/preview-reference/screen2-border2.rip
mean_ms() {
  local start end
  start=$(date +%s%N)
  for _ in $(seq 20); do "$@" >/dev/null 2>&1; done
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.1f", ns / 20 / 1e6 }'
}
"$build/host/quorval-view" "$typical" -o "$build/typical.png" 2>/dev/null
/usr/lib/wine/wine64 "$build/quorval-view.exe" "$typical" -o "$build/typical.png" 2>/dev/null
linux_ms=$(mean_ms "$build/host/quorval-view" "$typical" -o "$build/typical.png")
wine_ms=$(mean_ms /usr/lib/wine/wine64 "$build/quorval-view.exe" "$typical" -o "$build/typical.png")
start_ms=$(mean_ms /usr/lib/wine/wine64 "$build/quorval.exe" --version)
echo "quorval-view on $typical: Linux ${linux_ms} ms, Windows build under Wine ${wine_ms} ms," \
  "of which Wine's start ${start_ms} ms; the viewer's own time under Wine is" \
  "$(awk -v w="$wine_ms" -v s="$start_ms" -v l="$linux_ms" \
    'BEGIN { printf "%.1f ms, %.2f x the Linux build", w - s, (w - s) / l }')"

# The documents as Windows text: the manual page set as plain text without overstrikes.
texts="$build/texts"
mkdir -p "$texts"
to_crlf() { sed 's/$/\r/'; }
to_crlf <README.md >"$texts/README.txt"
to_crlf <LICENSE >"$texts/LICENSE.txt"
for page in quorval quorval-view; do
  MANWIDTH=78 mandoc -T ascii "man/$page.1" | col -bx | to_crlf >"$texts/$page.txt"
done
(cd "$build" && cpack -G ZIP >/dev/null)
zip=$(ls "$build"/quorval-*-win64.zip)
unzip -l "$zip"
echo "built $zip"
