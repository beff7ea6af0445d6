#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need;
# `setup.sh package-checks` also what scripts/check-package.sh checks the
# package with. Idempotent, and silent when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config lld
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libsqlite3-dev libfontconfig-dev libgtest-dev libbenchmark-dev
  clang libclang-rt-dev
  fonts-dejavu-core
  python3
  # The Debian package's dependencies (dpkg-shlibdeps), its files' types
  # (CPack's Debian generator and the icons' check need file) and its checks.
  dpkg-dev file desktop-file-utils appstream
  # pdftotext: a test reads back the text of a page the manual printed.
  poppler-utils
  # Qt's own texts in Portuguese; the locales the tests run under.
  qt6-translations-l10n locales
  # What a screen reader is told: the tests turn Qt's platform accessibility
  # on, which only its private headers reach (the offscreen platform runs no bridge).
  qt6-base-private-dev
)
# Debian's own checks of a package, needed by nothing else.
if [ "${1:-}" = package-checks ]; then
  packages+=(lintian)
fi
# The licence form is laid out for Arial's widths: a face with the same
# widths, the newer package where the release has it.
fonts=(fonts-liberation2 fonts-liberation)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep 'install ok installed' >/dev/null
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
need_font=true
for f in "${fonts[@]}"; do
  installed "$f" && need_font=false
done
# The language the program's users run, which CI tests under.
locale_name=pt_BR.UTF-8
has_locale() {
  locale -a 2>/dev/null | grep -ix 'pt_BR\.utf-\?8' >/dev/null
}
[ ${#missing[@]} -eq 0 ] && ! $need_font && has_locale && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ] || $need_font; then
  "${sudo_cmd[@]}" apt-get update -qq
  if $need_font; then
    for f in "${fonts[@]}"; do
      # grep reads to the end: with pipefail, grep -q's early exit fails apt-cache with SIGPIPE.
      if apt-cache policy "$f" 2>/dev/null | grep 'Candidate: [^(]' >/dev/null; then
        missing+=("$f")
        break
      fi
    done
  fi
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if ! has_locale; then
  echo "Making the locale $locale_name"
  if grep -x "# *$locale_name UTF-8" /etc/locale.gen >/dev/null; then
    "${sudo_cmd[@]}" sed -i "s/^# *\($locale_name UTF-8\)\$/\1/" /etc/locale.gen
  elif ! grep -x "$locale_name UTF-8" /etc/locale.gen >/dev/null; then
    echo "$locale_name UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
