#!/usr/bin/env bash
# Builds everything with clang, the sanitizers and libFuzzer's instrumentation, runs the whole
# test suite in that build, then gives each fuzz target a bounded run from its seeds and its
# regression inputs. A target that breaks a property leaves the input in build-fuzz/findings/.
#
#   scripts/fuzz.sh [SECONDS]   (each target runs this long, 30 by default; all at once)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_test_packages
ensure_packages clang libclang-rt-dev libbenchmark-dev
seconds="${1:-30}"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DQUORVAL_FUZZ=ON -DQUORVAL_TESTS=ON \
  -DQUORVAL_BENCH=ON -DQUORVAL_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-fuzz --output-on-failure -j"$(nproc)"

# Every fuzz/NAME_fuzz.cc is a target. Screens may hold lines past the length limit and RIP files
# are longer; the other inputs stay short.
declare -A max_len=([screen_reader]=70000 [rip_view]=16384)
# An input that takes seconds is a finding: every input costs about its length in time. A RIP
# file of 16 KiB of the costliest commands (1,100 whole-screen fills, drawn twice by the check)
# takes 1.85 s under the instrumentation on an idle machine, so its target has room for a
# loaded one; the others hold 2 s.
declare -A timeout=([rip_view]=10)
mkdir -p build-fuzz/findings
pids=()
for source in fuzz/*_fuzz.cc; do
  target=$(basename "$source" _fuzz.cc)
  mkdir -p "build-fuzz/corpus/$target"
  inputs=("fuzz/seeds/$target")
  [ -d "fuzz/regressions/$target" ] && inputs+=("fuzz/regressions/$target")
  dictionary=()
  [ -f "fuzz/$target.dict" ] && dictionary=("-dict=fuzz/$target.dict")
  "build-fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len="${max_len[$target]:-4096}" \
    -timeout="${timeout[$target]:-2}" \
    "${dictionary[@]}" -artifact_prefix="build-fuzz/findings/$target-" \
    "build-fuzz/corpus/$target" "${inputs[@]}" >"build-fuzz/$target.log" 2>&1 &
  pids+=("$!:$target")
done
status=0
for entry in "${pids[@]}"; do
  target=${entry#*:}
  if wait "${entry%%:*}"; then
    echo "fuzz $target: $(grep -a '^Done' "build-fuzz/$target.log")"
  else
    status=1
    tail -n 40 "build-fuzz/$target.log"
    echo "fuzz $target: property broken; fix it and keep the input in fuzz/regressions/$target/"
  fi
done
exit "$status"
