#!/usr/bin/env bash
# Configures a build folder for Ninja: configure.sh <folder> [cmake options].
# A folder configured before in any other way (another generator, compiler
# or options) is emptied first: CMake cannot change generator or compiler in
# place, and any other change rebuilds everything anyway.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1
shift
wanted="Ninja $*"
mark=$folder/.configured-with
if [ -e "$folder" ] && [ "$(cat "$mark" 2>/dev/null)" != "$wanted" ]; then
  rm -rf "$folder"
fi
cmake -S . -B "$folder" -G Ninja "$@" >/dev/null
echo "$wanted" >"$mark"
