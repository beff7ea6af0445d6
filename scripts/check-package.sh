#!/usr/bin/env bash
# Makes the Debian package from the built tree, checks it with lintian (any
# error or warning fails), unpacks it into a scratch folder and checks what it
# holds: the program, hardened, its menu entry, its icons and its
# description, each valid as installed, its copyright, changelog and manual
# page; then runs the unpacked program for --help and --version without a
# display and starts it on an empty user folder, where it must build its
# store and end cleanly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh package-checks
bash scripts/package.sh >/dev/null
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/CPackConfig.cmake)
deb=build/tavolim_${version}_amd64.deb
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
dpkg-deb -x "$deb" "$root"

fail() {
  echo "check-package: $*" >&2
  exit 1
}

id=org.tavolim.Tavolim
share=$root/usr/share
[ -x "$root/usr/bin/tavolim" ] || fail "no program in usr/bin"
for f in applications/$id.desktop metainfo/$id.metainfo.xml icons/hicolor/scalable/apps/$id.svg; do
  [ -s "$share/$f" ] || fail "missing usr/share/$f"
done
for size in 16 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -s "$png" ] || fail "missing the ${size}px icon"
  file -b "$png" | grep "^PNG image data, $size x $size," >/dev/null || fail "the ${size}px icon is $(file -b "$png")"
done
grep -x "Icon=$id" "$share/applications/$id.desktop" >/dev/null || fail "the menu entry names another icon"
grep -x "Exec=tavolim" "$share/applications/$id.desktop" >/dev/null || fail "the menu entry starts another program"

# Debian's own checks; as root it says it would rather not be, which is no finding.
lintian --fail-on error,warning "$deb" 2> >(grep -v '^running with root privileges is not recommended!$' >&2) ||
  fail "lintian finds errors or warnings in $(basename "$deb")"

# What Debian's hardening gives: a position-independent executable, full
# RELRO bound at start, the stack protector, and every file of the program
# compiled optimised with the fortified calls. The binary cannot show the
# last: the compiler checks every call whose sizes it knows, and calls only
# the others' checked forms, of which the program has none.
program=$root/usr/bin/tavolim
# readelf speaks the system's language; its words are read here in English.
LC_ALL=C readelf -hW "$program" | grep -E 'Type: +DYN' >/dev/null || fail "the program is not position-independent"
LC_ALL=C readelf -lW "$program" | grep -w GNU_RELRO >/dev/null || fail "the program has no RELRO"
LC_ALL=C readelf -dW "$program" | grep -E '\(BIND_NOW\)|\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*\bNOW\b' >/dev/null ||
  fail "the program's symbols are not bound at start"
LC_ALL=C readelf --dyn-syms -W "$program" | grep -w '__stack_chk_fail' >/dev/null || fail "the program has no stack protector"
compiles=$(ninja -C build -t commands tavolim | grep -E '(^| )-c ')
unhardened=$(awk '!(/ -D_FORTIFY_SOURCE=2 / && / -fstack-protector-strong / && / -O[1-3s] /)' <<<"$compiles")
[ -n "$compiles" ] && [ -z "$unhardened" ] || fail "files of the program are compiled without Debian's hardening: $unhardened"

doc=$share/doc/tavolim
grep -x 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" >/dev/null ||
  fail "the copyright file is not in Debian's machine-readable format"
grep -x 'License: LicenseRef-proprietary' "$doc/copyright" >/dev/null || fail "the copyright file lacks the program's terms"
for holder in 'Copyright (c) 2018 Hyan Mandian' 'Copyright (c) 2023 Leandro Costa Garcia' \
  'Copyright (c) 2021 Michel Metran'; do
  grep -F "$holder" "$doc/copyright" >/dev/null || fail "the copyright file lacks \"$holder\""
done
changelog=$scratch/changelog
gzip -dc "$doc/changelog.gz" >"$changelog"
[ "$(dpkg-parsechangelog -l "$changelog" -S Version)" = "$version" ] ||
  fail "the changelog's newest entry is not $version"
released=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
grep "<release version=\"$version\" date=\"$released\">" "$share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "the description's release $version is not dated $released as in the changelog"
page=$share/man/man1/tavolim.1.gz
[ -s "$page" ] || fail "no manual page"
gzip -dc "$page" | grep -x ".TH TAVOLIM 1 \"$released\" \"Tavolim $version\" .*" >/dev/null ||
  fail "the manual page is not of release $version of $released"

desktop-file-validate "$share/applications/$id.desktop"
# The whole tree, so the description's menu entry must be in it too. --no-net:
# the screenshot's address is where it is published, which the check neither
# needs nor can count on reaching.
appstreamcli validate-tree --no-net "$root"
newest=$(grep -o -m1 '<release version="[^"]*"' "$share/metainfo/$id.metainfo.xml" | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the description's newest release is $newest, the package's $version"

depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libsqlite3-0 qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core fonts-liberation; do
  [[ $depends == *"$d"* ]] || fail "Depends lacks $d: $depends"
done

# On a terminal, no display: the answers come without a window.
noscreen=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$scratch/nohome")
[ "$("${noscreen[@]}" "$program" --version)" = "tavolim $version" ] || fail "tavolim --version does not answer \"tavolim $version\""
"${noscreen[@]}" "$program" --help | grep '^Uso: tavolim' >/dev/null || fail "tavolim --help shows no usage"
[ ! -e "$scratch/nohome" ] || fail "tavolim --help or --version reached the user's folders"

# The user's default data folder, from another working folder: nothing is
# read from the source or build tree.
home=$scratch/home
mkdir "$home"
(cd "$scratch" && env -u TAVOLIM_HOME -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen \
  TAVOLIM_EXIT_AFTER_START=1 "$root/usr/bin/tavolim") || fail "the installed program ended with status $?"
[ -s "$home/.local/share/Tavolim/Tavolim/QDX.db" ] || fail "the installed program built no store"
echo "check-package: $(basename "$deb") is lintian clean and holds the hardened program, its entry, icons,"\
  "description, copyright, changelog and manual page; it answers --help and --version and starts on a new store"
