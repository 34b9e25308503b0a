#!/usr/bin/env bash
# Measures the release program against plain copies of the same screen, the viewer against
# ansilove on the same screens, and the readers in memory, and prints one table: case,
# quorval, reference, ratio, goal, met.
#
#   bench/run.sh [SCREEN]
#
# SCREEN is a typical ANSI screen of 10 to 35 KB; without it the middle-sized such screen of
# CORPUS (../shared/corpus/ansi unless set) is taken when that folder exists, and the typical
# case is left out when it does not. The largest screen the limits allow (256 lines of 32,766
# bytes) is generated.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
. scripts/packages.sh
ensure_packages cmake g++ make libbenchmark-dev zlib1g-dev hyperfine time ansilove valgrind

locale="${LC_ALL:-${LANG:-unset}}"
screen="${1:-}"
corpus=$(realpath -m "${CORPUS:-../shared/corpus/ansi}")
if [ -z "$screen" ] && [ -d "$corpus" ]; then
  mapfile -t typical < <(find "$corpus" -maxdepth 1 -type f -size +10k -size -36k \
    -printf '%s %p\n' | sort -n | cut -d' ' -f2-)
  [ ${#typical[@]} -eq 0 ] || screen=${typical[$(((${#typical[@]} - 1) / 2))]}
fi
[ -z "$screen" ] || screen=$(realpath "$screen")

cmake -S . -B build-bench -DQUORVAL_STATIC=ON -DQUORVAL_TESTS=OFF \
  -DQUORVAL_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" --target quorval quorval-view readers_bench block_copy \
  >/dev/null
quorval="$root/build-bench/quorval"
viewer="$root/build-bench/quorval-view"
block_copy="$root/build-bench/block_copy"

board=$(mktemp -d)
trap 'rm -rf "$board"' EXIT
mkdir "$board/screens"
printf '%s\r\n%s\r\nBenchmark BBS\r\n1\r\n' "$board" "$board/screens" >"$board/QUORVAL.CFG"
cd "$board"

rows=()
row() { rows+=("$(printf '%s|%s|%s|%s|%s|%s' "$@")"); }

# Wall time of two commands in ms, by hyperfine without a shell in between: five rounds that
# take turns at going first, and of each command the median of its five round medians, so
# that a slow spell of the machine does not fall on one command only.
median_ms() {
  local runs=$1 first=$2 second=$3 round
  : >rounds.txt
  for round in 1 2 3 4 5; do
    if [ $((round % 2)) -eq 1 ]; then
      hyperfine -N -w 10 -r "$runs" --export-csv times.csv "$first" "$second" >/dev/null 2>&1
      awk -F, 'NR > 1 { print NR - 1, $4 * 1000 }' times.csv >>rounds.txt
    else
      hyperfine -N -w 10 -r "$runs" --export-csv times.csv "$second" "$first" >/dev/null 2>&1
      awk -F, 'NR > 1 { print 4 - NR, $4 * 1000 }' times.csv >>rounds.txt
    fi
  done
  for command in 1 2; do
    awk -v c="$command" '$1 == c { print $2 }' rounds.txt | sort -g | sed -n 3p |
      awk '{ printf "%.3f\n", $1 }'
  done
}

# Peak resident memory in KiB: the highest of five runs.
peak_kib() {
  local peak=0 kib
  for _ in 1 2 3 4 5; do
    kib=$(/usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1)
    [ "$kib" -gt "$peak" ] && peak=$kib
  done
  echo "$peak"
}

# Instructions a command runs, as callgrind counts them, with no environment but the locale.
instructions() {
  env -i ${LC_ALL:+LC_ALL=$LC_ALL} ${LANG:+LANG=$LANG} valgrind --tool=callgrind \
    --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | awk '/refs:/ { print $NF }'
}

ratio() { awk -v a="${1//,/}" -v b="${2//,/}" 'BEGIN { printf "%.2f", a / b }'; }
at_most() { awk -v a="$1" -v b="$2" 'BEGIN { print (a <= b ? "met" : "NOT met") }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.2f MiB", k / 1024 }'; }

if [ -n "$screen" ]; then
  cp "$screen" screens/TYPICAL.ANS
  chmod 644 screens/TYPICAL.ANS
  size=$(stat -c %s screens/TYPICAL.ANS)
  copy="cp screens/TYPICAL.ANS screens/TYPICAL.RIP"
  mapfile -t times < <(median_ms 200 "$quorval TYPICAL.ANS" "$copy")
  r=$(ratio "${times[0]}" "${times[1]}")
  row "typical screen ($size bytes), wall time" "${times[0]} ms" "cp ${times[1]} ms" "$r" \
    "<= 0.70" "$(at_most "$r" 0.70)"
  # Without a locale to load, cp starts faster; the same comparison in the C locale.
  mapfile -t times < <(LC_ALL=C median_ms 200 "$quorval TYPICAL.ANS" "$copy")
  r=$(ratio "${times[0]}" "${times[1]}")
  row "typical screen, wall time, LC_ALL=C" "${times[0]} ms" "cp ${times[1]} ms" "$r" \
    "<= 0.70" "$(at_most "$r" 0.70)"
  # Against the leanest copy there is: the same 512-byte copy, as static as the program.
  copy="$block_copy screens/TYPICAL.ANS screens/TYPICAL.RIP"
  mapfile -t times < <(median_ms 200 "$quorval TYPICAL.ANS" "$copy")
  r=$(ratio "${times[0]}" "${times[1]}")
  row "typical screen, wall time, against a static copy" "${times[0]} ms" \
    "512-byte copy ${times[1]} ms" "$r" "<= 1.25" "$(at_most "$r" 1.25)"
  # Instructions are the same from run to run, once the environment is only the locale: the C
  # library's start reads every variable.
  q=$(instructions "$quorval" TYPICAL.ANS)
  c=$(instructions $copy)
  row "typical screen, instructions (valgrind)" "$q" "512-byte copy $c" "$(ratio "$q" "$c")" \
    "-" "-"
  q=$(peak_kib "$quorval" TYPICAL.ANS)
  c=$(peak_kib cp screens/TYPICAL.ANS screens/TYPICAL.RIP)
  row "typical screen, peak RSS" "$(mib "$q")" "cp $(mib "$c")" "$(ratio "$q" "$c")" \
    "<= 2.00 MiB" "$(at_most "$q" 2048)"
else
  row "typical screen" "-" "-" "-" "-" "skipped: no screen given, no corpus found"
fi

# The instructions of one conversion, shown beside the wall time, which is the budget: they are
# the same on any x86-64, so they show a change too small to time. cl!-al04.ans, 11.8 KB of
# escape-dense art, in border 2, with its warnings: its lines run through the text window.
if [ -f "$corpus/cl!-al04.ans" ]; then
  cp "$corpus/cl!-al04.ans" screens/BUDGET.ANS
  chmod 644 screens/BUDGET.ANS
  cp QUORVAL.CFG border1.cfg
  printf '%s\r\n%s\r\nBenchmark BBS\r\n2\r\n' "$board" "$board/screens" >QUORVAL.CFG
  q=$(instructions "$quorval" BUDGET.ANS)
  c=$(instructions "$block_copy" screens/BUDGET.ANS screens/BUDGET.RIP)
  mv border1.cfg QUORVAL.CFG
  row "cl!-al04.ans in border 2, instructions (valgrind)" "$q" "512-byte copy $c" \
    "$(ratio "$q" "$c")" "<= 230,000" "$(at_most "${q//,/}" 230000)"
else
  row "cl!-al04.ans in border 2, instructions" "-" "-" "-" "-" "skipped: not in the corpus"
fi

(
  LC_ALL=C  # the line is counted and cut in bytes
  line=$'\e[0;1;37;44m\xdb\xdb\xb2\xb2\xb1\xb0 \e[33m\xc9\xcd\xcd\xbb Harbour \e[40m\xdf\xdc'
  while [ ${#line} -lt 32766 ]; do line+=$line; done
  line=${line:0:32766}
  for _ in $(seq 256); do printf '%s\r\n' "$line"; done
) >screens/LARGEST.ANS
size=$(stat -c %s screens/LARGEST.ANS)
copy="$block_copy screens/LARGEST.ANS screens/LARGEST.RIP"
mapfile -t times < <(median_ms 20 "$quorval LARGEST.ANS" "$copy")
r=$(ratio "${times[0]}" "${times[1]}")
row "largest screen ($size bytes), wall time" "${times[0]} ms" "512-byte copy ${times[1]} ms" "$r" \
  "<= 1.20" "$(at_most "$r" 1.20)"
q=$(peak_kib "$quorval" LARGEST.ANS)
c=$(peak_kib "$block_copy" screens/LARGEST.ANS screens/LARGEST.RIP)
budget=$(awk -v s="$size" 'BEGIN { printf "%d", 1.2 * s / 1024 + 2048 }')
row "largest screen, peak RSS" "$(mib "$q")" "512-byte copy $(mib "$c")" "$(ratio "$q" "$budget")" \
  "<= 1.2 x size + 2 MiB = $(mib "$budget")" "$(at_most "$q" "$budget")"

# The viewer on a border with a 25-line screen, PNG included, against ansilove drawing the same
# screen; the two screens are those of the reference renders, when the corpus is there.
viewed=0
for name in ko-alove.ans 'cl!-al04.ans'; do
  source="$corpus/$name"
  [ -f "$source" ] || continue
  cp "$source" screens/VIEWED.ANS
  chmod 644 screens/VIEWED.ANS
  "$quorval" VIEWED.ANS >/dev/null
  mapfile -t times < <(median_ms 100 "$viewer screens/VIEWED.RIP -o viewed.png" \
    "ansilove -q -f 80x50 -o alove.png screens/VIEWED.ANS")
  r=$(ratio "${times[0]}" "${times[1]}")
  row "viewer: border 1 with $name, PNG included" "${times[0]} ms" "ansilove ${times[1]} ms" "$r" \
    "<= 0.50" "$(at_most "$r" 0.50)"
  viewed=1
done
[ "$viewed" -eq 1 ] || row "viewer against ansilove" "-" "-" "-" "-" "skipped: no corpus found"

# The largest RIP file the converter writes: its 256 lines of 32,766 bytes in the text window.
"$quorval" LARGEST.ANS >/dev/null
size=$(stat -c %s screens/LARGEST.RIP)
mapfile -t times < <(median_ms 5 "$viewer screens/LARGEST.RIP -o largest.png" \
  "$block_copy screens/LARGEST.RIP largest.copy")
row "viewer: largest RIP file ($size bytes), wall time" "${times[0]} ms" \
  "512-byte copy ${times[1]} ms" "-" "< 1000 ms" "$(at_most "${times[0]}" 999.999)"
q=$(peak_kib "$viewer" screens/LARGEST.RIP -o largest.png)
budget=$(awk -v s="$size" 'BEGIN { printf "%d", s / 1024 + 8192 }')
row "viewer: largest RIP file, peak RSS" "$(mib "$q")" "-" "$(ratio "$q" "$budget")" \
  "<= size + 8 MiB = $(mib "$budget")" "$(at_most "$q" "$budget")"

"$root/build-bench/readers_bench" --benchmark_format=csv 2>/dev/null >readers.csv
rate() { awk -F, -v name="\"$1\"" '$1 == name { printf "%.0f", $6 / 1e6 }' readers.csv; }
s=$(rate BM_ScreenReaderAnsiLines)
row "screen reader, ANSI lines in memory" "$s MB/s" "-" "-" ">= 1000 MB/s" "$(at_most 1000 "$s")"
row "screen reader, longest lines in memory" "$(rate BM_ScreenReaderLongestLines) MB/s" "-" "-" \
  "-" "-"
row "configuration reader, ordinary file" "$(rate BM_ConfigReaderOrdinaryFile) MB/s" "-" "-" \
  "-" "-"
row "configuration reader, long items" "$(rate BM_ConfigReaderLongItems) MB/s" "-" "-" "-" "-"

echo "machine: $(nproc) x $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //');" \
  "locale: $locale"
printf '%s\n' "case|quorval|reference|ratio|goal|met" "${rows[@]}" | column -t -s '|'
