#!/usr/bin/env bash
# Sets up, builds the program and makes its Debian package,
# build/tavolim_<version>_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh tavolim
cd build
cpack -G DEB
