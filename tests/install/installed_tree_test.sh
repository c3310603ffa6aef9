#!/bin/sh
# Installs the build into a temporary prefix, checks the installed tree and runs the installed
# programs there, with nothing pointing them at the build or source tree.
# Usage: installed_tree_test.sh BUILD_DIR SOURCE_DIR SAMPLE_SECTION_FILE
set -eu
build=$1
source=$2
sample=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=$root/opt/q415v
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" --strip >"$root/install.log" || {
  cat "$root/install.log" >&2
  fail "cmake --install"
}

# Each file is installed by one rule: a second rule for the same file is a slip that hides the
# first one's changes.
twice=$(grep -E '^-- (Installing|Up-to-date):' "$root/install.log" | sed 's/^-- [^:]*: //' | sort | uniq -d)
[ -z "$twice" ] || fail "installed twice: $twice"

for file in bin/q415v bin/q415v-cli bin/devicesim \
  share/q415v/q415v.ini share/q415v/help/q415v.html \
  share/q415v/fonts/Morvinru.ttf share/q415v/fonts/Morvinwe.ttf share/q415v/fonts/morvingecyr.ttf \
  share/applications/org.q415v.q415v.desktop share/metainfo/org.q415v.q415v.metainfo.xml \
  share/man/man1/q415v.1.gz share/man/man1/q415v-cli.1.gz share/man/man1/devicesim.1.gz \
  share/bash-completion/completions/q415v-cli \
  share/icons/hicolor/16x16/apps/q415v.png share/icons/hicolor/32x32/apps/q415v.png \
  share/icons/hicolor/48x48/apps/q415v.png share/icons/hicolor/64x64/apps/q415v.png \
  share/icons/hicolor/128x128/apps/q415v.png; do
  # -e follows the font links to the system's DejaVu file.
  [ -e "$prefix/$file" ] || fail "$file is not installed (or is a dangling link)"
done

for program in q415v q415v-cli devicesim; do
  if grep -aqF -e "$build" -e "$source" "$prefix/bin/$program"; then
    fail "$program holds a path of the build or source tree"
  fi
done

# The installed programs with a clean environment: their own data, a fresh home.
run() {
  env -u Q415V_RESOURCES -u Q415V_PROFILE -u Q415V_DATA_DIR HOME="$root/home" \
    XDG_CONFIG_HOME= XDG_DATA_HOME= "$@"
}
run "$prefix/bin/q415v" --version | grep -q '^q415v [0-9]' || fail "q415v --version"
run "$prefix/bin/q415v-cli" --help | grep -q '^Subcommands:' || fail "q415v-cli --help"
info=$(run "$prefix/bin/q415v-cli" info "$sample") || fail "q415v-cli info exit status $?"
echo "$info" | grep -q '^section: 2 (Notizen)$' || fail "q415v-cli info printed: $info"
manual=$(gzip -dc "$prefix/share/man/man1/q415v-cli.1.gz")
echo "$manual" | grep -q 'Exit status' || fail "manual without exit statuses"
echo "$manual" | grep -q '^\.SS "dump"' || fail "manual without commands"
echo "installed tree under $prefix is complete"
