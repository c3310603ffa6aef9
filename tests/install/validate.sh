#!/bin/sh
# Runs a validator of the desktop files; skips (status 77) with a message where it is missing.
# Usage: validate.sh TOOL [ARGUMENTS...] FILE
set -u
if ! command -v "$1" >/dev/null 2>&1; then
  echo "SKIP: $1 is not installed (Debian package in scripts/packages.txt)"
  exit 77
fi
exec "$@"
