#!/usr/bin/env bash
# Takes the picture of the home screen that the program's description shows:
# the program built in build/, started on a new store on a virtual screen.
# Run after changing what the home screen looks like, and commit what it writes.
# Needs xvfb, openbox and imagemagick.
set -euo pipefail
cd "$(dirname "$0")"
program=$PWD/../../build/src/app/tavolim
[ -x "$program" ] || { echo "build the program first: bash scripts/build.sh tavolim" >&2; exit 1; }
store=$(mktemp -d)
trap 'rm -rf "$store"' EXIT
export program store
xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  openbox & wm=$!
  sleep 1
  TAVOLIM_HOME=$store "$program" & app=$!
  sleep 5
  import -window root tela-inicial.png
  kill $app $wm
  wait $app $wm || true
'
echo "wrote data/screenshots/tela-inicial.png"
