#!/bin/sh
# Writes a help2man include file whose COMMANDS section is each command's own --help, so that
# the manual page says exactly what the tool says. Usage: command-sections.sh TOOL OUTPUT
set -eu
tool=$1
out=$2
commands=$("$tool" --help | sed -n '/^Subcommands:/,/^$/p' | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')
{
  echo "[COMMANDS]"
  for command in $commands; do
    echo ".SS \"$command\""
    echo ".nf"
    # Roff: a backslash is written \e; a line must not start with a dot or an apostrophe.
    # The exit statuses are the tool's own section already.
    "$tool" "$command" --help | sed -e '/^Exit status:/,$d' \
      -e 's/\\/\\e/g' -e "s/^\([.']\)/\\\\\&\1/"
    echo ".fi"
  done
} >"$out.tmp"
mv "$out.tmp" "$out"
