# Sourced by the build scripts. The dates a build writes into its files (the
# resources' stamps, the package's file dates) are the last commit's, unless
# SOURCE_DATE_EPOCH is given, so that two builds of one commit give the same
# bytes. Outside a git checkout the files' own dates stand.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if tav_epoch=$(git log -1 --format=%ct 2>/dev/null) && [ -n "$tav_epoch" ]; then
    export SOURCE_DATE_EPOCH=$tav_epoch
  fi
  unset tav_epoch
fi
