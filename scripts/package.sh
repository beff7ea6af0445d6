#!/usr/bin/env bash
# Sets up, builds the program and makes its Debian package,
# build/tavolim_<version>_amd64.deb; two runs on one commit make the same
# bytes: the package's files are dated by the last commit and their modes
# are the package's own, whatever the umask.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/source-date.sh
bash scripts/build.sh tavolim tav_package_docs
umask 022
cd build
epoch=$(tav_source_date)
if [ -n "$epoch" ]; then
  SOURCE_DATE_EPOCH=$epoch cpack -G DEB
else
  cpack -G DEB
fi
