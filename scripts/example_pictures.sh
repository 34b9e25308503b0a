#!/usr/bin/env bash
# Makes the README's pictures again: the example screen examples/HELLO1.BBS converted into each
# border and drawn by quorval-view, doc/HELLO1-border-N.png. The viewer draws the fonts with its
# own stand-ins here, whatever QUORVAL_FONTS names, so the pictures hold no file of others.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
top=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/HELLO1.BBS "$work/"
unset QUORVAL_FONTS QUORVAL_ICONS
for border in 1 2 3; do
  printf '%s\r\n%s\r\nHarbour Light BBS\r\n%s\r\n' "$work" "$work" "$border" >"$work/QUORVAL.CFG"
  (cd "$work" && "$top/build/quorval" HELLO1.BBS >/dev/null)
  "$top/build/quorval-view" "$work/HELLO1.RIP" -o "doc/HELLO1-border-$border.png" 2>/dev/null
  echo "doc/HELLO1-border-$border.png ($(wc -c <"doc/HELLO1-border-$border.png") bytes)"
done
