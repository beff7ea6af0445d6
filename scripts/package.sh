#!/usr/bin/env bash
# Sets up, builds the program and makes its Debian package,
# build/tavolim_<version>_amd64.deb; two runs on one commit make the same
# bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
# The package's file dates too, not only what the build writes.
source scripts/source-date.sh
bash scripts/build.sh tavolim tav_package_docs
cd build
cpack -G DEB
