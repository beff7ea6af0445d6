# Sourced by the build scripts, so that two builds of one commit give the
# same bytes. Qt's resource compiler stamps each resource with its file's
# date, which a checkout sets to when it was made: the stamps, which the
# program never reads, get one fixed date instead, the same in a fresh build
# and in one carried over from earlier commits. (A SOURCE_DATE_EPOCH given
# from outside still takes their place.) tav_source_date gives the last
# commit's date, for the files of the package; empty outside a git checkout.
export QT_RCC_SOURCE_DATE_OVERRIDE=1

tav_source_date() {
  if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "$SOURCE_DATE_EPOCH"
  else
    git log -1 --format=%ct 2>/dev/null || true
  fi
}
