#!/bin/sh
# Builds the Debian package with CPack, unpacks it into a temporary root and runs the packaged
# programs from there. Leaves the package in OUT_DIR for the lintian test.
# Usage: debian_package_test.sh BUILD_DIR OUT_DIR SAMPLE_SECTION_FILE
set -eu
build=$1
out=$2
sample=$3
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log" >&2
  fail "cpack"
}
rm -rf "$out/_CPack_Packages"
deb=$(ls "$out"/q415v_*.deb)
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt libraries"
dpkg-deb --field "$deb" Depends | grep -q 'fonts-dejavu-core' || fail "Depends lacks the fonts"

root=$out/root
dpkg-deb -x "$deb" "$root"
run() {
  env -u Q415V_RESOURCES -u Q415V_PROFILE -u Q415V_DATA_DIR HOME="$out/home" \
    XDG_CONFIG_HOME= XDG_DATA_HOME= "$@"
}
run "$root/usr/bin/q415v-cli" --help | grep -q '^Subcommands:' || fail "q415v-cli --help"
info=$(run "$root/usr/bin/q415v-cli" info "$sample") || fail "q415v-cli info exit status $?"
echo "$info" | grep -q '^records: 2$' || fail "q415v-cli info printed: $info"
echo "$(basename "$deb") unpacks and runs"
