#!/usr/bin/env bash
# Makes the Debian package from the built tree, unpacks it into a scratch
# folder and checks what it holds: the program, its menu entry, its icons and
# its description, each valid as installed; then starts the unpacked program
# on an empty user folder, where it must build its store and end cleanly.
set -euo pipefail
cd "$(dirname "$0")/.."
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

# The user's default data folder, from another working folder: nothing is
# read from the source or build tree.
home=$scratch/home
mkdir "$home"
(cd "$scratch" && env -u TAVOLIM_HOME -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen \
  TAVOLIM_EXIT_AFTER_START=1 "$root/usr/bin/tavolim") || fail "the installed program ended with status $?"
[ -s "$home/.local/share/Tavolim/Tavolim/QDX.db" ] || fail "the installed program built no store"
echo "check-package: $(basename "$deb") holds the program, its entry, icons and description; it starts on a new store"
