#!/bin/sh
# lintian on the package that the package test built: no errors, no warnings.
# Skips (status 77) with a message where lintian is missing.
set -eu
if ! command -v lintian >/dev/null 2>&1; then
  echo "SKIP: lintian is not installed (Debian package lintian)"
  exit 77
fi
lintian --fail-on error,warning "$1"/q415v_*.deb
